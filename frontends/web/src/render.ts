// Draws a screen's widget tree as DOM, by role, and keeps it current from
// change lists: every widget keeps its element, keyed by widget id, and only
// what a change names is touched. Floating panels (what the presentation
// stacks) live in <dialog>s; of those only the topmost window and the
// topmost modal panel are open.
import { chartLegend, chartSvg } from "./chart";
import { clamp01, grouped, percent, sliderAmount } from "./format";
import { iconElement } from "./icons";
import { text, type TextKey } from "./texts";
import type { Actions, ChangeList, PanelInfo, Presentation, WNode } from "./types";
import { emptyPresentation } from "./types";

// How an element was placed in its parent, so a replaced subtree is rebuilt the same way.
type Slot = "plain" | "row-item" | "list-row" | "list-item" | "header" | "root";

interface Entry {
  node: WNode; // own properties (children stripped)
  kids: number[];
  parent: number | null;
  slot: Slot;
  el: HTMLElement; // the widget's element
  box: HTMLElement; // what hides with it (el, or the table row around a non-row list item)
  input?: HTMLInputElement | HTMLSelectElement;
  num?: HTMLInputElement; // a whole slider's typed amount
  out?: HTMLElement; // a caption, amount or text part
  header?: number; // a list: the row that heads its columns
}

interface Dlg {
  el: HTMLDialogElement;
  title: HTMLElement;
  x: HTMLButtonElement;
  body: HTMLElement;
  foot: HTMLElement; // the panel's closing controls, below its scrolling body
  modal: boolean;
  titleLabel: number | null;
}

const isContainer = (n: WNode) => n.kind === "node" || n.kind === "panel";

function own(n: WNode): WNode {
  const { children: _c, ...rest } = n;
  return rest as WNode;
}

function h<K extends keyof HTMLElementTagNameMap>(tag: K, cls?: string): HTMLElementTagNameMap[K] {
  const e = document.createElement(tag);
  if (cls) e.className = cls;
  return e;
}

// Each chart element's last node and the faint lines hidden from its legend.
const chartNodes = new WeakMap<HTMLElement, WNode>();
const chartHidden = new WeakMap<HTMLElement, Set<string>>();

export class Renderer {
  private map = new Map<number, Entry>();
  private dialogs = new Map<number, Dlg>();
  private layer: HTMLElement = h("div", "layer");
  private pres: Presentation = emptyPresentation;
  private focused: number | null = null;
  private rootId: number | null = null;
  private said: string[] = []; // texts to tell, gathered while a change list is applied
  private openers = new Map<number, Opener>(); // what had the focus when a panel came up
  private lastFocus: Opener | null = null; // what had the focus as the last input began

  constructor(
    private readonly host: HTMLElement,
    private readonly act: Actions,
  ) {}

  // A new screen: everything is built afresh.
  reset(tree: WNode): void {
    this.show(this.prepare(tree));
  }

  // The two halves of reset, for a start that puts them in tasks of their
  // own: the new screen built aside (nothing on the page changes yet), then
  // put in place of what the page shows.
  prepare(tree: WNode): HTMLElement {
    for (const d of this.dialogs.values()) if (d.el.open) d.el.close();
    this.map.clear();
    this.dialogs.clear();
    this.pres = emptyPresentation;
    this.focused = null;
    this.openers.clear();
    this.layer = h("div", "layer");
    this.rootId = tree.id;
    const screen = this.build(tree, null, "root");
    // One level-one heading a screen: a screen without a heading of its own
    // (the game's) is headed, for assistive technology, by the game's name.
    if (screen.querySelector("h1") === null) {
      const h1 = h("h1", "vh");
      h1.textContent = "Nest Egg";
      screen.prepend(h1);
    }
    return screen;
  }

  show(screen: HTMLElement): void {
    this.host.replaceChildren(screen);
    nameControls(this.host);
    foldBar(this.host);
  }

  apply(changes: ChangeList): void {
    for (const n of changes.nodes) {
      const e = this.map.get(n.id);
      if (!e) continue; // new widgets only ever arrive inside a replaced subtree
      if (n.children !== undefined) this.replace(e, n);
      else this.update(e, n);
    }
    nameControls(this.host);
    foldBar(this.host);
  }

  // The element of a widget (tests and the page's own checks).
  element(id: number): HTMLElement | undefined {
    return this.map.get(id)?.el;
  }

  // Columns of numbers are right-aligned, so the digits of a list line up.
  private markNumbers(numbers: Record<string, boolean[]>): void {
    for (const [list, cols] of Object.entries(numbers)) {
      const table = this.map.get(Number(list))?.el;
      if (!(table instanceof HTMLTableElement)) continue;
      for (const row of Array.from(table.rows)) {
        Array.from(row.cells).forEach((cell, i) => cell.classList.toggle("num", cols[i] === true));
      }
    }
  }

  dialogOf(id: number): HTMLDialogElement | undefined {
    return this.dialogs.get(id)?.el;
  }

