// The DOM renderer against small widget trees: elements keyed by widget id
// and updated in place, panel stacking in dialogs, tables, controls, chart.
import assert from "node:assert/strict";
import { copyFile, mkdir, writeFile } from "node:fs/promises";
import { join } from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";
import { artifact, launch, serve, watchedPage, ROOT } from "../lib.mjs";
import { bundle, OUT } from "./bundle.mjs";

const L = (id, name, text, extra = {}) => ({ id, kind: "label", name, shown: true, text, ...extra });
const B = (id, name, text, extra = {}) => ({ id, kind: "button", name, shown: true, text, ...extra });
const N = (id, name, children, extra = {}) => ({ id, kind: "node", name, shown: true, ...extra, children });
const P = (id, name, role, children, extra = {}) => ({ id, kind: "panel", name, role, shown: true, ...extra, children });
const row = (id, a, b) => N(id, `r${id}`, [L(id + 1, "asset", a), L(id + 2, "quant", b, { same_line: true })], { role: "row", row: true });
const history = Array.from({ length: 25 }, (_, i) => 1000 + i * 10);

const tree = N(1, "root", [
  N(2, "top_bar", [L(3, "gold", "30,000"), L(4, "date", "January/2018", { same_line: true })], { role: "topbar" }),
  N(5, "main_menu", [B(6, "next", "Next month", { role: "primary" }), B(7, "bank_btn", "Bank")], { role: "menu" }),
  N(8, "windows", [
    P(10, "bank", "window", [
      L(11, "bank_title", "Bank", { role: "heading", heading: true }),
      { id: 12, kind: "slider", name: "amount", shown: true, min: 0, max: 100, value: 5, whole: true },
      { id: 13, kind: "toggle", name: "tog", shown: true, on: false, text: "Tablet" },
      { id: 14, kind: "dropdown", name: "dd", shown: true, options: ["one", "two", "three"], value: 1 },
      { id: 15, kind: "fillbar", name: "health", shown: true, fill: 0.2, low: true },
      N(16, "stars", [{ id: 17, kind: "image", name: "star", shown: true, icon: "star" },
                      { id: 18, kind: "image", name: "star", shown: true, icon: "star" }], { role: "stars", row: true }),
      { id: 19, kind: "chart", name: "chart", shown: true, height: 180, categories: { BTC: history }, series: history,
        x: history.map((_, i) => i) },
      N(20, "pos_header", [L(21, "pos_asset", "Asset"), L(22, "pos_quantity", "Quantity", { same_line: true })], { role: "row", row: true, header: true }),
      N(23, "positions", [row(24, "BTC", "3"), row(27, "Gold", "1")], { role: "list" }),
      B(30, "bank_close", "Close", { role: "close", last: true }),
    ]),
    P(40, "person", "window", [L(41, "person_text", "Person")]),
  ]),
  N(50, "messages", [
    P(51, "msg", "message", [L(52, "msg_text", "Not enough cash"), B(53, "msg_ok", "OK", { role: "close", last: true })]),
    P(54, "end", "end", [L(55, "end_text", "The game is over"), B(56, "end_menu", "Menu")]),
    P(57, "hidden_msg", "message", [L(58, "t", "later")], { shown: false }),
  ], { role: "messages" }),
]);

const panel = (place, title, close, extra = {}) => ({ place, title, title_label: null, close, escape: true, ...extra });
const pres = {
  stack: [40, 10, 51, 54], active: 54, modal: true, primary: null,
  panels: {
    40: panel("window", "Person", null),
    10: panel("window", "Bank", 30, { title_label: 11 }),
    51: panel("modal", "", 53),
    54: panel("modal", "", null, { escape: false }),
  },
};

let browser, server, page;

before(async () => {
  const src = fileURLToPath(new URL("./render_entry.mjs", import.meta.url));
  await bundle(src, "render_entry.js");
  await mkdir(OUT, { recursive: true });
  await copyFile(join(ROOT, "frontends/web/style.css"), join(OUT, "style.css"));
  await writeFile(join(OUT, "render.html"),
    '<!doctype html><meta charset=utf-8><link rel=icon href="data:,"><link rel=stylesheet href=style.css><div id=app></div><script type=module src=render_entry.js></script>');
  server = await serve(OUT);
  browser = await launch();
  const ctx = await browser.newContext({ viewport: { width: 360, height: 640 } });
  page = await watchedPage(ctx);
  await page.goto(server.url + "render.html");
  await page.waitForFunction(() => window.renderer !== undefined);
  await page.evaluate(([t, p]) => {
    window.renderer.reset(t);
    window.renderer.present(p);
  }, [tree, pres]);
});

after(async () => {
  await browser?.close();
  await server?.close();
});

const openState = () => page.evaluate(() => {
  const out = {};
  for (const id of [10, 40, 51, 54]) {
    const d = window.renderer.dialogOf(id);
    out[id] = d ? (d.open ? (d.matches(":modal") ? "modal" : "open") : "closed") : "none";
  }
  const a = document.activeElement;
  out.focus = a && a.closest("[data-id]") ? a.closest("[data-id]").dataset.id : a ? a.tagName : null;
  return out;
});

