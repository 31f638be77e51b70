// Installs the game for offline starts, once the page is up, and tells the
// player when a new version came in: on the title screen at the next start,
// never during a game. The notice goes with the next tap or key.
import { RELEASE } from "../src/licences";
import type { TextKey } from "../src/texts";

const MARK = "./__updated";

export function installOffline(host: HTMLElement, say: (key: TextKey) => string): void {
  if (!("serviceWorker" in navigator) || !window.isSecureContext) return;
  const sw = navigator.serviceWorker;
  // Language files fetched before the worker took the page over go into its cache too.
  const keepLanguages = (to: ServiceWorker | null) => {
    const keep = performance.getEntriesByType("resource").map((e) => e.name)
      .filter((u) => new URL(u).pathname.includes("/Lang/"));
    if (keep.length > 0) to?.postMessage({ keep });
  };
  sw.addEventListener("controllerchange", () => keepLanguages(sw.controller));
  sw.register("./sw.js").then(() => sw.ready).then((reg) => keepLanguages(reg.active), (err: unknown) => {
    console.warn("offline play is not available:", err);
  });
  void showUpdateNotice(host, say);
}

async function showUpdateNotice(host: HTMLElement, say: (key: TextKey) => string): Promise<void> {
  if (!("caches" in window)) return;
  let found = false;
  for (const name of await caches.keys()) {
    const cache = await caches.open(name);
    if (await cache.delete(MARK)) found = true;
  }
  if (!found || host.querySelector(".screen.game")) return;
  const note = document.createElement("div");
  note.className = "update-note";
  note.setAttribute("role", "status");
  note.textContent = say("ne_updated_version").split("{version}").join(RELEASE.version);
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
