// The page: loads the game module, draws its screens and forwards the
// player's input. Everything happens in answer to an event; while the player
// does nothing, the page runs nothing.
import { installOffline, keepLanguages, rememberTitle } from "../pwa/register";
import { dropTitle, keptPress, replayKept } from "./early_lib";
import { showLicences } from "./licences";
import { Renderer } from "./render";
import { holdGame, takeBack } from "./tabs";
import { text, useTranslations } from "./texts";
import type { Actions, ChangeList, Presentation, WNode } from "./types";
import { emptyPresentation } from "./types";

interface NestEgg {
  start(json: string): string;
  tree(): string;
  changes(): string;
  presentation(): string;
  click(id: number): boolean;
  slide(id: number, v: number): boolean;
  toggle(id: number, on: boolean): boolean;
  choose(id: number, index: number): boolean;
  close(id: number): boolean;
  raise(id: number): boolean;
  enter(): boolean;
  escape(): boolean;
  needs(): string;
  fetch_needed(base?: string): Promise<boolean>;
  export_save(): string;
  import_save(text: string): string;
  saved_record(): string;
  unsaved?(): boolean;
  export_past_games(format: string): string;
  import_past_games(text: string): string;
  text?(key: string): string;
  screen?(): string;
  // how: "replay" | "race" | "" (a link with moves then answers {"choose": text})
  open_link?(link: string, replace: boolean, how: string): string; // {"opened"} | {"choose"} | {"ask"} | {"refused"}
  replaced_place?(): string;
  game_link?(): string;
  bots_step?(months: number): string;
  day_par?(): string;
  load_later?(): Promise<boolean>;
}

type Factory = (opts: object) => Promise<NestEgg>;

const host = document.getElementById("app") as HTMLElement;
const note = document.getElementById("note") as HTMLDialogElement;
let game: NestEgg | null = null;
let renderer: Renderer | null = null;
let pres: Presentation = emptyPresentation;
let presText = "";
let blocked = false;

// ---- the page's own notice ----

function showNote(message: string, button: string, onPress?: () => void): Promise<void> {
  return noteWith(message, button, null, onPress).then(() => undefined);
}

// The notice as a question: true for `yes`, false for `no`.
function ask(message: string, yes: string, no: string): Promise<boolean> {
  return noteWith(message, yes, no);
}

function noteWith(message: string, button: string, other: string | null, onPress?: () => void): Promise<boolean> {
  const msg = note.querySelector(".note-text") as HTMLElement;
  const btn = note.querySelector(".note-btn") as HTMLButtonElement;
  const alt = note.querySelector(".note-alt") as HTMLButtonElement;
  msg.textContent = message;
  btn.textContent = button;
  alt.hidden = other === null;
  alt.textContent = other ?? "";
  return new Promise((resolve) => {
    btn.onclick = () => {
      if (onPress) {
        onPress();
        return;
      }
      note.close();
      resolve(true);
    };
    alt.onclick = () => {
      note.close();
      resolve(false);
    };
    if (!note.open) note.showModal();
    btn.focus();
  });
}
note.addEventListener("cancel", (ev) => ev.preventDefault());

// ---- drawing ----

function sync(): void {
  if (!game || !renderer) return;
  const ch = JSON.parse(game.changes()) as ChangeList;
  if (ch.reset) {
    applyScale();
    renderer.reset(JSON.parse(game.tree()) as WNode);
  }
  else if (ch.nodes.length > 0) renderer.apply(ch);
  const p = game.presentation();
  // A rebuilt subtree may hold a floating panel: it goes back into its dialog.
  if (ch.reset || ch.nodes.length > 0 || p !== presText) {
    presText = p;
    pres = JSON.parse(p) as Presentation;
    renderer.present(pres);
  }
  const tools = document.getElementById("page-tools");
  if (tools) tools.hidden = host.querySelector(".screen.game") !== null;
  if (ch.reset) captions();
}

// The layout is drawn for a screen 1280 units wide; a screen built for a
// smaller reference (the tablet setting) gets larger type and controls.
const REFERENCE_WIDTH = 1280;
const MAX_SCALE = 1.25;

