// The phone side of the browser tests: phone-shaped browser contexts that tap,
// the site served as a phone reaches it, and
// measurements taken from the page's own boxes.
import assert from "node:assert/strict";
import { existsSync } from "node:fs";
import { join } from "node:path";
import { SITE, launch, serve, watchedPage } from "../lib.mjs";

export const PORTRAIT = { viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true, deviceScaleFactor: 3 };
export const SMALL = { viewport: { width: 360, height: 640 }, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };
export const LANDSCAPE = { viewport: { width: 640, height: 360 }, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };

// The language codes by their stored index.
export const LANGUAGES = ["EN", "rus", "ukr", "DE", "GE", "TU", "PL", "FR", "ES", "PT", "ID", "IT", "UZ"];

export const MAIN_PANELS = ["name_btc_btn_node", "name_goods_btn_node", "name_stocks_btn_node", "news_btn", "bank_btn",
  "business_btn", "person_btn", "assets_btn"];

// The site as a phone reaches it: files revalidated (as the service worker
// expects of a real server), and a server that can be cut off.
export function serveSite(dir = SITE) {
  return serve(dir, { cache: "no-cache" });
}

export async function startPhoneSite(dir = SITE) {
  assert.ok(existsSync(join(dir, "nestegg.js")) && existsSync(join(dir, "app.js")),
    `${dir} lacks the built page: run bash scripts/web.sh --build-only first`);
  const server = await serveSite(dir);
  const browser = await launch();
  return { server, browser, close: async () => { await browser.close(); await server.down(); } };
}

export async function phone(site, profile = PORTRAIT, { language = null, seed = 11, path = "" } = {}) {
  const context = await site.browser.newContext({ ...profile, acceptDownloads: true });
  const page = await watchedPage(context);
  if (language !== null) {
    // A stored language, as a player who chose it before: set once, then the page starts on it.
    await page.goto(`${site.server.url}${path}?seed=${seed}`);
    await ready(page);
    await page.evaluate((i) => localStorage.setItem("Language", String(i)), language);
    await page.reload();
  } else {
    await page.goto(`${site.server.url}${path}?seed=${seed}`);
  }
  await ready(page);
  return { context, page };
}

export async function ready(page) {
  await page.waitForFunction(() => document.documentElement.dataset.state === "ready", null, { timeout: 20000 });
}

export const shownByName = (page, name, tag = "") =>
  page.locator(`${tag}[data-name="${name}"]`).filter({ visible: true }).first();

export async function tap(page, name) {
  await shownByName(page, name, "button").tap();
}

export async function textOf(page, name) {
  return ((await shownByName(page, name).textContent()) ?? "").trim();
}

// The open floating panels, bottom to top: [{place, modal, name}].
export async function openPanels(page) {
  return page.evaluate(() => [...document.querySelectorAll("dialog.panel[open]")].map((d) => ({
    place: d.dataset.place,
    modal: d.matches(":modal"),
    name: d.querySelector(".panel-body > [data-name]")?.dataset.name ?? "",
  })));
}

export async function topPanel(page) {
  const open = await openPanels(page);
  return (open.find((p) => p.modal) ?? open.filter((p) => p.place === "window").pop())?.name ?? null;
}

// Closes the topmost panel the way a thumb does: its close control.
export async function tapClose(page) {
  const x = page.locator("dialog.panel[open]").filter({ visible: true }).last()
    .locator('.panel-x:visible, [data-role="close"]:visible').first();
  await x.tap();
}

