// The page's licences: the release, the game's licence and what the web build
// carries, each part with its own licence. The build fills RELEASE in from
// the project's one version and the one list in frontends/credits/.
import { text, type TextKey } from "./texts";

interface Part {
  name: string;
  how: string;
  copyright: string;
  license: string;
  note?: string;
  // The keys of the same words in the player's language.
  how_key?: string;
  note_key?: string;
}
interface Release {
  version: string;
  homepage: string;
  license: string;
  parts: Part[];
}
declare const __NESTEGG_RELEASE__: Release;
export const RELEASE: Release = __NESTEGG_RELEASE__;

// The keys the list gives its parts' words (frontends/credits/credits.json),
// named here so that the page carries their English texts.
const PART_KEYS: readonly TextKey[] = ["ne_part_in_every", "ne_part_loader", "ne_part_in_module", "ne_part_ncsa"];

// A part's words in the player's language, else as the list has them.
function said(key: string | undefined, english: string): string {
  const known = PART_KEYS.find((k) => k === key);
  return known ? text(known) : english;
}

function fill(key: TextKey, name: string, value: string): string {
  return text(key).split(`{${name}}`).join(value);
}

function el<K extends keyof HTMLElementTagNameMap>(tag: K, cls: string, content?: string): HTMLElementTagNameMap[K] {
  const e = document.createElement(tag);
  if (cls) e.className = cls;
  if (content !== undefined) e.textContent = content;
  return e;
}

// A text with its spans of years ("2013-2022") kept whole on their line.
function wholeYears(t: string): (string | Node)[] {
  const out: (string | Node)[] = [];
  let at = 0;
  for (const m of t.matchAll(/\d{4}-\d{4}/g)) {
    const i = m.index ?? 0;
    if (i > at) out.push(t.slice(at, i));
    out.push(el("span", "nobr", m[0]));
    at = i + m[0].length;
  }
  if (at < t.length) out.push(t.slice(at));
  return out;
}

let dialog: HTMLDialogElement | null = null;

// Built when first opened, in the language shown then; rebuilt after a change.
function build(): HTMLDialogElement {
  const d = el("dialog", "panel licences");
  d.dataset.place = "modal";
  d.setAttribute("aria-labelledby", "licences-title");
  const head = el("div", "panel-head");
  const title = el("h2", "panel-title", text("ne_licences"));
  title.id = "licences-title";
  head.append(title);
  const body = el("div", "panel-body");
  body.append(el("p", "licences-version", fill("ne_licences_version", "version", RELEASE.version)));
  body.append(el("p", "", fill("ne_licences_license", "licence", RELEASE.license)));
  const list = el("ul", "licences-parts");
  for (const p of RELEASE.parts) {
    const li = el("li", "");
    li.append(el("strong", "", p.name), ...wholeYears(` (${said(p.how_key, p.how)}): ©\u00a0${p.copyright}. ${p.license}.`));
    if (p.note) li.append(document.createTextNode(` ${said(p.note_key, p.note)}`));
    list.append(li);
  }
  body.append(list);
  const links = el("p", "licences-links");
  const texts = el("a", "", text("ne_licences_texts"));
  texts.href = "LICENSES.txt";
  texts.target = "_blank";
  texts.rel = "noopener";
  const home = el("a", "", text("ne_licences_home"));
  home.href = RELEASE.homepage;
  home.target = "_blank";
  home.rel = "noopener";
  links.append(texts, document.createTextNode(" · "), home);
  body.append(links);
  const actions = el("div", "line actions");
  const ok = el("button", "w btn", text("ne_ok"));
  ok.type = "button";
  ok.dataset.role = "primary";
  ok.addEventListener("click", () => d.close());
  // Escape closes it, as it closes the game's panels (the page's own keys are the game's).
  d.addEventListener("keydown", (ev) => {
    if (ev.key !== "Escape") return;
    ev.preventDefault();
    ev.stopPropagation();
    d.close();
  });
  actions.append(ok);
  // OK stays in reach below the list, which scrolls, as in the game's panels.
  const foot = el("div", "panel-foot");
  foot.append(actions);
  d.append(head, body, foot);
  document.body.append(d);
  return d;
}

export function showLicences(): void {
  if (dialog && dialog.dataset.lang !== text("ne_lang")) {
    dialog.remove();
    dialog = null;
  }
  if (!dialog) {
    dialog = build();
    dialog.dataset.lang = text("ne_lang");
  }
  if (!dialog.open) dialog.showModal();
  // It opens at its top, the version and the introduction in view, however
  // short the screen; the focus waits on OK below without scrolling to it.
  (dialog.querySelector(".btn") as HTMLButtonElement | null)?.focus({ preventScroll: true });
  const body = dialog.querySelector<HTMLElement>(".panel-body");
  if (body) body.scrollTop = 0;
}