function applyScale(): void {
  let w = 0;
  try {
    w = Number((JSON.parse(game?.screen?.() ?? "{}") as { ref_width?: number }).ref_width ?? 0);
  } catch {
    w = 0;
  }
  const scale = w > 0 && w < REFERENCE_WIDTH ? Math.min(MAX_SCALE, REFERENCE_WIDTH / w) : 1;
  const root = document.documentElement;
  root.style.setProperty("--scale", String(scale));
  root.classList.toggle("large", scale > 1);
}

// The page's own buttons and its language attribute follow the language of the screen.
function captions(): void {
  const lang = text("ne_lang");
  if (/^[a-z]{2,3}(-[A-Za-z0-9]+)*$/.test(lang) && document.documentElement.lang !== lang) document.documentElement.lang = lang;
  for (const [id, key] of [["export-btn", "ne_export"], ["import-btn", "ne_import"], ["licences-btn", "ne_licences"],
                           ["past-json-btn", "ne_past_export_json"], ["past-csv-btn", "ne_past_export_csv"]] as const) {
    const b = document.getElementById(id);
    const t = text(key);
    if (b && b.textContent !== t) b.textContent = t;
  }
}

// A language chosen just now: its file comes from the server, then the texts change.
function fetchTexts(): void {
  if (!game || game.needs() === "[]") return;
  game.fetch_needed("").then((got) => {
    if (got) {
      sync();
      renderer?.keepFocus();
      captions();
      keepLanguages();
    }
  });
}

function run(input: (g: NestEgg) => unknown): void {
  if (!game || blocked || note.open) return;
  // Until the second module is in, an input waits for it (in order): it may need it.
  if (!laterIn) {
    void laterModule().then(() => run(input));
    return;
  }
  renderer?.remember(document.activeElement);
  input(game);
  sync();
  renderer?.keepFocus();
  captions();
  fetchTexts();
  playBots();
  rememberTitle();
}

// ---- the day's bots: a daily or seeded game's par, played in small slices
// between the page's frames so that no task runs long ----

let botsRunning = false;
function playBots(): void {
  if (botsRunning || !game || typeof game.bots_step !== "function") return;
  botsRunning = true;
  // The bots are in the module the page fetches once the title is up.
  void laterModule().then(() => setTimeout(slice, 0));
  const slice = (): void => {
    if (!game || typeof game.bots_step !== "function") return;
    const until = performance.now() + 8;
    let playing = true;
    while (playing && performance.now() < until) {
      playing = (JSON.parse(game.bots_step(2)) as { playing: boolean }).playing;
    }
    if (playing) {
      setTimeout(slice, 0);
    } else {
      botsRunning = false;
      sync();
      // The par the bots reached, as the lab prints it, for whoever checks it.
      document.documentElement.dataset.par = typeof game.day_par === "function" ? game.day_par() : "";
      document.documentElement.dataset.bots = "done";
    }
  };
}

