// A whole visit in English: a new game, a purchase through the buy panel,
// months by the button and by Enter, every main panel, then a reload and
// Continue, which brings the same game back.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { artifact } from "../lib.mjs";
import {
  DESKTOP, key, onGameScreen, openGame, openPanels, press, ready, record, shown, slide, smallControls, startSite, text,
  topModal,
} from "./game_lib.mjs";

let site;
before(async () => { site = await startSite(); });
after(async () => { await site?.close(); });

const MAIN_PANELS = ["name_btc_btn_node", "name_goods_btn_node", "name_stocks_btn_node", "news_btn", "bank_btn",
  "business_btn", "person_btn", "assets_btn"];

async function topWindow(page) {
  const open = await openPanels(page);
  return open.filter((p) => p.place === "window").map((p) => p.name).pop() ?? null;
}

for (const [label, viewport] of [["phone", undefined], ["desktop", DESKTOP]]) {
  test(`a new game, a purchase, months, every panel, reload and continue (${label})`, async () => {
    const { context, page } = await openGame(site, { viewport, seed: 21 });
    const small = [];
    const shot = async (name) => {
      await page.screenshot({ path: artifact(`${label}-${name}.png`) });
      for (const c of await smallControls(page)) small.push(`${name}: ${c}`);
    };

    // First visit: the language chooser is up.
    assert.equal(await topWindow(page), "Select_lang");
    await shot("title-language");
    await press(page, "eng_lang_btn");
    assert.equal(await text(page, "new_game_btn"), "New game");
    await shot("title");
    for (const [opener, panel] of [["options_btn", "options_panel"], ["credits_btn", "credits_panel"]]) {
      await press(page, opener);
      assert.equal(await topWindow(page), panel);
      await shot(`title-${panel}`);
      await key(page, "Escape");
      assert.equal(await topWindow(page), null);
    }

    await press(page, "new_game_btn");
    assert.equal(await topWindow(page), "difficulty_panel");
    await shot("title-difficulty");
    await press(page, "easy_btn");
    assert.ok(await onGameScreen(page));
    assert.equal(await topModal(page), "start_help");
    await shot("game-start-help");
    await key(page, "Escape");
    assert.equal(await topModal(page), null);

    // A purchase through the buy panel of the btc table.
    const cash0 = await text(page, "gold_disp");
    await press(page, "name_btc_btn_node");
    assert.equal((await page.locator("dialog[open] .chart .c-month").allTextContents()).join(" "), "-24 -18 -12 -6 0");
    await press(page, "Buy_btc_btn_btn_node");
    await slide(page, "Buy_Slider", 1);
    assert.equal(await page.locator('[data-name="Buy_Slider"] output').textContent(), "1");
    await shot("panel-buy");
    await press(page, "Buy_button_btn_node");
    const cash1 = await text(page, "gold_disp");
    assert.notEqual(cash1, cash0, "the purchase took cash");
    await key(page, "Escape");
    await key(page, "Escape");
    assert.equal(await topWindow(page), null);

    // Months: by the button, then by Enter; each ends with the summary.
    const date0 = await text(page, "date");
    await press(page, "name_next_move_btn_node");
    assert.equal(await topModal(page), "summary");
    await shot("game-summary");
    const date1 = await text(page, "date");
    assert.notEqual(date1, date0);
    await key(page, "Enter"); // the summary is up: Enter does not play a month
    assert.equal(await text(page, "date"), date1);
    await key(page, "Escape");
    await key(page, "Enter");
    assert.notEqual(await text(page, "date"), date1);
    await key(page, "Escape");
    assert.equal(await topModal(page), null);

    for (const opener of MAIN_PANELS) {
      await press(page, opener);
      const win = await topWindow(page);
      assert.ok(win, `${opener} opened a window`);
      const title = (await openPanels(page)).find((p) => p.name === win).title;
      assert.ok(title.length > 0, `${win} has a title`);
      await shot(`panel-${win}`);
      if (opener === "assets_btn") {
        const rows = await page.locator('dialog[open] table.list tbody tr').allTextContents();
        assert.ok(rows.some((r) => r.includes("BTC")), `the portfolio lists the coin: ${rows}`);
      }
      await key(page, "Escape");
      assert.equal(await topWindow(page), null, `${win} closed by Escape`);
    }

    const saved = await record(page);
    assert.ok(saved && saved.startsWith('{"gold":'), "a month saved the web record");
    const cash = await text(page, "gold_disp");
    const date = await text(page, "date");

    await page.reload();
    await ready(page);
    assert.equal(await shown(page, "Select_lang"), false, "the language is remembered");
    await press(page, "continue_btn");
    assert.ok(await onGameScreen(page));
    assert.equal(await text(page, "gold_disp"), cash);
    assert.equal(await text(page, "date"), date);
    assert.equal(await record(page), saved);
    assert.deepEqual(small, [], "every control is big enough for a finger");
    page.check();
    await context.close();
  });
}

test("while the player does nothing the page asks for no frames and no timers", async () => {
  const count = () => {
    const w = window;
    w.__asked = 0;
    for (const k of ["requestAnimationFrame", "setTimeout", "setInterval", "requestIdleCallback"]) {
      const f = w[k]?.bind(w);
      if (f) w[k] = (...a) => { w.__asked++; return f(...a); };
    }
  };
  const { context, page } = await openGame(site, { init: { fn: count } });
  await press(page, "eng_lang_btn");
  await press(page, "new_game_btn");
  await press(page, "easy_btn");
  await key(page, "Escape");
  await key(page, "Enter");
  await key(page, "Escape");
  await page.evaluate(() => { window.__asked = 0; });
  await page.waitForTimeout(1500);
  assert.equal(await page.evaluate(() => window.__asked), 0);
  page.check();
  await context.close();
});

test("a module that does not arrive: the page says so in its own words, not the script error's", async () => {
  const context = await site.browser.newContext({ viewport: DESKTOP });
  await context.route("**/nestegg.js", (route) => route.abort());
  const page = await context.newPage();
  await page.goto(site.server.url);
  const note = page.locator("#note");
  await note.waitFor({ state: "visible" });
  const said = await note.textContent();
  assert.match(said, /could not be loaded: its files did not arrive/);
  assert.doesNotMatch(said, /TypeError|Failed to fetch|import/i);
  await context.close();
});

// The start help's shortcuts open the panel its main control opens; the news
// is a window the screen finds by itself, with nothing looked up by name.
test("each shortcut of the start help opens its panel", async () => {
  for (const [shortcut, control] of [["to_news_btn_node", "news_btn"], ["to_assets_btn_node", "assets_btn"], ["to_btc_btn_node", "name_btc_btn_node"]]) {
    const { context, page } = await openGame(site);
    await press(page, "eng_lang_btn");
    await press(page, "new_game_btn");
    await press(page, "easy_btn");
    assert.equal(await topModal(page), "start_help");
    await press(page, shortcut);
    assert.equal(await topModal(page), null, shortcut);
    const opened = await topWindow(page);
    assert.ok(opened, `${shortcut} opened a panel`);
    await key(page, "Escape");
    assert.equal(await topWindow(page), null, shortcut);
    await press(page, control);
    assert.equal(await topWindow(page), opened, `${shortcut} opens what ${control} opens`);
    page.check();
    await context.close();
  }
});