test("only the topmost window and the topmost modal panel are open; the modal has focus", async () => {
  assert.deepEqual(await openState(), { 10: "open", 40: "closed", 51: "closed", 54: "modal", focus: "56" });
  await page.screenshot({ path: artifact("renderer-fixture-modal.png") });
  // The end panel goes: the message under it comes up, its close control focused.
  await page.evaluate((p) => window.renderer.present(p), { ...pres, stack: [40, 10, 51], active: 51 });
  assert.deepEqual(await openState(), { 10: "open", 40: "closed", 51: "modal", 54: "closed", focus: "53" });
  await page.evaluate((p) => window.renderer.present(p), { ...pres, stack: [40, 10], active: 10, modal: false });
  const s = await openState();
  assert.equal(s[10], "open");
  assert.equal(s[51], "closed");
  // The window's title comes from the policy and its heading is not drawn twice.
  const head = await page.evaluate(() => ({
    title: window.renderer.dialogOf(10).querySelector(".panel-title").textContent,
    headingShown: window.renderer.element(11).checkVisibility(),
  }));
  assert.deepEqual(head, { title: "Bank", headingShown: false });
  await page.screenshot({ path: artifact("renderer-fixture-window.png") });
  page.check();
});

test("the browser's own Escape never closes a panel: the game decides", async () => {
  await page.evaluate((p) => window.renderer.present(p), pres);
  for (let i = 0; i < 3; i++) await page.keyboard.press("Escape");
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
  const s = await openState();
  assert.equal(s[54], "modal");
  assert.equal(s[10], "open");
  await page.evaluate((p) => window.renderer.present(p), { ...pres, stack: [40, 10], active: 10, modal: false });
  page.check();
});

test("a change updates only the widget it names, in its own element", async () => {
  const result = await page.evaluate(() => {
    const r = window.renderer;
    const before = r.element(3);
    before.marker = "same";
    const touched = new Set();
    const mo = new MutationObserver((ms) => {
      for (const m of ms) touched.add((m.target.nodeType === 1 ? m.target : m.target.parentElement).closest("[data-id]").dataset.id);
    });
    mo.observe(document.body, { subtree: true, childList: true, attributes: true, characterData: true });
    r.apply({ reset: false, nodes: [{ id: 3, kind: "label", name: "gold", shown: true, text: "31,500", color: "red" }] });
    const recs = mo.takeRecords();
    for (const m of recs) touched.add((m.target.nodeType === 1 ? m.target : m.target.parentElement).closest("[data-id]").dataset.id);
    mo.disconnect();
    const after = r.element(3);
    return { same: after.marker, text: after.textContent, red: after.classList.contains("red"), touched: [...touched] };
  });
  assert.deepEqual(result, { same: "same", text: "31,500", red: true, touched: ["3"] });
  page.check();
});

test("lists are tables under their header row; a new set of rows keeps the header", async () => {
  const shape = () => page.evaluate(() => {
    const t = window.renderer.element(23);
    return {
      tag: t.tagName,
      head: [...t.querySelectorAll("thead th")].map((c) => c.textContent),
      rows: [...t.querySelectorAll("tbody tr")].map((r) => [...r.cells].map((c) => c.textContent)),
      headerKept: window.renderer.element(20) === window.headerRow,
    };
  });
  await page.evaluate(() => { window.headerRow = window.renderer.element(20); });
  assert.deepEqual(await shape(), { tag: "TABLE", head: ["Asset", "Quantity"], rows: [["BTC", "3"], ["Gold", "1"]], headerKept: true });
  await page.evaluate((list) => window.renderer.apply({ reset: false, nodes: [list] }),
    N(23, "positions", [row(60, "BTC", "4"), row(63, "oil", "12"), row(66, "it", "7")], { role: "list" }));
  assert.deepEqual(await shape(), {
    tag: "TABLE", head: ["Asset", "Quantity"], rows: [["BTC", "4"], ["oil", "12"], ["it", "7"]], headerKept: true,
  });
  // The old rows are gone from the index; a change to a new row lands.
  await page.evaluate(() => window.renderer.apply({ reset: false, nodes: [{ id: 65, kind: "label", name: "quant", shown: true, text: "13" }] }));
  const cell = await page.evaluate(() => [window.renderer.element(25) === undefined, window.renderer.element(65).textContent]);
  assert.deepEqual(cell, [true, "13"]);
  page.check();
});