// What the title never runs (the bots, Export and Import) comes in a second
// module once the title is up, or before a link's game opens; the worker keeps
// it for offline starts.
let later: Promise<boolean> | null = null;
let laterIn = false;
function laterModule(m: NestEgg | null = game): Promise<boolean> {
  if (later === null) {
    later = typeof m?.load_later === "function" ? m.load_later() : Promise.resolve(true);
    void later.then(() => {
      laterIn = true;
      keepLanguages();
    });
  }
  return later;
}
const linkInAddress = (): boolean => /(^|&)(day|seed)=/.test(location.hash.replace(/^#/, ""));

// ---- game links: "#day=2026-12-25&d=normal" or "#seed=...&d=..." start that game ----

// A link with moves offers to replay them or to race its game from the first
// month. Over a saved game the player says so first; the replaced game is kept
// aside (as Import keeps it). What the link could not do, the screen on show
// says: the title's notice, or the game screen's.
async function openHashLink(): Promise<void> {
  if (!game || blocked || note.open) return;
  const hash = location.hash.replace(/^#/, "");
  if (!/(^|&)(day|seed)=/.test(hash)) return;
  if (!laterIn) await laterModule(); // a link's game has its bots (and a race its sharer) from the start
  if (!game || blocked || note.open || location.hash.replace(/^#/, "") !== hash) return;
  // Opened once: a reload of the page continues the game instead of restarting it.
  history.replaceState(null, "", location.pathname + location.search);
  if (typeof game.open_link !== "function") return;
  type Answer = { choose?: string; ask?: string };
  let how = "";
  let answer = JSON.parse(game.open_link(hash, false, how)) as Answer;
  // The title's questions, on the title screen, are the page's own here.
  if (answer.choose !== undefined) {
    sync();
    how = (await ask(answer.choose, text("ne_link_replay"), text("ne_link_race"))) ? "replay" : "race";
    if (!game || blocked) return;
    answer = JSON.parse(game.open_link(hash, false, how)) as Answer;
  }
  if (answer.ask !== undefined) {
    sync();
    if (!(await ask(answer.ask, text("ne_link_open"), text("ne_cancel")))) return;
    if (!game || blocked) return;
    game.open_link(hash, true, how);
  }
  sync();
  captions();
  fetchTexts();
  playBots();
}
window.addEventListener("hashchange", () => void openHashLink());

// The clipboard refused the result after Share had said it was copied: the
// line itself, to copy by hand.
document.addEventListener("nestegg-share-failed", (ev) => {
  const line = String((ev as CustomEvent).detail ?? "");
  void showNote(`${text("ne_share_failed")}\n${line}`, text("ne_ok"));
});

const actions: Actions = {
  click: (id) => run((g) => g.click(id)),
  slide: (id, v) => run((g) => g.slide(id, v)),
  toggle: (id, on) => run((g) => g.toggle(id, on)),
  choose: (id, i) => run((g) => g.choose(id, i)),
  close: (id) => run((g) => g.close(id)),
  raise: (id) => run((g) => g.raise(id)),
};

// Whether the focus is on a control of the page (the game's or the page's own).
function takesEnter(t: EventTarget | null): boolean {
  return t instanceof Element && t.matches("button, input, select, textarea, a[href], summary, [role=button], [contenteditable=true]");
}

document.addEventListener("keydown", (ev) => {
  if (!game || blocked || note.open || ev.defaultPrevented || ev.altKey || ev.ctrlKey || ev.metaKey) return;
  if (ev.key === "Escape") {
    ev.preventDefault();
    run((g) => g.escape());
  } else if (ev.key === "Enter") {
    // A focused control takes Enter itself (the policy's takes_enter): the
    // browser presses a button; a toggle is flipped here, as Space does.
    // Only from no control, with a month to play, is Enter the shortcut.
    if (ev.target instanceof HTMLInputElement && ev.target.type === "checkbox") {
      ev.preventDefault();
      ev.target.click();
      return;
    }
    if (takesEnter(ev.target) || pres.modal || pres.primary === null || ev.repeat) return;
    ev.preventDefault();
    run((g) => g.enter());
  }
});

// ---- carrying a game between builds ----

// The module refuses anything larger unread (its own limit for a saved game).
const LARGEST_IMPORT = 16 * 1024 * 1024;
// Import's question names where the replaced game will be kept.
function replaceQuestion(): string {
  const place = typeof game?.replaced_place === "function" ? game.replaced_place() : "Save_string.replaced";
  return text("ne_import_replace").split("{key}").join(place);
}

function setupTransfer(): void {
  const tools = document.getElementById("page-tools") as HTMLElement;
  const exp = document.getElementById("export-btn") as HTMLButtonElement;
  const imp = document.getElementById("import-btn") as HTMLButtonElement;
  const file = document.getElementById("import-file") as HTMLInputElement;
  captions();
  const download = (json: string) => {
    const r = JSON.parse(json) as { name?: string; text?: string; error?: string };
    if (r.error !== undefined || r.text === undefined) {
      void showNote(r.error ?? "", text("ne_ok"));
      return;
    }
    const url = URL.createObjectURL(new Blob([r.text], { type: "text/plain" }));
    const a = document.createElement("a");
    a.href = url;
    a.download = r.name ?? ""; // the game names the file
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  };
  exp.addEventListener("click", async () => {
    if (!game || blocked) return;
    await laterModule(); // Export is in the second module
    download(game.export_save());
  });
  // The games that ended: the list Import reads back, or a table for a spreadsheet.
  for (const [id, format] of [["past-json-btn", "json"], ["past-csv-btn", "csv"]]) {
    document.getElementById(id)?.addEventListener("click", async () => {
      if (!game || blocked) return;
      await laterModule();
      download(game.export_past_games(format));
    });
  }
  document.getElementById("licences-btn")?.addEventListener("click", showLicences);
  imp.addEventListener("click", () => {
    if (!game || blocked) return;
    file.value = "";
    file.click();
  });
  // A saved game and a list of past games may come together; each file is
  // read for what it is.
  file.addEventListener("change", async () => {
    const files = Array.from(file.files ?? []);
    file.value = ""; // the same file can be chosen again (after a Cancel, say)
    if (!game || blocked || files.length === 0) return;
    await laterModule(); // Import is in the second module
    const said: string[] = [];
    for (const f of files) {
      // A saved game is a few kilobytes: a huge file is refused before it is read.
      if (f.size > LARGEST_IMPORT) {
        said.push(text("ne_convert_file_too_large"));
        continue;
      }
      let content: string;
      try {
        content = await f.text();
      } catch (err) {
        console.error(err);
        said.push(text("ne_convert_import_failed"));
        continue;
      }
      if (!game) return;
      if (/^\s*\{[\s\S]*"nestegg-past-games"/.test(content.slice(0, 200))) {
        const r = JSON.parse(game.import_past_games(content)) as { message?: string; error?: string };
        said.push(r.error ?? r.message ?? "");
        continue;
      }
      // Importing replaces the saved game: the player says so first (the
      // replaced one is kept aside).
      if (game.saved_record() !== "" && !(await ask(replaceQuestion(), text("ne_import"), text("ne_cancel")))) continue;
      const err = game.import_save(content);
      said.push(err === "" ? text("ne_imported") : err);
    }
    sync();
    if (said.length > 0) void showNote(said.join(" "), text("ne_ok"));
  });
  tools.hidden = false;
}

// ---- leaving in the middle of a month ----

// Only a played month is saved. Leaving with this month's actions asks first
// where the browser lets a page ask; either way the next start says they
// were not kept.
const LEFT_UNPLAYED_KEY = "Left_unplayed";

function unsaved(): boolean {
  return game !== null && !blocked && typeof game.unsaved === "function" && game.unsaved();
}

function setupLeaving(): void {
  window.addEventListener("beforeunload", (ev) => {
    if (!unsaved()) return;
    ev.preventDefault();
    ev.returnValue = ""; // older engines ask only when this is set
  });
  // A phone may end a hidden page without a word: the mark is made as the
  // page goes out of sight and taken back when it comes back.
  const mark = (gone: boolean): void => {
    try {
      if (gone && unsaved()) localStorage.setItem(LEFT_UNPLAYED_KEY, "1");
      else localStorage.removeItem(LEFT_UNPLAYED_KEY);
    } catch {
      // no site data: nothing is kept, and the start said so
    }
  };
  window.addEventListener("pagehide", () => mark(true));
  window.addEventListener("pageshow", (ev) => {
    if (ev.persisted) mark(false);
  });
  document.addEventListener("visibilitychange", () => mark(document.visibilityState === "hidden"));
}

function leftUnplayed(): boolean {
  try {
    if (localStorage.getItem(LEFT_UNPLAYED_KEY) === null) return false;
    localStorage.removeItem(LEFT_UNPLAYED_KEY);
    return true;
  } catch {
    return false;
  }
}

// ---- start ----

function storageUsable(): boolean {
  try {
    const s = window.localStorage;
    return s !== null && s !== undefined && typeof s.length === "number";
  } catch {
    return false;
  }
}

// A new task: the start goes in steps with the player's input and the
// browser's painting between them, none of them a long task on a slow phone
// (promises alone would chain every step into the task that compiled the module).
function nextTask(): Promise<void> {
  const s = (globalThis as { scheduler?: { yield?: () => Promise<void> } }).scheduler;
  if (typeof s?.yield === "function") return s.yield();
  return new Promise((ok) => {
    const c = new MessageChannel();
    c.port1.onmessage = () => ok();
    c.port2.postMessage(null);
  });
}

async function boot(): Promise<void> {
  const loading = (async () => {
    const url = "./nestegg.js";
    const mod = (await import(/* @vite-ignore */ url)) as { default: Factory };
    const m = await mod.default({});
    performance.mark("nestegg-module"); // compiled and running (the start's steps, for bench/web_perf)
    await nextTask();
    useTranslations(typeof m.text === "function" ? (k) => (m.text as (k: string) => string)(k) : null);
    await m.fetch_needed("");
    performance.mark("nestegg-texts");
    return m;
  })();
  loading.catch(() => {}); // reported below, once the lock is settled
  await holdGame({
    askTakeOver: async () => {
      dropTitle(); // the game does not run here until the player takes over
      await loading.catch(() => undefined);
      await showNote(text("ne_open_elsewhere"), text("ne_take_over"));
    },
    lost: () => {
      blocked = true;
      void showNote(text("ne_taken_over"), text("ne_take_back"), takeBack);
    },
  });
  let m: NestEgg;
  try {
    m = await loading;
  } catch (err) {
    console.error(err);
    dropTitle();
    // The script error's own words are for the console, not for the player.
    await showNote(`${text("ne_load_failed")} ${text("ne_load_files_missing")}`, text("ne_ok"));
    return;
  }
  await nextTask();
  // The address's seed (tests and shared replays): a number or a word, as the
  // game takes it; anything else is said and the game chooses its own.
  const seed = new URLSearchParams(location.search).get("seed");
  const seedTaken = seed !== null && /^[0-9A-Za-z_-]{1,24}$/.test(seed);
  const opts = seedTaken ? { seed } : {};
  const err = m.start(JSON.stringify(opts));
  performance.mark("nestegg-started");
  if (err !== "") {
    console.error(err);
    dropTitle();
    await showNote(`${text("ne_load_failed")} ${err}`, text("ne_ok"));
    return;
  }
  await nextTask();
  // A link in the address opens its game at the start: the second module comes first.
  if (linkInAddress()) await laterModule(m);
  m.changes(); // the tree below is the whole page; earlier changes are in it
  const tree = JSON.parse(m.tree()) as WNode;
  const firstPres = m.presentation();
  await nextTask();
  // The module's title is built aside in one task and put in place in the next.
  const own = new Renderer(host, actions);
  const built = own.prepare(tree);
  await nextTask();
  game = m;
  renderer = own;
  // The title drawn into the page at build time is the same DOM as the one
  // built here: it is replaced within one task, so nothing moves on screen.
  const scrolled = window.scrollY;
  const focused = keptPress(document.activeElement); // a control of the drawn title reached by Tab
  applyScale();
  renderer.show(built);
  presText = firstPres;
  pres = JSON.parse(presText) as Presentation;
  renderer.present(pres);
  // The rest in a task of its own: the screen above is the module's now, and
  // a press on it is still kept until the state is ready.
  await nextTask();
  setupTransfer();
  sync();
  fetchTexts(); // the store read at the start may choose a language the page has not fetched
  // A link over a saved game waits for the player's answer; the game is ready meanwhile.
  void openHashLink().then(() => {
    if (seed !== null && !seedTaken) void showNote(text("ne_seed_refused"), text("ne_ok"));
  });
  if (window.scrollY !== scrolled) window.scrollTo(0, scrolled);
  if (focused !== null) document.querySelector<HTMLElement>(focused)?.focus({ preventScroll: true });
  performance.mark("nestegg-ready"); // the module's title in place
  // Now the module of what the title never runs, and in a task of its own the worker's install.
  void laterModule();
  setTimeout(() => installOffline(host, text), 0);
  // Site data blocked: the game plays, but the player must know nothing is kept.
  if (!storageUsable()) void showNote(text("ne_no_storage"), text("ne_ok"));
  else if (!note.open && leftUnplayed()) void showNote(text("ne_left_unplayed"), text("ne_ok"));
  setupLeaving();
  // Presses on the title are kept until the second module is in as well:
  // whatever they start may need it (a new game, Export, Import).
  await laterModule();
  document.documentElement.dataset.state = "ready";
  performance.mark("nestegg-later");
  replayKept();
}

void boot();
