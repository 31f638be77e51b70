// Runs first, inline in the page's head. The build draws the title screen into
// the page (frontends/web/prerender.mjs), so it shows as soon as the HTML is
// parsed. This keeps the presses made on it before the game module is ready,
// for main.ts to replay once the module has taken over, and takes out a title
// drawn for another start than this one (another stored language, the tablet
// setting) before it is ever painted.
import { KEPT, TITLE_PARSED, dropTitle, keptPress } from "./early_lib";

const root = document.documentElement;
const w = window as unknown as Record<string, unknown>;

function fitsThisStart(): boolean {
  // The stored language the title was drawn for ("" for none); absent when none was drawn.
  const drawnFor = root.dataset.title;
  if (drawnFor === undefined) return false;
  try {
    return (localStorage.getItem("Language") ?? "") === drawnFor && localStorage.getItem("planshet") === null;
  } catch {
    return drawnFor === ""; // no storage: the game starts as on a first visit
  }
}

const kept: string[] = [];
w[KEPT] = kept;
const fits = fitsThisStart();

w[TITLE_PARSED] = () => {
  if (!fits) {
    dropTitle();
    return;
  }
  root.dataset.state = "title";
  performance.mark("nestegg-title");
};

document.addEventListener(
  "click",
  (ev) => {
    if (!fits || root.dataset.state === "ready") return;
    const sel = keptPress(ev.target);
    if (sel === null) return;
    ev.preventDefault();
    ev.stopImmediatePropagation();
    kept.push(sel);
  },
  true,
);