// Everything wrong with the layout now on screen, measured from the page's
// boxes: sideways scrolling, controls under 44 x 44 CSS px, controls or texts
// that overlap, text cut off by its box or by the screen's edge. Only what a
// finger can reach counts: the topmost panel's content, and what lies outside it.
export async function layoutFaults(page) {
  return page.evaluate(() => {
    const faults = [];
    const vw = document.documentElement.clientWidth;
    const de = document.scrollingElement ?? document.documentElement;
    if (de.scrollWidth > vw + 1) faults.push(`the page scrolls sideways: ${de.scrollWidth} > ${vw}`);
    const label = (e) => {
      const n = e.closest("[data-name]")?.dataset.name ?? (e.id || e.className);
      return `${n} "${(e.textContent ?? "").trim().slice(0, 24)}"`;
    };
    const open = [...document.querySelectorAll("dialog[open]")];
    const top = open.find((d) => d.matches(":modal")) ?? open.filter((d) => d.dataset.place === "window").pop() ?? null;
    const topRect = top?.getBoundingClientRect();
    const cross = (a, b) => Math.min(a.right, b.right) - Math.max(a.left, b.left) > 0.5 &&
      Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > 0.5;
    const reachable = (e) => {
      if (!e.checkVisibility({ visibilityProperty: true, opacityProperty: true })) return false;
      if (!top) return true;
      if (top.contains(e)) return true;
      if (top.matches(":modal")) return false;
      return !cross(e.getBoundingClientRect(), topRect);
    };
    // A box that scrolls on its own (a panel's body, a wide table) shows only a part of what it holds.
    const clipOf = (e) => {
      let box = { left: -1e9, top: -1e9, right: 1e9, bottom: 1e9 };
      let sideways = false;
      for (let p = e.parentElement; p; p = p.parentElement) {
        const s = getComputedStyle(p);
        if (s.overflowX !== "visible" || s.overflowY !== "visible") {
          const q = p.getBoundingClientRect();
          box = { left: Math.max(box.left, q.left), top: Math.max(box.top, q.top), right: Math.min(box.right, q.right), bottom: Math.min(box.bottom, q.bottom) };
          if ((s.overflowX === "auto" || s.overflowX === "scroll") && p.scrollWidth > p.clientWidth) sideways = true;
        }
      }
      return { box, sideways };
    };
    const shownPart = (e) => {
      const r = e.getBoundingClientRect();
      const { box } = clipOf(e);
      return { left: Math.max(r.left, box.left), top: Math.max(r.top, box.top), right: Math.min(r.right, box.right), bottom: Math.min(r.bottom, box.bottom) };
    };
    const controls = [...document.querySelectorAll("button, select, input, a[href], label.toggle")]
      .filter((e) => !(e.type === "checkbox" && e.closest("label.toggle")) && !(e.type === "file"))
      .filter(reachable);
    const texts = [...document.querySelectorAll(".lbl, .panel-title, output")]
      .filter((e) => (e.textContent ?? "").trim() !== "" && !e.closest("button, label.toggle, label.slider"))
      .filter(reachable);
    for (const e of controls) {
      const r = e.getBoundingClientRect();
      if (r.width < 43.5 || r.height < 43.5) faults.push(`small control ${label(e)} ${r.width.toFixed(0)}x${r.height.toFixed(0)}`);
    }
    for (const e of [...controls, ...texts]) {
      const r = e.getBoundingClientRect();
      if ((r.left < -0.5 || r.right > vw + 0.5) && !clipOf(e).sideways) {
        faults.push(`off the screen's side: ${label(e)} [${r.left.toFixed(0)}, ${r.right.toFixed(0)}] of ${vw}`);
      }
      const s = getComputedStyle(e);
      if (e.tagName !== "SELECT" && e.tagName !== "INPUT" && s.display !== "inline") {
        if (e.scrollWidth > e.clientWidth + 1) faults.push(`text wider than its box: ${label(e)} ${e.scrollWidth} > ${e.clientWidth}`);
        if (e.scrollHeight > e.clientHeight + 1 && s.overflowY !== "visible") faults.push(`text taller than its box: ${label(e)}`);
      }
    }
    const all = [...controls, ...texts].map((e) => ({ e, r: shownPart(e) })).filter((x) => x.r.right > x.r.left && x.r.bottom > x.r.top);
    for (let i = 0; i < all.length; i++) {
      for (let j = i + 1; j < all.length; j++) {
        const a = all[i], b = all[j];
        if (a.e.contains(b.e) || b.e.contains(a.e)) continue;
        if (cross(a.r, b.r)) faults.push(`overlap: ${label(a.e)} and ${label(b.e)}`);
      }
    }
    return faults;
  });
}

// Waits until an async check in the page holds (waitForFunction takes a
// returned promise for a true value, so async checks are polled here).
export async function until(page, fn, arg, what = "the condition", ms = 20000) {
  const end = Date.now() + ms;
  for (;;) {
    if (await page.evaluate(fn, arg)) return;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((ok) => setTimeout(ok, 100));
  }
}

// Words broken inside at the edge of their box, read from the line boxes of
// each word in the topmost panel (or the screen beneath when none is open):
// a word whose letters lie on two lines. A compound breaking after its
// hyphen ("Al-|sat") is a line break a reader expects; a number or date
// breaking at one ("2027-|01-04") is not.
export async function brokenWords(page) {
  return page.evaluate(() => {
    const faults = [];
    const open = [...document.querySelectorAll("dialog[open]")];
    const top = open.find((d) => d.matches(":modal")) ?? open.filter((d) => d.dataset.place === "window").pop() ?? null;
    const root = top ?? document.body;
    const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
    const range = document.createRange();
    const lineOf = (n, i) => {
      range.setStart(n, i);
      range.setEnd(n, i + 1);
      const r = [...range.getClientRects()].find((q) => q.width > 0.1 || q.height > 0.1);
      return r ? r.top + r.height / 2 : null;
    };
    for (let n = walker.nextNode(); n; n = walker.nextNode()) {
      const el = n.parentElement;
      if (!el || el.closest("svg, script, style")) continue;
      if (top === null && el.closest("dialog")) continue;
      if (!el.checkVisibility({ visibilityProperty: true, opacityProperty: true })) continue;
      const half = parseFloat(getComputedStyle(el).fontSize) * 0.5;
      const words = /\S{2,}/g;
      for (let m = words.exec(n.data); m; m = words.exec(n.data)) {
        range.setStart(n, m.index);
        range.setEnd(n, m.index + m[0].length);
        const rects = [...range.getClientRects()].filter((r) => r.width > 0.1);
        if (rects.length < 2) continue;
        const first = lineOf(n, m.index);
        if (first === null) continue;
        for (let i = 1; i < m[0].length; i++) {
          const at = lineOf(n, m.index + i);
          if (at === null || Math.abs(at - first) < half) continue;
          const before = m[0].slice(0, i);
          const compound = /\p{L}-$/u.test(before);
          if (!compound) {
            const name = el.closest("[data-name]")?.dataset.name ?? el.className;
            faults.push(`${name}: "${before}|${m[0].slice(i)}"`);
          }
          break;
        }
      }
    }
    return faults;
  });
}
