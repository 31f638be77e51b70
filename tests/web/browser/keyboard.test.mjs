// The game by keyboard alone, read as a screen reader gets it: the
// accessibility tree of Chromium (names, roles, what is out of reach), the
// focus after each step and the live region's words, in English and German,
// on a phone held both ways at device scale 2.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, test } from "node:test";
import AxeBuilder from "@axe-core/playwright";
import { ROOT } from "../lib.mjs";
import { ready, record, startSite } from "./game_lib.mjs";

let site;
before(async () => { site = await startSite(); });
after(async () => { await site?.close(); });

// The texts of a language file, by key, as the game shows them.
function langTexts(code) {
  const src = readFileSync(join(ROOT, "Lang", code), "utf8");
  const out = new Map();
  const decode = (t) => t.replace(/&#10;/g, "\n").replace(/&quot;/g, '"').replace(/&apos;/g, "'")
    .replace(/&lt;/g, "<").replace(/&gt;/g, ">").replace(/&amp;/g, "&");
  for (const m of src.matchAll(/<([A-Za-z0-9_]+)\s+name="([^"]*)"\s*\/>/g)) out.set(m[1], decode(m[2]));
  return out;
}

async function open(viewport, seed = 5) {
  const context = await site.browser.newContext({ viewport, deviceScaleFactor: 2 });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(e.message));
  page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
  page.check = () => assert.deepEqual(errors, []);
  await page.goto(`${site.server.url}?seed=${seed}`);
  await ready(page);
  const cdp = await context.newCDPSession(page);
  return { context, page, cdp };
}

// What has the focus: its role and accessible name as Chromium tells them,
// and the widget it belongs to.
async function focused(page, cdp) {
  const { nodes } = await cdp.send("Accessibility.getPartialAXTree", {
    backendNodeId: await focusedBackendId(page, cdp), fetchRelatives: false,
  }).catch(() => ({ nodes: [] }));
  const n = nodes.find((x) => !x.ignored) ?? nodes[0];
  const widget = await page.evaluate(() => {
    const a = document.activeElement;
    return a === document.body || a === null ? "BODY" : (a.closest("[data-name]")?.dataset.name ?? a.className);
  });
  return { role: n?.role?.value ?? "", name: n?.name?.value ?? "", widget };
}

async function focusedBackendId(page, cdp) {
  const { result } = await cdp.send("Runtime.evaluate", { expression: "document.activeElement" });
  const { node } = await cdp.send("DOM.describeNode", { objectId: result.objectId });
  return node.backendNodeId;
}

// The parts of the page a screen reader can reach: role and name of every
// node Chromium keeps in its tree (an inert background is left out).
async function reachable(cdp) {
  const { nodes } = await cdp.send("Accessibility.getFullAXTree");
  return nodes.filter((n) => !n.ignored && n.role?.value && n.role.value !== "none" && n.role.value !== "generic")
    .map((n) => ({ role: n.role.value, name: n.name?.value ?? "",
      modal: (n.properties ?? []).some((p) => p.name === "modal" && p.value?.value === true) }));
}

// Tab (or Shift+Tab) until the focus is on a control of `role` named `name` (or matching it).
async function tabTo(page, cdp, name, { back = false, most = 60, role = "button" } = {}) {
  const hit = (f) => f.role === role && (name instanceof RegExp ? name.test(f.name) : f.name === name);
  for (let i = 0; i < most; i++) {
    const f = await focused(page, cdp);
    if (hit(f) && f.widget !== "BODY") return f;
    await page.keyboard.press(back ? "Shift+Tab" : "Tab");
  }
  const f = await focused(page, cdp);
  assert.fail(`no control named ${name} reached by Tab (at ${f.role} "${f.name}" of ${f.widget})`);
}

async function key(page, k) {
  await page.keyboard.press(k);
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
}

// A language file's text with its marks filled in ({0} or {name}); a mark
// not given stays as it is.
function fill(text, marks) {
  return text.replace(/\{([a-z0-9]+)\}/g, (m, k) => (k in marks ? marks[k] : m));
}

const escapeRe = (t) => t.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");