  present(p: Presentation): void {
    this.pres = p;
    const [topWindow, topModal] = this.tops(p);
    const inStack = new Set(p.stack);
    for (const id of p.stack) {
      const info = p.panels[String(id)];
      const e = this.map.get(id);
      if (info && e) this.dress(id, e, info);
    }
    const opened: Dlg[] = [];
    for (const [id, d] of this.dialogs) {
      const want = id === topModal ? "modal" : id === topWindow ? "window" : null;
      if (!this.map.has(id) || !inStack.has(id)) {
        if (d.el.open) d.el.close();
        if (!this.map.has(id)) {
          d.el.remove();
          this.dialogs.delete(id);
        }
        continue;
      }
      if (want === null) {
        if (d.el.open) d.el.close();
      } else if (want === "modal") {
        if (d.el.open && !d.modal) d.el.close();
        if (!d.el.open) {
          d.el.showModal();
          opened.push(d);
        }
        d.modal = true;
      } else {
        if (d.el.open && d.modal) d.el.close();
        if (!d.el.open) {
          d.el.show();
          opened.push(d);
        }
        d.modal = false;
      }
    }
    // What had the focus as the input began (a panel's dialog opened since may hold it now).
    const had = this.lastFocus ?? openerOf(document.activeElement);
    this.lastFocus = null;
    this.placePrimary(p.primary);
    this.markNumbers(p.numbers ?? {});
    this.atTop(opened);
    this.tell(opened);
    document.body.classList.toggle("dimmed", p.dim !== undefined && p.dim !== null && !p.modal);
    if (p.active !== this.focused) {
      const prev = this.focused;
      const at = had;
      // A panel given up hands the focus back to what opened it.
      const gone = prev !== null && !inStack.has(prev);
      const back = gone ? this.openers.get(prev) : undefined;
      if (gone) this.openers.delete(prev);
      this.focused = p.active;
      if (p.active !== null && !this.openers.has(p.active) && at && !this.dialogs.get(p.active)?.el.contains(at.el)) {
        this.openers.set(p.active, at);
      }
      const into = p.active === null ? null : this.dialogs.get(p.active)?.el ?? null;
      const backEl = back ? this.openerElement(back) : null;
      if (backEl && backEl.checkVisibility() && (into === null || into.contains(backEl))) {
        backEl.focus({ preventScroll: true });
      } else if (p.active !== null) {
        this.focusPanel(p.active);
      }
    }
  }

  // What has the focus as an input begins: the control a panel it opens
  // gives the focus back to (the input may rebuild that control's element).
  remember(el: Element | null): void {
    this.lastFocus = openerOf(el);
  }

  // An opener's element now: the same one, or the one built since for its widget.
  private openerElement(o: Opener): HTMLElement | null {
    if (o.el.isConnected) return o.el;
    const now = o.id !== null ? this.map.get(o.id)?.el : undefined;
    if (!now) return null;
    return now.matches("button, input, select") ? now : now.querySelector<HTMLElement>("input, button, select");
  }

  // The focus is never left on the page's body: after an input that took it
  // away (a panel closed that no control opened, a new screen, a control that
  // went away), it goes into the active panel, else to the policy's home
  // control (Next month, or New game on the title).
  keepFocus(): void {
    const at = document.activeElement;
    if (at instanceof HTMLElement && at !== document.body && at.isConnected && at.checkVisibility()) return;
    const active = this.pres.active;
    if (active !== null && this.dialogs.get(active)?.el.open) {
      this.focusPanel(active);
      return;
    }
    const home = this.pres.home != null ? this.map.get(this.pres.home)?.el : undefined;
    if (home && home.checkVisibility()) home.focus({ preventScroll: true });
  }

  // A panel opens at its top, whatever it showed when it was last open and
  // wherever the focus lands: its title and first lines are what it is about.
  private atTop(opened: Dlg[]): void {
    if (opened.length === 0) return;
    const reset = () => {
      for (const d of opened) {
        d.el.scrollTop = 0;
        d.body.scrollTop = 0;
      }
    };
    reset();
    requestAnimationFrame(reset); // after the focus and the first layout of its content
  }

  // The control that plays on (what Enter presses) goes below the menu it is
  // in, into a bar of its own at the screen's foot, within a thumb's reach.
  private placePrimary(id: number | null): void {
    if (id === null) return;
    const b = this.map.get(id)?.el;
    const slot = b?.closest(".menu-slot");
    if (!b || !slot || b.parentElement?.classList.contains("thumb-bar")) return;
    let bar = slot.querySelector(":scope > .thumb-bar");
    if (!bar) {
      bar = h("div", "thumb-bar");
      slot.append(bar);
    }
    bar.append(b);
  }

  // ---- building ----

  private build(n: WNode, parent: number | null, slot: Slot): HTMLElement {
    const e = this.make(n, parent, slot);
    e.el.dataset.id = String(n.id);
    e.el.dataset.name = n.name;
    this.map.set(n.id, e);
    this.props(e);
    return e.el;
  }

