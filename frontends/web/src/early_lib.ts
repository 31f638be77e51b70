// What the page's first inline script (early.ts) and the page (main.ts) share
// about the title screen drawn into the page at build time.

// Window properties: the presses kept before the module was ready (selectors of
// the pressed controls, in order), and the call the drawn page makes right
// after its title (prerender.mjs writes `<script>neTitleParsed()</script>`).
export const KEPT = "neKept";
export const TITLE_PARSED = "neTitleParsed";

// The control a press landed on, as a selector that finds the same control in
// the tree the module builds (the same widget ids and names), or null for a
// press on nothing the game answers.
export function keptPress(target: EventTarget | null): string | null {
  if (!(target instanceof Element)) return null;
  const b = target.closest("button");
  if (b === null || b.disabled || b.closest("#app, #page-tools") === null) return null;
  const { id, name } = b.dataset;
  if (id !== undefined && name !== undefined && /^\d+$/.test(id) && /^[\w-]+$/.test(name))
    return `button[data-id="${id}"][data-name="${name}"]`;
  if (/^[\w-]+$/.test(b.id)) return `#${b.id}`;
  return null;
}

// Presses the kept controls again, in order, once the module drew the same
// title; one no longer shown (an earlier press changed the screen) is dropped.
export function replayKept(): void {
  const kept = (window as unknown as Record<string, unknown>)[KEPT];
  if (!Array.isArray(kept)) return;
  for (const sel of kept.splice(0)) {
    const el = document.querySelector<HTMLElement>(String(sel));
    if (el && el.checkVisibility()) el.click();
  }
}

// The page as it is without a drawn title: for a start the title was not drawn
// for, and while the game cannot start here (another tab plays, the module failed).
export function dropTitle(): void {
  document.getElementById("app")?.replaceChildren();
  document.body.classList.remove("dimmed");
  const tools = document.getElementById("page-tools");
  if (tools) tools.hidden = true;
  const kept = (window as unknown as Record<string, unknown>)[KEPT];
  if (Array.isArray(kept)) kept.length = 0;
  if (document.documentElement.dataset.state === "title") delete document.documentElement.dataset.state;
}