test("controls send the player's input by widget id", async () => {
  await page.evaluate(() => { window.calls = []; });
  const amount = await page.locator('[data-id="12"] output').textContent();
  assert.equal(amount, "5");
  await page.evaluate(() => {
    const i = window.renderer.element(12).querySelector("input");
    i.value = "7";
    i.dispatchEvent(new Event("input", { bubbles: true }));
  });
  await page.locator('[data-id="13"] input').check();
  await page.locator('[data-id="14"]').selectOption({ index: 2 });
  await page.evaluate(() => window.renderer.dialogOf(10).querySelector(".panel-x").click());
  const calls = await page.evaluate(() => window.calls);
  assert.deepEqual(calls, [["slide", 12, 7], ["toggle", 13, true], ["choose", 14, 2], ["close", 10]]);
  // A slider's new limits and value from the game.
  await page.evaluate(() => window.renderer.apply({ reset: false, nodes: [
    { id: 12, kind: "slider", name: "amount", shown: true, min: 0, max: 4, value: 4, whole: true }] }));
  const slider = await page.evaluate(() => {
    const i = window.renderer.element(12).querySelector("input");
    return [i.max, i.value, window.renderer.element(12).querySelector("output").textContent];
  });
  assert.deepEqual(slider, ["4", "4", "4"]);
  page.check();
});

test("fill bars, stars and the price chart", async () => {
  const got = await page.evaluate(() => {
    const r = window.renderer;
    const chart = r.element(19);
    return {
      fill: r.element(15).getAttribute("aria-valuetext"),
      low: r.element(15).classList.contains("low"),
      star: r.element(17).querySelector("svg polygon") !== null,
      months: [...chart.querySelectorAll(".c-month")].map((t) => t.textContent),
      last: chart.querySelector(".c-last-price").textContent,
      prices: chart.querySelectorAll(".c-price").length,
      points: chart.querySelector(".c-line").getAttribute("points").split(" ").length,
    };
  });
  assert.deepEqual(got, { fill: "20%", low: true, star: true, months: ["-24", "-18", "-12", "-6", "0"], last: "1,240",
    prices: got.prices, points: 25 });
  assert.ok(got.prices >= 3);
  page.check();
});

test("the game's own amount, the chosen tab, hollow stars, number columns and the dim", async () => {
  const got = await page.evaluate((p) => {
    const r = window.renderer;
    r.apply({ reset: false, nodes: [
      { id: 12, kind: "slider", name: "amount", shown: true, min: 0, max: 100000, value: 30000, whole: true,
        value_text: "30,000" },
      { id: 7, kind: "button", name: "bank_btn", shown: true, text: "Bank", selected: true },
      { id: 18, kind: "image", name: "star", shown: true, icon: "star_empty" },
    ] });
    r.present(p);
    const cells = [...r.element(23).querySelectorAll("tbody tr")][0].cells;
    return {
      amount: r.element(12).querySelector("output").textContent,
      pressed: r.element(7).getAttribute("aria-pressed"),
      hollow: r.element(18).querySelector("polygon.i-star-empty") !== null,
      named: r.element(18).textContent.includes("star_empty"),
      align: [...cells].map((c) => c.classList.contains("num")),
      dimmed: document.body.classList.contains("dimmed"),
    };
  }, { ...pres, stack: [10], active: 10, modal: false, dim: 10, numbers: { 23: [false, true] },
       panels: { 10: pres.panels[10] } });
  assert.deepEqual(got, { amount: "30,000", pressed: "true", hollow: true, named: false, align: [false, true],
    dimmed: true });
  page.check();
});

test("a rebuilt container gives its floating panel's dialog the new element", async () => {
  const got = await page.evaluate(([p, msgs]) => {
    const r = window.renderer;
    r.present(p);
    r.apply({ reset: false, nodes: [msgs] });
    r.present(p);
    const d = r.dialogOf(51);
    return { inDialog: d.contains(r.element(51)), text: r.element(52).textContent, modal: d.matches(":modal"),
      inline: r.element(50).querySelectorAll("[data-name]").length };
  }, [{ ...pres, stack: [51], active: 51 }, N(50, "messages", [
    P(51, "msg", "message", [L(52, "msg_text", "Not enough cash, again"), B(53, "msg_ok", "OK", { role: "close", last: true })]),
  ], { role: "messages" })]);
  assert.deepEqual(got, { inDialog: true, text: "Not enough cash, again", modal: true, inline: 0 });
  page.check();
});

test("on a phone screen every shown control is at least 44 by 44", async () => {
  await page.evaluate((p) => window.renderer.present(p), { ...pres, stack: [10], active: 10, modal: false });
  const small = await page.evaluate(() => [...document.querySelectorAll("button, select, input, .toggle")]
    .filter((e) => e.checkVisibility() && !(e.matches("input[type=checkbox]")))
    .map((e) => ({ id: e.closest("[data-id]")?.dataset.id ?? e.className, r: e.getBoundingClientRect() }))
    .filter((x) => x.r.width < 44 || x.r.height < 44)
    .map((x) => `${x.id} ${x.r.width}x${x.r.height}`));
  assert.deepEqual(small, []);
  await page.screenshot({ path: artifact("renderer-fixture-phone.png"), fullPage: true });
  page.check();
});