  private make(n: WNode, parent: number | null, slot: Slot): Entry {
    const base = { node: own(n), kids: [] as number[], parent, slot };
    const id = n.id;
    switch (n.kind) {
      case "label": {
        const big = n.heading === true;
        // A heading straight on the screen heads the whole screen.
        const tag = big ? (parent !== null && parent === this.rootId ? "h1" : "h2") : "span";
        const el = h(tag, big ? "w lbl heading" : "w lbl");
        return { ...base, el, box: el };
      }
      case "button": {
        const el = h("button", "w btn");
        el.type = "button";
        const out = h("span", "cap");
        el.append(out);
        el.addEventListener("click", () => this.act.click(id));
        const e: Entry = { ...base, el, box: el, out };
        // An icon button draws its images when it has no caption.
        for (const c of n.children ?? []) {
          el.append(this.build(c, id, "plain"));
          e.kids.push(c.id);
        }
        return e;
      }
      case "slider": {
        // The range for a thumb's sweep, and beside it fine steps and the
        // amount, which a whole slider also takes typed.
        const el = h("div", "w slider");
        el.setAttribute("role", "group");
        const input = h("input");
        input.type = "range";
        const out = h("output", "amount");
        const fine = h("div", "fine");
        const down = h("button", "w btn step");
        const up = h("button", "w btn step");
        down.type = up.type = "button";
        down.dataset.step = "-1";
        up.dataset.step = "1";
        down.textContent = "\u2212";
        up.textContent = "+";
        const num = h("input", "num");
        num.type = "number";
        const whole = n.whole !== false;
        num.inputMode = "numeric";
        num.hidden = !whole;
        out.hidden = whole; // the typed field shows a whole amount
        fine.append(down, num, out, up);
        el.append(input, fine);
        input.addEventListener("input", () => this.act.slide(id, Number(input.value)));
        // Keys move an amount in steps that suit its range (a loan of 60,000
        // by 500, not by 1); Page Up and Down by ten of them.
        input.addEventListener("keydown", (ev) => {
          const dir = { ArrowUp: 1, ArrowRight: 1, ArrowDown: -1, ArrowLeft: -1, PageUp: 10, PageDown: -10 }[ev.key];
          if (dir === undefined || ev.altKey || ev.ctrlKey || ev.metaKey) return;
          ev.preventDefault();
          const lo = Number(input.min), hi = Number(input.max);
          const unit = keyStep(hi - lo, input.step !== "any");
          const v = Math.min(hi, Math.max(lo, Number(input.value) + dir * unit));
          this.act.slide(id, input.step === "any" ? v : Math.round(v));
        });
        const stepBy = (dir: number) => {
          const lo = Number(input.min), hi = Number(input.max);
          const unit = input.step === "any" ? (hi - lo) / 20 : 1;
          const v = Number(input.value) + dir * unit;
          this.act.slide(id, Math.min(hi, Math.max(lo, input.step === "any" ? v : Math.round(v))));
        };
        down.addEventListener("click", () => stepBy(-1));
        up.addEventListener("click", () => stepBy(1));
        const typed = () => {
          const v = Number(num.value);
          if (num.value.trim() === "" || !Number.isFinite(v)) {
            num.value = input.value;
            return;
          }
          const lo = Number(input.min), hi = Number(input.max);
          this.act.slide(id, Math.min(hi, Math.max(lo, Math.round(v))));
          num.value = input.value; // what the game took (it may clamp)
        };
        num.addEventListener("change", typed);
        num.addEventListener("keydown", (ev) => {
          // Enter takes the amount; it does not play a month.
          if (ev.key !== "Enter") return;
          ev.preventDefault();
          ev.stopPropagation();
          typed();
        });
        return { ...base, el, box: el, input, out, num };
      }
      case "toggle": {
        const el = h("label", "w toggle");
        const input = h("input");
        input.type = "checkbox";
        const out = h("span", "cap");
        el.append(input, out);
        input.addEventListener("change", () => this.act.toggle(id, input.checked));
        return { ...base, el, box: el, input, out };
      }
      case "dropdown": {
        const input = h("select", "w dd");
        input.addEventListener("change", () => this.act.choose(id, input.selectedIndex));
        return { ...base, el: input, box: input, input };
      }
      case "fillbar": {
        const el = h("div", "w fillbar");
        el.setAttribute("role", "progressbar");
        el.setAttribute("aria-valuemin", "0");
        el.setAttribute("aria-valuemax", "100");
        const fill = h("div", "fill");
        const out = h("span", "pct");
        el.append(fill, out);
        return { ...base, el, box: el, out };
      }
      case "image": {
        const el = h("span", "w img");
        return { ...base, el, box: el };
      }
      case "chart": {
        const el = h("div", "w chart");
        return { ...base, el, box: el };
      }
      default:
        return this.makeContainer(n, base);
    }
  }

  private makeContainer(n: WNode, base: Omit<Entry, "el" | "box">): Entry {
    const kids = n.children ?? [];
    const role = n.role ?? "";
    if (base.slot === "root") return this.makeScreen(n, base);
    if (base.slot === "list-row" || base.slot === "header") {
      // A row of a table: each part is a cell.
      const tr = h("tr", "w row");
      const e: Entry = { ...base, el: tr, box: tr };
      for (const c of kids) {
        const cell = h(base.slot === "header" ? "th" : "td");
        cell.append(this.build(c, n.id, "plain"));
        tr.append(cell);
        e.kids.push(c.id);
      }
      return e;
    }
    if (role === "list") return this.makeList(n, base, null);
    const el = h(n.kind === "panel" ? "section" : "div", "w box");
    const e: Entry = { ...base, el, box: el };
    if (n.row === true) {
      el.classList.add("flow");
      // A caption and its value are a row of a table: its header and its cell.
      const pair = role === "pair";
      if (pair) el.setAttribute("role", "row");
      kids.forEach((c, i) => {
        const part = this.build(c, n.id, "row-item");
        if (pair) part.setAttribute("role", i === 0 ? "rowheader" : "cell");
        el.append(part);
        e.kids.push(c.id);
      });
      return e;
    }
    this.layoutLines(e, el, kids);
    return e;
  }

