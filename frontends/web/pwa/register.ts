// Installs the game for offline starts, once the page is up, and tells the
// player when a new version came in (on the title screen at the next start,
// never during a game) or could not be taken, as the worker found a file that
// is not the release's. A notice goes with the next tap or key.
import { RELEASE } from "../src/licences";
import type { TextKey } from "../src/texts";

const MARK = "./__updated";

export function installOffline(host: HTMLElement, say: (key: TextKey) => string): void {
  if (!("serviceWorker" in navigator) || !window.isSecureContext) return;
  const sw = navigator.serviceWorker;
  sw.addEventListener("controllerchange", () => {
    keepLanguages(sw.controller);
    told = null;
    rememberTitle();
  });
  sw.addEventListener("message", (event: MessageEvent) => {
    const d: unknown = event.data;
    if (typeof d !== "object" || d === null || typeof (d as { refused?: unknown }).refused !== "string") return;
    const { refused, why } = d as { refused: string; why?: unknown };
    console.warn(`Nest Egg ${refused}: ${String(why)}; not kept offline, tried again at the next start`);
    if (!retryTold) notice(host, say("ne_update_retry"), "update-retry");
    retryTold = true;
  });
  sw.startMessages();
  const running = sw.controller !== null;
  sw.register("./sw.js").then(() => sw.ready).then((reg) => {
    keepLanguages(reg.active);
    rememberTitle(reg.active);
    if (running) checkForUpdate(reg);
  }, (err: unknown) => {
    console.warn("offline play is not available:", err);
  });
  void showUpdateNotice(host, say);
}

let retryTold = false;

// A start looks for another release on the server whatever the server answers
// a revalidation with: a server that compares times (Python's http.server
// answers 304 to any older file, as after a rollback) or a script of the same
// time and size. The worker fetches its script past the HTTP cache first, so
// the browser's own check compares the script the server has now.
function checkForUpdate(reg: ServiceWorkerRegistration): void {
  if (navigator.onLine) reg.active?.postMessage({ check: true });
}

// Language files fetched past the worker (before it took the page over, or
// while it was taking over) go into its cache too; it skips those it has.
export function keepLanguages(to: ServiceWorker | null = navigator.serviceWorker?.controller ?? null): void {
  if (to === null) return;
  const keep = performance.getEntriesByType("resource").map((e) => e.name)
    .filter((u) => new URL(u).pathname.includes("/Lang/") || new URL(u).pathname.endsWith("/nestegg.deferred.wasm"));
  if (keep.length > 0) to.postMessage({ keep });
}

// The build draws the title into a page for each stored language: the worker
// opens the next start on the one for the language stored now, told whenever
// that changes (the page itself checks the page it got, see early.ts).
let told: string | null = null;

export function rememberTitle(to: ServiceWorker | null = navigator.serviceWorker?.controller ?? null): void {
  if (to === null) return;
  let lang = "";
  try {
    lang = localStorage.getItem("Language") ?? "";
  } catch {
    lang = "";
  }
  if (lang === told) return;
  told = lang;
  to.postMessage({ title: lang });
}

async function showUpdateNotice(host: HTMLElement, say: (key: TextKey) => string): Promise<void> {
  if (!("caches" in window)) return;
  let found = false;
  for (const name of await caches.keys()) {
    const cache = await caches.open(name);
    if (await cache.delete(MARK)) found = true;
  }
  if (!found) return;
  notice(host, say("ne_updated_version").split("{version}").join(RELEASE.version), "update-new");
}

// A short note at the top of the title screen, never during a game; it goes
// with the next tap or key.
function notice(host: HTMLElement, said: string, kind: string): void {
  if (host.querySelector(".screen.game")) return;
  document.querySelector(".update-note")?.remove();
  const note = document.createElement("div");
  note.className = `update-note ${kind}`;
  note.setAttribute("role", "status");
  note.textContent = said;
  // Drawn here rather than in the page's styles: it belongs to the installed game alone.
  Object.assign(note.style, {
    position: "fixed", zIndex: "10", left: "50%", transform: "translateX(-50%)", width: "max-content",
    top: "calc(12px + env(safe-area-inset-top, 0px))", maxWidth: "calc(100% - 24px)",
    padding: "10px 16px", borderRadius: "10px", background: "#23211c", color: "#ffffff",
    boxShadow: "0 4px 16px rgba(0, 0, 0, 0.3)", textAlign: "center",
  });
  document.body.append(note);
  const gone = () => {
    note.remove();
    window.removeEventListener("pointerdown", gone, true);
    window.removeEventListener("keydown", gone, true);
  };
  window.addEventListener("pointerdown", gone, true);
  window.addEventListener("keydown", gone, true);
}