// What the live region last said, once it is heard: it must be in reach of
// assistive technology (not in an inert part of the page).
async function told(page, cdp) {
  await page.waitForTimeout(80);
  const text = await page.evaluate(() => document.getElementById("live")?.textContent ?? "");
  const parts = await reachable(cdp);
  assert.ok(parts.some((n) => n.role === "status"), "the live region is in reach");
  return text;
}

const dialogs = async (cdp) => (await reachable(cdp)).filter((n) => n.role === "dialog").map((n) => n.name);

for (const [code, chooser] of [["EN", "English"], ["DE", "Deutsch"]]) {
  for (const [shape, viewport] of [["portrait", { width: 390, height: 844 }], ["landscape", { width: 640, height: 360 }]]) {
    test(`a month, a purchase, a loan and a spending change by keyboard alone (${code}, ${shape})`, async () => {
      const T = langTexts(code);
      const { context, page, cdp } = await open(viewport);

      // The language chooser is the first thing up; choosing one leaves the
      // focus on New game, not on the page.
      // (before a language is chosen, in English)
      assert.deepEqual(await dialogs(cdp), ["Language"]);
      await tabTo(page, cdp, chooser);
      await key(page, "Enter");
      await page.waitForFunction((t) => document.querySelector('[data-name="new_game_btn"]')?.textContent === t, T.get("NewGame"));
      let f = await focused(page, cdp);
      assert.equal(f.widget, "new_game_btn");
      assert.equal(f.name, T.get("NewGame"));

      // New game, Easy: the start help is a named dialog; OK leaves the focus on Next month.
      await key(page, "Enter");
      assert.deepEqual(await dialogs(cdp), [T.get("difficulty_header")]);
      await tabTo(page, cdp, new RegExp(`^${T.get("easy_text")}`));
      await key(page, "Enter");
      assert.deepEqual(await dialogs(cdp), [T.get("ne_a11y_dialog_help")]);
      f = await focused(page, cdp);
      assert.equal(f.widget, "start_help_close");
      await key(page, "Enter");
      f = await focused(page, cdp);
      assert.equal(f.name, T.get("name_next_move"));

      // Enter on Next month plays the month; its summary comes up named, and
      // Escape gives the focus back to Next month.
      const date0 = await page.locator('[data-name="date"]').textContent();
      await key(page, "Enter");
      assert.notEqual(await page.locator('[data-name="date"]').textContent(), date0, "a month was played");
      assert.deepEqual(await dialogs(cdp), [T.get("sum_header")]);
      // The month in one line, heard beside the summary, which is a table.
      assert.match(await told(page, cdp), new RegExp(`2018.*${escapeRe(T.get("ne_a11y_health"))}`, "i"));
      const parts = await reachable(cdp);
      assert.ok(parts.some((n) => n.role === "table"), "the summary is a table");
      assert.ok(parts.some((n) => n.role === "rowheader" && n.name === T.get("sum_balance")), "its rows are headed by their captions");
      await key(page, "Escape");
      assert.equal((await focused(page, cdp)).name, T.get("name_next_move"));
      const date1 = await page.locator('[data-name="date"]').textContent();

      // Enter on Goods opens Goods and plays no month; the window is modal
      // for assistive technology and keeps the keyboard; Escape goes back to Goods.
      await tabTo(page, cdp, T.get("name_goods"), { back: true });
      await key(page, "Enter");
      assert.equal(await page.locator('[data-name="date"]').textContent(), date1, "Enter on Goods played no month");
      assert.deepEqual(await dialogs(cdp), [T.get("name_goods")]);
      assert.deepEqual((await reachable(cdp)).filter((n) => n.role === "dialog").map((n) => n.modal), [true]);
      for (let i = 0; i < 12; i++) {
        await page.keyboard.press("Tab");
        assert.ok(await page.evaluate(() => document.activeElement?.closest("dialog[open]") !== null), "Tab stays in the window");
      }
      await key(page, "Escape");
      f = await focused(page, cdp);
      assert.equal(f.widget, "name_goods_btn_node");

      // A purchase: BTC, Buy, an amount typed, Enter on Buy buys (no month).
      await tabTo(page, cdp, T.get("name_btc"), { back: true });
      await key(page, "Enter");
      await tabTo(page, cdp, T.get("buy_btn_txt"));
      await key(page, "Enter");
      assert.deepEqual(await dialogs(cdp), [T.get("buy_btn_txt")]);
      // Buying nothing says so.
      await tabTo(page, cdp, T.get("buy_btn_txt"));
      await key(page, "Enter");
      assert.equal(await told(page, cdp), T.get("ne_a11y_buy_nothing"));
      // The quantity is named for what it is, its amount told apart.
      await tabTo(page, cdp, T.get("ne_a11y_quantity"), { role: "slider", back: true });
      const amount = page.locator('[data-name="Buy_Slider"] input[type=number]');
      for (let i = 0; i < 8 && !(await amount.evaluate((e) => e === document.activeElement)); i++) await page.keyboard.press("Tab");
      await page.keyboard.type("2");
      await tabTo(page, cdp, T.get("buy_btn_txt"));
      await key(page, "Enter");
      assert.equal(await page.locator('[data-name="date"]').textContent(), date1, "Enter on Buy played no month");
      const receipt = await page.locator('[data-name="buy_answer"]').textContent();
      assert.ok(receipt.startsWith(T.get("ne_bought").split("{")[0]), `Enter on Buy bought: ${receipt}`);
      assert.equal(await told(page, cdp), receipt, "the receipt is heard");
      f = await focused(page, cdp);
      assert.equal(f.widget, "Buy_button_btn_node", "the focus stays on Buy");
      await key(page, "Escape");
      await key(page, "Escape");
      f = await focused(page, cdp);
      assert.notEqual(f.widget, "BODY", "closing the panels leaves the focus on a control");

      // A loan: Bank, its rating in words, Take a loan, the amount by the
      // arrow keys in steps that suit it, Take; the answer is heard.
      await tabTo(page, cdp, T.get("Banking"), { back: true });
      await key(page, "Enter");
      let inBank = await reachable(cdp);
      assert.ok(inBank.some((n) => n.role === "image" && n.name === fill(T.get("ne_a11y_rating"), { level: "1", top: "5" })),
        "the credit rating is told in words");
      assert.ok(inBank.some((n) => n.role === "button" && n.name === fill(T.get("ne_a11y_help_of"), { 0: T.get("Banking") })),
        "the help control says whose help it is");
      await tabTo(page, cdp, T.get("Take_loan"));
      await key(page, "Enter");
      f = await tabTo(page, cdp, T.get("ne_a11y_loan_amount"), { role: "slider" });
      await key(page, "ArrowUp");
      const loan = page.locator('[data-name="Take_slider"] input[type=range]');
      assert.equal(await loan.inputValue(), "500", "one key press moves the loan by 500");
      assert.equal((await focused(page, cdp)).name, T.get("ne_a11y_loan_amount"), "the name does not carry the amount");
      await tabTo(page, cdp, T.get("take_btn"));
      await key(page, "Enter");
      const loanSaid = await told(page, cdp);
      assert.ok(loanSaid.length > 0 && (await dialogs(cdp)).includes(T.get("ne_a11y_dialog_message")), loanSaid);
      await key(page, "Enter");
      assert.notEqual((await focused(page, cdp)).widget, "BODY");
      await key(page, "Escape");
      assert.equal((await focused(page, cdp)).widget, "bank_btn");

      // A spending change: Person, Raise spending on food; heard, and the bars named.
      await tabTo(page, cdp, T.get("name_person"));
      await key(page, "Enter");
      const inPerson = await reachable(cdp);
      for (const bar of ["ne_a11y_health", "ne_a11y_happiness"]) {
        assert.ok(inPerson.some((n) => n.role === "progressbar" && n.name === T.get(bar)), `${bar} names its bar`);
      }
      await tabTo(page, cdp, fill(T.get("ne_a11y_spend_up"), { 0: T.get("Food") }));
      await key(page, "Enter");
      assert.ok((await told(page, cdp)).startsWith(T.get("Food")), "the change is heard");
      assert.equal((await focused(page, cdp)).name, fill(T.get("ne_a11y_spend_up"), { 0: T.get("Food") }), "the focus stays on the arrow");
      await key(page, "Escape");

      const scan = await new AxeBuilder({ page }).withTags(["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "best-practice"]).analyze();
      const serious = scan.violations.filter((v) => v.impact === "serious" || v.impact === "critical" || v.id === "page-has-heading-one");
      assert.deepEqual(serious.map((v) => `${v.id}: ${v.nodes.slice(0, 2).map((n) => n.target.join(" ")).join(", ")}`), []);
      assert.ok(await record(page));
      page.check();
      await context.close();
    });
  }
}

// Nothing only for the eye: the news as a list, Your life's chart as a table
// of every line with real month names, the bars in forced colours; and the
// focus kept on a control after opening a business and after Menu.
test("the news, Your life's chart and the bars reach those who do not see them", async () => {
  const T = langTexts("EN");
  const { context, page, cdp } = await open({ width: 390, height: 844 }, 11);  // a market with news by April
  const click = (name) => page.locator(`button[data-name="${name}"]`).filter({ visible: true }).first().click();
  await click("eng_lang_btn");
  await click("new_game_btn");
  await click("easy_btn");
  await key(page, "Escape");
  for (let i = 0; i < 3; i++) {
    await click("name_next_move_btn_node");
    await key(page, "Escape");
    await key(page, "Escape");
  }

  await click("news_btn");
  const news = await reachable(cdp);
  assert.ok(news.some((n) => n.role === "list") && news.filter((n) => n.role === "listitem").length > 0, "the news lines are a list");
  await key(page, "Escape");

  await click("life_btn");
  const table = page.locator('[data-name="life_chart"] table.chart-table, dialog[open] table.chart-table').first();
  const heads = await table.locator("thead th").allTextContents();
  assert.deepEqual(heads, [T.get("ne_month"), T.get("ne_life_worth"), T.get("ne_life_cash"), T.get("ne_life_debt"),
    T.get("ne_life_deposit"), T.get("ne_a11y_events")], "every line has its column, and the events theirs");
  const months = await table.locator("tbody th").allTextContents();
  assert.deepEqual(months, ["January 2018", "February 2018", "March 2018", "April 2018"], "months by their names");
  // The lines are told apart by their dashes as well as their colours.
  const dashes = await page.locator("dialog[open] svg polyline.c-line").evaluateAll((ls) => ls.map((l) => getComputedStyle(l).strokeDasharray));
  assert.equal(new Set(dashes).size, dashes.length, `each line dashed its own way: ${dashes.join(" | ")}`);
  await key(page, "Escape");

  // Forced colours: the bar keeps a frame and a fill of its own.
  await page.emulateMedia({ forcedColors: "active" });
  await click("person_btn");
  const bar = await page.locator('[data-name="health_bar"]').evaluate((e) => {
    const f = e.querySelector(".fill");
    return { border: getComputedStyle(e).borderTopWidth, track: getComputedStyle(e).backgroundColor,
      fill: getComputedStyle(f).backgroundColor, width: f.getBoundingClientRect().width };
  });
  assert.equal(bar.border, "1px");
  assert.notEqual(bar.fill, bar.track);
  assert.ok(bar.width > 0);
  await page.emulateMedia({ forcedColors: "none" });
  await key(page, "Escape");

  // Opening a business leaves the focus on a control; so does Menu, on the title's New game.
  await click("business_btn");
  await click("open_business_btn");
  assert.notEqual((await focused(page, cdp)).widget, "BODY", "after opening a business");
  for (let i = 0; i < 4 && (await page.locator("dialog[open]").count()) > 0; i++) await key(page, "Escape");
  await page.evaluate(() => document.activeElement?.blur());
  await click("name_menu_btn_node");
  for (let i = 0; i < 3 && !(await page.locator('[data-name="new_game_btn"]').isVisible()); i++) {
    await click("leave_month_go");
  }
  await page.waitForSelector('[data-name="new_game_btn"]');
  assert.equal((await focused(page, cdp)).widget, "new_game_btn", "after Menu, on New game");
  page.check();
  await context.close();
});