  // Children in lines: a widget starts a line, those placed beside it join it.
  // The controls that go last (a panel's close and help controls) end it, side
  // by side, after its content.
  private layoutLines(e: Entry, into: HTMLElement, kids: WNode[]): void {
    let line: HTMLElement | null = null;
    let pairs: HTMLElement | null = null;
    const trailing: HTMLElement[] = [];
    for (let i = 0; i < kids.length; i++) {
      const c = kids[i];
      e.kids.push(c.id);
      if (c.header === true) {
        this.pendingHeader = c; // drawn as the head of the list that follows
        continue;
      }
      let el: HTMLElement;
      if (c.role === "list" && this.pendingHeader && kids[i - 1] === this.pendingHeader) {
        const head = this.pendingHeader;
        this.pendingHeader = null;
        el = this.buildList(c, e.node.id, head);
      } else {
        el = this.build(c, e.node.id, "plain");
      }
      if (c.last === true) {
        trailing.push(el);
        continue;
      }
      if (c.role === "pair") {
        // Lines of captions and values in a row make one table.
        if (pairs === null) {
          pairs = h("div", "pairs");
          pairs.setAttribute("role", "table");
          into.append(pairs);
        }
        line = h("div", "line");
        pairs.append(line);
        line.append(el);
        continue;
      }
      pairs = null;
      if (!c.same_line || line === null) {
        line = h("div", "line");
        into.append(line);
      }
      line.append(el);
    }
    if (trailing.length > 0) {
      const bar = h("div", "line actions");
      bar.append(...trailing);
      into.append(bar);
    }
  }

  private pendingHeader: WNode | null = null;

  private buildList(n: WNode, parent: number, header: WNode | number | null): HTMLElement {
    const e = this.makeList(n, { node: own(n), kids: [], parent, slot: "plain" }, header);
    e.el.dataset.id = String(n.id);
    e.el.dataset.name = n.name;
    this.map.set(n.id, e);
    this.props(e);
    return e.el;
  }

  private makeList(n: WNode, base: Omit<Entry, "el" | "box">, header: WNode | number | null): Entry {
    const kids = n.children ?? [];
    const headerId = header === null ? undefined : typeof header === "number" ? header : header.id;
    const tabular = headerId !== undefined || kids.some(isContainer);
    if (!tabular) {
      // A list of single controls (a chooser): one per line.
      const el = h("div", "w list plain-list");
      const e: Entry = { ...base, el, box: el };
      for (const c of kids) {
        const line = h("div", "line");
        line.append(this.build(c, n.id, "plain"));
        el.append(line);
        e.kids.push(c.id);
      }
      return e;
    }
    // Lines of one text each (the news) are a list, not a table of one column.
    if (headerId === undefined && kids.length > 0 && kids.every((c) => isContainer(c) && (c.children ?? []).length === 1)) {
      const ul = h("ul", "w list list-lines");
      const e: Entry = { ...base, el: ul, box: ul };
      for (const c of kids) {
        const li = h("li");
        li.append(this.build(c, n.id, "plain"));
        ul.append(li);
        e.kids.push(c.id);
      }
      return e;
    }
    const table = h("table", "w list");
    const e: Entry = { ...base, el: table, box: table, header: headerId };
    if (headerId !== undefined) {
      const thead = table.createTHead();
      const known = this.map.get(headerId);
      if (known) thead.append(known.el);
      else if (typeof header === "object" && header !== null) thead.append(this.build(header, base.parent, "header"));
    }
    const tbody = table.createTBody();
    for (const c of kids) {
      e.kids.push(c.id);
      if (isContainer(c)) {
        tbody.append(this.build(c, n.id, "list-row"));
      } else {
        const tr = h("tr", "row");
        const td = h("td");
        td.colSpan = 99;
        td.append(this.build(c, n.id, "list-item"));
        tr.append(td);
        tbody.append(tr);
        const ce = this.map.get(c.id);
        if (ce) {
          ce.box = tr;
          this.props(ce);
        }
      }
    }
    return e;
  }

  private makeScreen(n: WNode, base: Omit<Entry, "el" | "box">): Entry {
    const kids = n.children ?? [];
    const bar = kids.find((c) => c.role === "topbar");
    const menu = bar ? kids.find((c) => c.role === "menu") : undefined;
    const screen = h("div", bar ? "screen game" : "screen column");
    const e: Entry = { ...base, el: screen, box: screen };
    if (bar) {
      const head = h("header", "bar-slot");
      head.append(this.build(bar, n.id, "plain"));
      // On a phone the bar's longer lines fold away behind this control.
      const more = h("button", "w btn bar-more");
      more.type = "button";
      more.textContent = "\u2026";
      more.setAttribute("aria-expanded", "false");
      more.addEventListener("click", () => {
        const open = head.classList.toggle("open");
        more.setAttribute("aria-expanded", String(open));
        more.setAttribute("aria-label", text(open ? "ne_less" : "ne_more"));
      });
      more.setAttribute("aria-label", text("ne_more"));
      head.append(more);
      const main = h("div", "main");
      const content = h("main", "content");
      if (menu) {
        const nav = h("nav", "menu-slot");
        nav.append(this.build(menu, n.id, "plain"));
        main.append(nav);
      }
      const rest = kids.filter((c) => c !== bar && c !== menu);
      this.layoutLines(e, content, rest);
      main.append(content, this.layer);
      screen.append(head, main);
      e.kids = kids.map((c) => c.id);
    } else {
      const col = h("main", "content");
      this.layoutLines(e, col, kids);
      screen.append(col, this.layer);
    }
    return e;
  }

  // ---- updating ----

  private update(e: Entry, n: WNode): void {
    const before = e.node.text;
    e.node = { ...e.node, ...own(n) };
    this.props(e);
    // A text told as it comes: its new wording goes to the live region.
    const t = e.node.text ?? "";
    if (e.node.announce === true && t !== "" && t !== before && (e.node.shown || e.node.role === "spoken")) this.said.push(t);
  }

  // What the last input brought that is told without moving the focus: one
  // polite live region for the page, outside the screens (which are rebuilt).
  private tell(opened: Dlg[]): void {
    // A message that comes up (a refusal, a warning) is told too, and so is the end of a game.
    for (const d of opened) {
      if (d.el.dataset.role !== "message" && d.el.dataset.role !== "end") continue;
      const words = [...d.body.querySelectorAll<HTMLElement>(".lbl:not(.empty)")].map((l) => l.textContent ?? "").filter((t) => t !== "");
      if (words.length > 0) this.said.push(words.join(" "));
    }
    if (this.said.length === 0) return;
    const t = this.said.join(" ");
    this.said = [];
    const live = liveRegion();
    // Beside an open modal panel the rest of the page is inert, so the region
    // goes into the panel, where it is heard.
    const top = this.tops(this.pres)[1];
    const dlg = top !== null ? this.dialogs.get(top)?.el : undefined;
    const home = dlg && dlg.open ? dlg : document.body;
    if (live.parentElement !== home) home.append(live);
    // The same words again are told again.
    if (live.textContent === t) {
      live.textContent = "";
      setTimeout(() => { live.textContent = t; }, 50);
    } else {
      live.textContent = t;
    }
  }

  private replace(old: Entry, n: WNode): void {
    if (old.slot === "root") {
      this.reset(n);
      return;
    }
    this.forget(old, true);
    let el: HTMLElement;
    if (old.node.role === "list" && old.header !== undefined && n.role === "list") {
      el = this.buildList(n, old.parent ?? 0, old.header);
    } else {
      el = this.build(n, old.parent, old.slot);
    }
    const now = this.map.get(n.id);
    if (old.slot === "list-item" && now) {
      now.box = old.box; // the table row around it stays
      this.props(now);
    }
    old.el.replaceWith(el);
    // A parent keeps its list of children: the replaced widget keeps its place.
  }

  // Drops a subtree's entries (its own entry too unless it is being rebuilt in place).
  private forget(e: Entry, self: boolean): void {
    for (const k of e.kids) {
      const c = this.map.get(k);
      if (!c) continue;
      // A list's header row lives beside the list, not under it.
      this.forget(c, true);
    }
    if (self) this.map.delete(e.node.id);
  }

  private props(e: Entry): void {
    const n = e.node;
    // A window that puts one of its panels in place of another (the business's
    // start and management panels) shows the new one from its top, as a panel
    // opens at its top, wherever the old one was scrolled to.
    if (n.kind === "panel" && n.shown && e.box.hidden && e.parent !== null) {
      const d = this.dialogs.get(e.parent);
      if (d?.el.open) d.body.scrollTop = 0;
    }
    e.box.hidden = !n.shown;
    if (n.role) e.el.dataset.role = n.role;
    switch (n.kind) {
      case "label": {
        const t = n.text ?? "";
        if (e.el.textContent !== t) setText(e.el, t);
        e.el.classList.toggle("red", n.color === "red");
        e.el.classList.toggle("empty", t === "");
        // A heading named for what its figure is ("Cash: 30,000").
        if (n.heading === true && n.access) e.el.setAttribute("aria-label", n.access);
        break;
      }
      case "button": {
        const t = n.text ?? "";
        const out = e.out as HTMLElement;
        if (out.textContent !== t) setText(out, t);
        // A tab says whether it is the current choice, to the eye and to a screen reader.
        if (n.selected !== undefined) {
          e.el.classList.toggle("selected", n.selected);
          e.el.setAttribute("aria-pressed", String(n.selected));
        }
        // Without a caption of its own it shows what the policy says: its icon, or its name.
        const iconOnly = t === "" && n.caption_icon !== undefined;
        e.el.classList.toggle("icon-only", iconOnly);
        if (!iconOnly && t === "") out.textContent = n.caption ?? "";
        // Named for what it does when its caption does not say it (the layout's name).
        const name = n.access || (iconOnly ? n.caption_icon ?? "" : "");
        if (name !== "") e.el.setAttribute("aria-label", name);
        else e.el.removeAttribute("aria-label");
        break;
      }
      case "slider": {
        const input = e.input as HTMLInputElement;
        const lo = n.min ?? 0;
        const hi = Math.max(lo, n.max ?? 1);
        const whole = n.whole !== false;
        const step = whole ? "1" : "any";
        if (input.step !== step) input.step = step;
        if (input.min !== String(lo)) input.min = String(lo);
        if (input.max !== String(hi)) input.max = String(hi);
        const v = String(n.value ?? lo);
        if (input.value !== v) input.value = v;
        // The game writes the amount in its own number form; the page's form is a fallback.
        const amount = n.value_text ?? sliderAmount(n.value ?? lo, whole);
        (e.out as HTMLElement).textContent = amount;
        input.setAttribute("aria-valuetext", amount);
        const num = e.num as HTMLInputElement;
        // Its name says what it chooses; its amount is told as its value.
        for (const x of [input, num]) {
          if (n.access) x.setAttribute("aria-label", n.access);
          else x.removeAttribute("aria-label");
        }
        if (num.min !== String(lo)) num.min = String(lo);
        if (num.max !== String(hi)) num.max = String(hi);
        if (document.activeElement !== num && num.value !== v) num.value = v;
        const [down, up] = e.el.querySelectorAll<HTMLButtonElement>(".step");
        down.disabled = (n.value ?? lo) <= lo;
        up.disabled = (n.value ?? lo) >= hi;
        down.setAttribute("aria-label", text("ne_step_down"));
        up.setAttribute("aria-label", text("ne_step_up"));
        if (n.width) e.el.style.setProperty("--w", `${n.width}px`);
        break;
      }
      case "toggle": {
        const input = e.input as HTMLInputElement;
        input.checked = n.on === true;
        (e.out as HTMLElement).textContent = n.text || (n.caption ?? "");
        break;
      }
      case "dropdown": {
        const sel = e.input as HTMLSelectElement;
        if (n.access) sel.setAttribute("aria-label", n.access);
        const opts = n.options ?? [];
        const same = sel.options.length === opts.length && opts.every((o, i) => sel.options[i].text === o);
        if (!same) {
          sel.replaceChildren(...opts.map((o) => new Option(o)));
        }
        const v = n.value ?? 0;
        if (sel.selectedIndex !== v) sel.selectedIndex = v >= 0 && v < opts.length ? v : -1;
        if (n.width) sel.style.setProperty("--w", `${n.width}px`);
        break;
      }
      case "fillbar": {
        const f = clamp01(n.fill ?? 0);
        (e.el.firstElementChild as HTMLElement).style.width = `${f * 100}%`;
        // The layout writes the figure beside the bar; the bar only tells it to assistive technology.
        e.el.setAttribute("aria-valuetext", percent(f));
        e.el.setAttribute("aria-valuenow", String(Math.round(f * 100)));
        e.el.classList.toggle("low", n.low === true);
        if (n.access) e.el.setAttribute("aria-label", n.access);
        if (n.width) e.el.style.setProperty("--w", `${n.width}px`);
        break;
      }
      case "image": {
        const icon = n.icon ?? "";
        if (e.el.dataset.icon !== icon) {
          e.el.dataset.icon = icon;
          e.el.replaceChildren(iconElement(icon));
        }
        break;
      }
      case "chart": {
        this.drawChart(e.el, n);
        break;
      }
      default:
        // A row of stars is one picture that says what it shows ("2 of 5").
        if (n.role === "stars") {
          if (n.access) {
            e.el.setAttribute("role", "img");
            e.el.setAttribute("aria-label", n.access);
          } else {
            e.el.setAttribute("aria-hidden", "true");
          }
        }
        if (n.width) e.el.style.setProperty("--w", `${n.width}px`);
        break;
    }
  }

  // A chart as its node last gave it, with the faint lines the player hid
  // from its legend (kept while the page lives).
  private drawChart(el: HTMLElement, n: WNode): void {
    chartNodes.set(el, n);
    let hidden = chartHidden.get(el);
    if (!hidden) {
      hidden = new Set<string>();
      chartHidden.set(el, hidden);
    }
    let series = n.series;
    if (!series && n.categories) {
      const first = Object.keys(n.categories)[0];
      series = first === undefined ? [] : n.categories[first];
    }
    // Drawn at the width it will take, so its texts keep their size on a phone.
    const want = n.width && n.width > 0 ? n.width : 540;
    const width = Math.min(want, Math.max(300, window.innerWidth - 40));
    const input = {
      series: series ?? [], x: n.x, width, height: n.height ?? 0,
      lines: n.lines, marks: n.marks, markNames: n.mark_names, yearsFrom: n.years_from, hidden,
    };
    const svg = chartSvg(input);
    svg.setAttribute("aria-hidden", "true");
    const toggle = (name: string): void => {
      const h = chartHidden.get(el);
      const last = chartNodes.get(el);
      if (!h || !last) return;
      if (h.has(name)) h.delete(name);
      else h.add(name);
      this.drawChart(el, last);
      (el.querySelector(`.legend-toggle[data-line="${name}"]`) as HTMLElement | null)?.focus();
    };
    const legend = chartLegend(input, toggle);
    // Each line's dashes, from the policy, in the chart and its legend alike.
    (n.lines ?? []).forEach((l, i) => {
      if (!l.dash || l.dash.length === 0) return;
      for (const part of [svg, legend]) {
        part?.querySelectorAll(`.c-line-${i}`).forEach((p) => p.setAttribute("stroke-dasharray", l.dash!.join(" ")));
      }
    });
    const table = n.lines && n.lines.length > 0
      ? linesTable(n.lines, n.marks ?? [], n.mark_names ?? [], n.years_from ?? 0)
      : chartTable(series ?? []);
    // Hidden in a box of its own: a table is as wide as its columns, whatever
    // width it is given, and would widen the page on a phone.
    const read = h("div", "vh");
    read.append(table);
    if (legend) el.replaceChildren(svg, legend, read);
    else el.replaceChildren(svg, read);
    if (n.width) el.style.setProperty("--w", `${n.width}px`);
  }

  // ---- panels ----

  private dress(id: number, e: Entry, info: PanelInfo): void {
    let d = this.dialogs.get(id);
    if (!d) {
      const el = h("dialog", "panel");
      const head = h("div", "panel-head");
      const title = h("h2", "panel-title");
      const x = h("button", "panel-x");
      x.type = "button";
      x.textContent = "\u00d7";
      x.setAttribute("aria-label", text("ne_close"));
      x.addEventListener("click", () => this.act.close(id));
      head.append(title, x);
      const body = h("div", "panel-body");
      const foot = h("div", "panel-foot");
      el.append(head, body, foot);
      // Escape goes to the game, which knows what closes what; should the
      // browser close a dialog anyway, the stack puts it back.
      el.addEventListener("cancel", (ev) => ev.preventDefault());
      el.addEventListener("keydown", (ev) => trapTab(el, ev));
      el.addEventListener("close", () => {
        const [topWindow, topModal] = this.tops(this.pres);
        if (id === topWindow || id === topModal) this.present(this.pres);
      });
      this.layer.append(el);
      d = { el, title, x, body, foot, modal: false, titleLabel: null };
      this.dialogs.set(id, d);
    }
    if (d.body.firstChild !== e.el) d.body.replaceChildren(e.el);
    // However long the text, the controls that end the panel stay in reach.
    const acts = e.el.querySelector(":scope > .line.actions");
    if (acts) d.foot.replaceChildren(acts);
    e.el.hidden = false;
    d.el.dataset.place = info.place;
    if (e.node.role) d.el.dataset.role = e.node.role;
    if (e.node.width) d.el.style.setProperty("--w", `${e.node.width}px`);
    if (d.title.textContent !== info.title) setText(d.title, info.title);
    d.title.hidden = info.title === "";
    d.x.hidden = info.place !== "window";
    const closeText = info.close !== null ? (this.map.get(info.close)?.node.text ?? "") : "";
    d.x.setAttribute("aria-label", closeText || text("ne_close"));
    // Every panel has a name: its title, else what kind of panel it is.
    d.el.setAttribute("aria-label", info.title || text(dialogKey(e.node.role)));
    // A window keeps the keyboard inside it (trapTab): it is modal for
    // assistive technology too, whose reading stays inside it. (A mouse may
    // still press Next month beside a window, to watch its chart move.)
    d.el.setAttribute("aria-modal", "true");
    if (d.titleLabel !== info.title_label) {
      if (d.titleLabel !== null) this.map.get(d.titleLabel)?.el.classList.remove("is-title");
      d.titleLabel = info.title_label;
    }
    if (info.title_label !== null) this.map.get(info.title_label)?.el.classList.add("is-title");
    d.el.querySelector(".panel-head")?.classList.toggle("bare", info.title === "" && info.place !== "window");
  }

  // The topmost window and the topmost modal panel: the two dialogs open.
  private tops(p: Presentation): [number | null, number | null] {
    let topWindow: number | null = null;
    let topModal: number | null = null;
    for (const id of p.stack) {
      const info = p.panels[String(id)];
      if (!info || !this.map.has(id)) continue;
      if (info.place === "modal") topModal = id;
      else topWindow = id;
    }
    return [topWindow, topModal];
  }

  private focusPanel(id: number): void {
    const d = this.dialogs.get(id);
    if (!d || !d.el.open) return;
    const info = this.pres.panels[String(id)];
    const close = info && info.close !== null ? this.map.get(info.close)?.el : undefined;
    let target: HTMLElement | null = null;
    if (info?.place === "modal") {
      target = close && !close.hidden ? close : d.body.querySelector<HTMLElement>("button:not([hidden]), input, select");
    }
    if (!target) {
      d.el.tabIndex = -1;
      target = d.el;
    }
    target.focus({ preventScroll: true });
  }
}

// A key's step on a slider of this range: about a hundredth of it, as a
// round amount (1, 2 or 5 times a power of ten) for whole amounts.
export function keyStep(range: number, whole: boolean): number {
  if (!(range > 0)) return whole ? 1 : 0.05;
  if (!whole) return range / 20;
  const raw = range / 100;
  if (raw <= 1) return 1;
  const p = 10 ** Math.floor(Math.log10(raw));
  const m = raw / p;
  return (m < 2 ? 1 : m < 5 ? 2 : 5) * p;
}

// The page's one polite live region, made once and kept across screens.
function liveRegion(): HTMLElement {
  let live = document.getElementById("live");
  if (!live) {
    live = h("div", "vh");
    live.id = "live";
    live.setAttribute("role", "status");
    live.setAttribute("aria-live", "polite");
    live.setAttribute("aria-atomic", "true");
    document.body.append(live);
  }
  return live;
}

// A control that had the focus, and the widget it belongs to.
interface Opener {
  el: HTMLElement;
  id: number | null;
}

function openerOf(el: Element | null): Opener | null {
  if (!(el instanceof HTMLElement) || el === document.body || el instanceof HTMLDialogElement) return null;
  const w = el.closest<HTMLElement>("[data-id]");
  return { el, id: w ? Number(w.dataset.id) : null };
}

// What kind of panel a dialog without a title is, as its name.
function dialogKey(role: string | undefined): TextKey {
  if (role === "help") return "ne_a11y_dialog_help";
  if (role === "end") return "ne_a11y_dialog_end";
  return "ne_a11y_dialog_message";
}

// ---- texts ----

// Figures joined by hyphens (a date, "2027-01-04") stay on one line: a line
// breaks between words, never inside a date.
const JOINED = /\d+(?:-\d+)+/g;

function setText(el: HTMLElement, t: string): void {
  const found = [...t.matchAll(JOINED)];
  if (found.length === 0) {
    el.textContent = t;
    return;
  }
  const parts: (string | Node)[] = [];
  let at = 0;
  for (const m of found) {
    const i = m.index ?? 0;
    if (i > at) parts.push(t.slice(at, i));
    const whole = document.createElement("span");
    whole.className = "nobr";
    whole.textContent = m[0];
    parts.push(whole);
    at = i + m[0].length;
  }
  if (at < t.length) parts.push(t.slice(at));
  el.replaceChildren(...parts);
}

// ---- the top bar on a phone ----

// Lines of the top bar that say a sentence (more than three words, figures
// aside) fold away on a small screen; short ones (a figure and its caption) stay.
function foldBar(root: HTMLElement): void {
  const head = root.querySelector<HTMLElement>(".bar-slot");
  if (!head) return;
  const lines = head.querySelectorAll<HTMLElement>('[data-role="topbar"] > .line');
  let any = false;
  lines.forEach((line, i) => {
    const words = (line.textContent ?? "").split(/\s+/).filter((w) => /\p{L}/u.test(w)).length;
    const fold = i > 0 && words > 3 && line.querySelector(".heading") === null;
    line.classList.toggle("fold", fold);
    if (fold) any = true;
  });
  head.classList.toggle("has-fold", any);
}

// ---- accessibility ----

// Controls that carry no caption of their own (sliders, drop-downs, fill bars)
// are named by the text just before them: the label on their line, or the
// last label of the lines above in the same container.
function nameControls(root: HTMLElement): void {
  for (const c of root.querySelectorAll<HTMLElement>(".slider, select.dd, .fillbar")) {
    const target = c.matches(".slider") ? c.querySelector<HTMLElement>("input[type=range]") : c;
    if (!target) continue;
    if (target.hasAttribute("aria-label")) {
      // Named by the layout: no neighbour's text stands in for it.
      target.removeAttribute("aria-labelledby");
      c.querySelector("input[type=number]")?.removeAttribute("aria-labelledby");
      continue;
    }
    const lbl = labelBefore(c);
    if (!lbl) continue;
    if (!lbl.id) lbl.id = `lbl-${lbl.dataset.id ?? Math.random().toString(36).slice(2)}`;
    if (target.getAttribute("aria-labelledby") !== lbl.id) target.setAttribute("aria-labelledby", lbl.id);
    if (c.matches(".slider")) {
      const num = c.querySelector<HTMLElement>("input[type=number]");
      if (num && num.getAttribute("aria-labelledby") !== lbl.id) num.setAttribute("aria-labelledby", lbl.id);
    }
  }
}

function labelBefore(c: HTMLElement): HTMLElement | null {
  const isText = (e: Element | null): e is HTMLElement => e instanceof HTMLElement && e.matches(".lbl") && (e.textContent ?? "").trim() !== "";
  let node: Element | null = c;
  // Up through the lines of the container, nearest first.
  for (let depth = 0; node && depth < 4; depth++) {
    for (let p = node.previousElementSibling; p; p = p.previousElementSibling) {
      if (isText(p)) return p;
      const inner = [...p.querySelectorAll(".lbl")].filter(isText).pop();
      if (inner) return inner;
    }
    node = node.parentElement;
    if (node?.matches(".panel-body, .screen")) break;
  }
  return null;
}

// The chart for a screen reader: the current price and the months as a table.
// A chart of several lines reads its first line (the net worth), named by its label.
function chartTable(series: number[], label?: string): HTMLTableElement {
  const t = h("table", "chart-table");
  const cap = t.createCaption();
  const last = series[series.length - 1];
  const name = label ?? text("ne_chart_price");
  cap.textContent = last === undefined ? name : `${name}: ${grouped(last)}`;
  const head = t.createTHead().insertRow();
  for (const k of [text("ne_month"), name]) {
    const th = h("th");
    th.scope = "col";
    th.textContent = k;
    head.append(th);
  }
  const body = t.createTBody();
  series.forEach((v, i) => {
    const r = body.insertRow();
    const back = series.length - 1 - i;
    r.insertCell().textContent = back === 0 ? "0" : `-${back}`;
    r.insertCell().textContent = grouped(v);
  });
  return t;
}

// A chart of several lines for a screen reader: every month a row, with its
// name ("March 2018" in the page's language), every line's value and the
// events marked that month.
function linesTable(lines: { label: string; x: number[]; y: number[] }[], marks: { x: number; kind: number }[],
                    markNames: string[], yearsFrom: number): HTMLTableElement {
  const t = h("table", "chart-table");
  const cap = t.createCaption();
  const first = lines[0];
  const last = first.y[first.y.length - 1];
  cap.textContent = last === undefined ? first.label : `${first.label}: ${grouped(last)}`;
  const head = t.createTHead().insertRow();
  for (const k of [text("ne_month"), ...lines.map((l) => l.label), ...(markNames.length > 0 ? [text("ne_a11y_events")] : [])]) {
    const th = h("th");
    th.scope = "col";
    th.textContent = k;
    head.append(th);
  }
  const months = [...new Set(lines.flatMap((l) => l.x))].sort((a, b) => a - b);
  const lang = document.documentElement.lang || "en";
  let monthName = (x: number) => String(x);
  if (yearsFrom > 0) {
    const f = new Intl.DateTimeFormat(lang, { month: "long", year: "numeric", timeZone: "UTC" });
    monthName = (x) => f.format(new Date(Date.UTC(yearsFrom, Math.round(x), 1)));
  }
  const body = t.createTBody();
  for (const x of months) {
    const r = body.insertRow();
    const th = h("th");
    th.scope = "row";
    th.textContent = monthName(x);
    r.append(th);
    for (const l of lines) {
      const i = l.x.indexOf(x);
      r.insertCell().textContent = i >= 0 ? grouped(l.y[i]) : "";
    }
    if (markNames.length > 0) {
      r.insertCell().textContent = marks.filter((m) => Math.round(m.x) === Math.round(x))
        .map((m) => markNames[m.kind] ?? "").filter((w) => w !== "").join(", ");
    }
  }
  return t;
}

// Tab and Shift+Tab go round the controls of an open panel, never out of it.
function trapTab(d: HTMLDialogElement, ev: KeyboardEvent): void {
  if (ev.key !== "Tab" || !d.open) return;
  const items = [...d.querySelectorAll<HTMLElement>("button, input, select, textarea, a[href], [tabindex]:not([tabindex='-1'])")]
    .filter((e) => !(e as HTMLButtonElement).disabled && e.checkVisibility());
  if (items.length === 0) {
    ev.preventDefault();
    return;
  }
  const first = items[0], last = items[items.length - 1];
  const at = document.activeElement;
  if (ev.shiftKey && (at === first || !d.contains(at) || at === d)) {
    ev.preventDefault();
    last.focus();
  } else if (!ev.shiftKey && (at === last || !d.contains(at))) {
    ev.preventDefault();
    first.focus();
  }
}
