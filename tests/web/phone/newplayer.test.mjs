// A new player's first minutes, on the three phone sizes and the desktop
// size: a saved game survives a declined New game, a sale asks first, a trade
// is answered, the open chart follows Next month, health and happiness stay
// on the top bar, the positions table fits the smallest phone in every
// language, and every panel opens at its top when the phone is held sideways.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { artifact } from "../lib.mjs";
import {
  LANDSCAPE, LANGUAGES, MAIN_PANELS, PORTRAIT, SMALL, brokenWords, phone, ready, shownByName, startPhoneSite, textOf, topPanel,
} from "./phone_lib.mjs";

const DESKTOP = { viewport: { width: 1280, height: 800 } };
const SIZES = [["390x844", PORTRAIT], ["360x640", SMALL], ["640x360", LANDSCAPE], ["1280x800", DESKTOP]];

let site;
before(async () => { site = await startPhoneSite(); });
after(async () => { await site?.close(); });

async function press(page, name) {
  await shownByName(page, name, "button").click();
}

// Closes the topmost panel as the keyboard does.
const closeTop = (page) => page.keyboard.press("Escape");

async function slide(page, name, value) {
  await shownByName(page, name).locator("input[type=range]").evaluate((input, v) => {
    input.value = String(v);
    input.dispatchEvent(new Event("input", { bubbles: true }));
  }, value);
}

const record = (page) => page.evaluate(() => localStorage.getItem("Save_string"));
const shown = (page, name) => page.locator(`[data-name="${name}"]`).filter({ visible: true }).count().then((n) => n > 0);

// A game on its screen with the welcome text closed; its OK is on the screen
// without scrolling, whatever the size.
async function newGame(page, difficulty = "easy_btn") {
  await press(page, "new_game_btn");
  await press(page, difficulty);
  const ok = await shownByName(page, "start_help_close", "button").boundingBox();
  const vp = page.viewportSize();
  assert.ok(ok && ok.y >= 0 && ok.y + ok.height <= vp.height, "the welcome text's OK is on the screen");
  await press(page, "start_help_close");
}

// Plays a month and closes what it brings up (the summary, news, notices).
async function nextMonth(page) {
  await press(page, "name_next_move_btn_node");
  for (let i = 0; i < 6; i++) {
    const open = await page.evaluate(() => [...document.querySelectorAll("dialog.panel[open]")].some((d) => d.matches(":modal")));
    if (!open) return;
    await page.keyboard.press("Escape");
  }
}

test("a declined New game keeps the saved game; a confirmed one replaces it (390x844)", async () => {
  const { context, page } = await phone(site, PORTRAIT, { language: 0 });
  await newGame(page);
  // Saved as it starts: a reload before the first month keeps it.
  assert.ok((await record(page))?.includes('"mon":0'), "the new game is saved at once");
  for (let m = 0; m < 3; m++) await nextMonth(page);
  const long = await record(page);
  assert.ok(long.includes('"mon":3'), "three months are saved");
  await press(page, "name_menu_btn_node");
  await press(page, "new_game_btn");
  assert.ok(await shown(page, "saves_message"), "New game asks first");
  assert.equal(await shown(page, "difficulty_panel"), false);
  await page.screenshot({ path: artifact("newplayer-390x844-new-game-asks.png") });
  await press(page, "saves_message_close");
  assert.equal(await record(page), long, "declined: the saved game is untouched");
  await press(page, "continue_btn");
  assert.ok((await textOf(page, "date")).length > 0);
  assert.equal(await record(page), long);
  await press(page, "name_menu_btn_node");
  await press(page, "new_game_btn");
  await press(page, "start_game");
  await press(page, "hard_btn");
  const fresh = await record(page);
  assert.ok(fresh.includes('"mon":0') && fresh.includes('"limit_age":40'), "confirmed: the new game replaced it");
  page.check();
  await context.close();
});

test("Menu in the middle of a month asks, and Stay keeps the player in the month (360x640)", async () => {
  const { context, page } = await phone(site, SMALL, { language: 0 });
  await newGame(page);
  // Opening and closing panels is not acting: Menu leaves at once.
  await press(page, "business_btn");
  await press(page, "close_bus");
  await press(page, "name_menu_btn_node");
  assert.ok(await shown(page, "continue_btn"), "nothing done: Menu leaves at once");
  await press(page, "continue_btn");
  await press(page, "person_btn");
  await press(page, "food_up_btn");
  await closeTop(page);
  await press(page, "name_menu_btn_node");
  assert.equal(await topPanel(page), "leave_month");
  await page.screenshot({ path: artifact("newplayer-360x640-leave-month.png") });
  await press(page, "leave_month_close");
  assert.ok(await page.locator(".screen.game").count() > 0, "still in the game");
  await nextMonth(page);
  await press(page, "name_menu_btn_node");
  assert.ok(await shown(page, "new_game_btn"), "a played month leaves at once");
  page.check();
  await context.close();
});

test("a reload in the middle of a month asks first, and the start says what was not kept (390x844)", async () => {
  const { context, page } = await phone(site, PORTRAIT, { language: 0 });
  const asked = [];
  page.on("dialog", (d) => {
    asked.push(d.type());
    void d.accept();
  });
  await newGame(page);
  const cash = await textOf(page, "gold_disp");
  await page.reload();
  await ready(page);
  assert.deepEqual(asked, [], "nothing done: a reload asks nothing");
  assert.equal(await page.locator("#note[open]").count(), 0, "and says nothing");
  await press(page, "continue_btn");
  await press(page, "person_btn");
  await press(page, "food_up_btn");
  await page.reload();
  await ready(page);
  assert.deepEqual(asked, ["beforeunload"], "the browser asks before the month's actions are lost");
  const note = page.locator("#note[open] .note-text");
  assert.match((await note.textContent()) ?? "", /not kept/);
  await page.screenshot({ path: artifact("newplayer-390x844-left-unplayed.png") });
  await page.locator("#note .note-btn").click();
  await press(page, "continue_btn");
  assert.equal(await textOf(page, "gold_disp"), cash, "the month begins again as it was saved");
  // Said once: the next start is quiet.
  await page.reload();
  await ready(page);
  assert.equal(await page.locator("#note[open]").count(), 0);
  page.check();
  await context.close();
});

test("Licences open at their top, close with Escape and speak the player's language (360x640)", async () => {
  for (const [language, note] of [[0, /University of Illinois\/NCSA licence/], [7, /Également proposé/]]) {
    const { context, page } = await phone(site, SMALL, { language });
    await page.locator("#licences-btn").click();
    const licences = page.locator("dialog.licences[open]");
    await licences.waitFor();
    const version = await licences.locator(".licences-version").boundingBox();
    const body = await licences.locator(".panel-body").boundingBox();
    assert.ok(version && body && version.y >= body.y && version.y + version.height <= body.y + body.height,
      "the version is in view as it opens");
    const ok = await licences.locator(".panel-foot button").boundingBox();
    assert.ok(ok && ok.y >= 0 && ok.y + ok.height <= 640, "its OK is in reach below the list");
    assert.match((await licences.textContent()) ?? "", note);
    const links = await licences.locator(".licences-links a").evaluateAll((as) => as.map((a) => a.getBoundingClientRect().height));
    assert.equal(links.length, 2);
    assert.ok(links.every((h) => h >= 43.5), `the licence texts and home page links are a thumb's target: ${links} px tall`);
    if (language === 7) assert.doesNotMatch((await licences.textContent()) ?? "", /built into/);
    assert.deepEqual(await brokenWords(page), [], "no word or span of years broken");
    await page.screenshot({ path: artifact(`newplayer-360x640-licences-${LANGUAGES[language]}.png`) });
    await page.keyboard.press("Escape");
    assert.equal(await page.locator("dialog.licences[open]").count(), 0, "Escape closes it");
    page.check();
    await context.close();
  }
});

test("Your life's chart fills its panel, is whole held sideways, and ends in the net worth's colour", async () => {
  for (const [label, profile] of [["1280x800", DESKTOP], ["640x360", LANDSCAPE]]) {
    const { context, page } = await phone(site, profile, { language: 0 });
    await newGame(page);
    for (let i = 0; i < 3; i++) await nextMonth(page);
    await press(page, "life_btn");
    const seen = await page.evaluate(() => {
      const d = [...document.querySelectorAll("dialog[open]")].pop();
      const chart = d.querySelector(".chart-svg").getBoundingClientRect();
      const legend = d.querySelector(".chart-legend").getBoundingClientRect();
      const body = d.querySelector(".panel-body");
      const b = body.getBoundingClientRect();
      const pad = parseFloat(getComputedStyle(body).paddingLeft) + parseFloat(getComputedStyle(body).paddingRight);
      const end = d.querySelector(".c-last");
      return { share: chart.width / (b.width - pad), whole: chart.top >= b.top - 0.5 && legend.bottom <= b.bottom + 0.5,
        end: getComputedStyle(end).stroke, line: getComputedStyle(d.querySelector(".c-line-0")).stroke };
    });
    assert.ok(seen.share > 0.95, `${label}: the chart takes ${Math.round(seen.share * 100)}% of its panel's width`);
    assert.ok(seen.whole, `${label}: the chart and its legend are in view as the panel opens`);
    assert.equal(seen.end, seen.line, `${label}: the end dot is the net worth's colour`);
    await page.screenshot({ path: artifact(`newplayer-${label}-life.png`) });
    page.check();
    await context.close();
  }
});

test("the day's bots' legend entries on Your life are a thumb's target (360x640)", async () => {
  const { context, page } = await phone(site, SMALL, { language: 3 });
  await page.goto(`${site.server.url}?seed=12#day=2026-12-25&d=normal`);
  await ready(page);
  await page.waitForFunction(() => document.documentElement.dataset.bots === "done", null, { timeout: 60000 });
  await closeTop(page);
  await nextMonth(page);
  await press(page, "life_btn");
  const entries = page.locator('[data-name="life_bots_chart"] .legend-toggle');
  await entries.first().waitFor();
  const boxes = await entries.evaluateAll((es) => es.map((e) => e.getBoundingClientRect()).map((r) => [r.width, r.height]));
  assert.equal(boxes.length, 6, "an entry for each bot");
  assert.deepEqual(boxes.filter(([w, h]) => w < 43.5 || h < 43.5), [], "no entry under 44 x 44 px");
  await entries.last().scrollIntoViewIfNeeded();
  await page.screenshot({ path: artifact("newplayer-360x640-life-bots-DE.png") });
  page.check();
  await context.close();
});

test("selling the business asks first with its price and why it is 0 (1280x800)", async () => {
  const { context, page } = await phone(site, DESKTOP, { language: 0 });
  await newGame(page);
  await press(page, "business_btn");
  await press(page, "open_business_btn");
  assert.ok(await shown(page, "manage_table"));
  const cash = await textOf(page, "gold_disp");
  await press(page, "sell_business_btn");
  assert.equal(await topPanel(page), "sell_business_ask");
  const ask = await textOf(page, "sell_business_ask_txt");
  assert.match(ask, /for 0\?/);
  assert.match(ask, /six months/);
  await page.screenshot({ path: artifact("newplayer-1280x800-sell-business-asks.png") });
  await press(page, "sell_business_ask_close");
  assert.ok(await shown(page, "manage_table"), "Cancel keeps the business");
  assert.equal(await textOf(page, "gold_disp"), cash);
  await press(page, "sell_business_btn");
  await press(page, "sell_business_confirm");
  assert.equal(await topPanel(page), "business_sold");
  assert.match(await textOf(page, "business_sold_txt"), /sold for 0/);
  page.check();
  await context.close();
});

for (const [label, profile] of SIZES) {
  test(`a buy is answered, the dialog goes back to 0, health and happiness are on the top bar (${label})`, async () => {
    const { context, page } = await phone(site, profile, { language: 0 });
    await newGame(page);
    for (const name of ["health_top", "happiness_top"]) {
      const box = await shownByName(page, name).boundingBox();
      const vp = page.viewportSize();
      assert.ok(box && box.x >= 0 && box.x + box.width <= vp.width && box.y >= 0 && box.y + box.height <= vp.height,
        `${name} is on the screen`);
      assert.ok(await page.locator(`header [data-name="${name}"]`).count() > 0, `${name} is in the top bar`);
    }
    assert.match(await textOf(page, "health_top"), /^Health 100%$/);
    await press(page, "name_goods_btn_node");
    await press(page, "Buy_goods_btn_btn_node");
    assert.equal(await shownByName(page, "Buy_Slider").locator("input[type=range]").inputValue(), "0", "opens at 0");
    await slide(page, "Buy_Slider", 3);
    assert.equal(await textOf(page, "Buy_text"), "3");
    await press(page, "Buy_button_btn_node");
    assert.equal(await textOf(page, "buy_answer"), "Bought 3 Cotton at 1,200: 3,600 paid.");
    assert.equal(await shownByName(page, "Buy_Slider").locator("input[type=range]").inputValue(), "0");
    assert.equal(await shownByName(page, "Buy_Slider").locator("input[type=number]").inputValue(), "0");
    assert.equal(await textOf(page, "Buy_text"), "0");
    assert.equal(await textOf(page, "buy_total"), "Total cost: 0");
    await page.screenshot({ path: artifact(`newplayer-${label}-bought.png`) });
    page.check();
    await context.close();
  });
}

test("an open chart ends at this month's price after Next month (1280x800)", async () => {
  const { context, page } = await phone(site, DESKTOP, { language: 0 });
  await newGame(page);
  await press(page, "name_btc_btn_node");
  for (let m = 0; m < 2; m++) {
    await nextMonth(page);
    assert.ok(await shown(page, "btc_table"), "the panel the player left open is still open");
    const price = (await textOf(page, "btc_price1")).replace(/^\D+/, "");
    const last = await page.locator('[data-name="btc_chart"] .chart-table tbody tr').last().locator("td").last().textContent();
    assert.equal(last, price, `month ${m + 1}: the chart ends at the price shown`);
  }
  await page.screenshot({ path: artifact("newplayer-1280x800-chart-after-next-month.png") });
  // A panel the player closed stays closed after the month.
  await press(page, "btc_table_close");
  await nextMonth(page);
  assert.equal(await shown(page, "btc_table"), false);
  page.check();
  await context.close();
});

test("below 30% a message says what raises it, once (390x844)", async () => {
  const { context, page } = await phone(site, PORTRAIT, { language: 0 });
  await newGame(page);
  let warned = null;
  for (let m = 0; m < 30 && warned === null; m++) {
    await press(page, "name_next_move_btn_node");
    for (let i = 0; i < 6; i++) {
      const top = await topPanel(page);
      if (top === "low_state") {
        warned = await textOf(page, "low_state_txt");
        await page.screenshot({ path: artifact("newplayer-390x844-low-state.png") });
      }
      if (top === null || !(await page.evaluate(() => [...document.querySelectorAll("dialog.panel[open]")].some((d) => d.matches(":modal"))))) break;
      await page.keyboard.press("Escape");
    }
  }
  assert.ok(warned !== null, "the warning came");
  assert.match(warned, /below 30%/);
  assert.match(warned, /Person/);
  assert.match(await textOf(page, "happiness_top"), /Happiness [0-2]?\d%/);
  // The next month, still low, brings no second warning.
  await press(page, "name_next_move_btn_node");
  for (let i = 0; i < 6; i++) {
    const top = await topPanel(page);
    assert.notEqual(top, "low_state");
    if (!(await page.evaluate(() => [...document.querySelectorAll("dialog.panel[open]")].some((d) => d.matches(":modal"))))) break;
    await page.keyboard.press("Escape");
  }
  page.check();
  await context.close();
});

test("the positions table fits 360 px in every language with its Trade control on the screen", async () => {
  // One game holding an asset of every kind, continued in each language.
  const { context, page } = await phone(site, SMALL, { language: 0 });
  await newGame(page);
  const buys = [["name_btc_btn_node", "Buy_btc_btn_btn_node", null], ["name_goods_btn_node", "Buy_goods_btn_btn_node", "pick_steel"],
    ["name_stocks_btn_node", "Buy_stock_btn_btn_node", "pick_Fin_text"]];
  for (const [open, buy, pick] of buys) {
    await press(page, open);
    if (pick) await press(page, pick);
    await press(page, buy);
    await slide(page, "Buy_Slider", 1);
    await press(page, "Buy_button_btn_node");
    await closeTop(page);
    await closeTop(page);
  }
  await nextMonth(page);
  const saved = await record(page);
  await context.close();
  const faults = [];
  for (let i = 0; i < LANGUAGES.length; i++) {
    const { context: c, page: p } = await phone(site, SMALL, { language: i });
    await p.evaluate((r) => localStorage.setItem("Save_string", r), saved);
    await p.reload();
    await ready(p);
    await press(p, "continue_btn");
    await p.waitForSelector(".screen.game");
    await press(p, "assets_btn");
    const seen = await p.evaluate(() => {
      const table = document.querySelector('table[data-name="positions"]');
      const vw = document.documentElement.clientWidth;
      const trade = [...table.querySelectorAll('tbody [data-name="Sell_Button"]')].map((b) => b.getBoundingClientRect());
      return { vw, sideways: table.scrollWidth > table.clientWidth + 1, rows: trade.length,
        out: trade.filter((r) => r.left < 0 || r.right > vw + 0.5).length };
    });
    if (seen.rows !== 3) faults.push(`${LANGUAGES[i]}: ${seen.rows} rows`);
    if (seen.sideways) faults.push(`${LANGUAGES[i]}: the table scrolls sideways`);
    if (seen.out > 0) faults.push(`${LANGUAGES[i]}: ${seen.out} Trade controls off the screen`);
    await p.screenshot({ path: artifact(`newplayer-360x640-positions-${LANGUAGES[i]}.png`) });
    p.check();
    await c.close();
  }
  assert.deepEqual(faults, []);
});

test("held sideways every panel and dialog opens at its top and uses the height it has (640x360)", async () => {
  const { context, page } = await phone(site, LANDSCAPE, { language: 0 });
  await press(page, "new_game_btn");
  await press(page, "easy_btn");
  // Where the panel on top scrolls, and how much of the screen its content
  // gets: a window reaches from the top bar to the screen's foot, and its
  // closing controls are on the screen beside its content, not over it.
  const atTop = () => page.evaluate(() => {
    const open = [...document.querySelectorAll("dialog.panel[open]")];
    const d = open.find((x) => x.matches(":modal")) ?? open.pop();
    const body = d.querySelector(".panel-body");
    const foot = d.querySelector(".panel-foot");
    const shown = (e) => e && getComputedStyle(e).display !== "none" && e.getBoundingClientRect().height > 0;
    const b = body.getBoundingClientRect();
    const f = shown(foot) ? foot.getBoundingClientRect() : null;
    const bar = document.querySelector(".bar-slot")?.getBoundingClientRect().bottom ?? 0;
    return { name: body.querySelector("[data-name]")?.dataset.name, dialog: d.scrollTop, body: body.scrollTop,
      window: d.dataset.place === "window", room: innerHeight - bar, content: b.height, bottom: b.bottom,
      // a body that holds more than it shows scrolls: it gives up none of its room
      overflows: body.scrollHeight > body.clientHeight + 1,
      foot: f && { inside: f.top >= -0.5 && f.bottom <= innerHeight + 0.5, over: f.top < b.bottom - 0.5 && f.bottom > b.top + 0.5 } };
  });
  const faults = [];
  const look = async (what) => {
    const s = await atTop();
    if (s.dialog > 0 || s.body > 0) faults.push(`${what} (${s.name}) opened scrolled by ${s.dialog + s.body}px`);
    if (s.foot && !s.foot.inside) faults.push(`${what}: its closing controls are off the screen`);
    if (s.foot?.over) faults.push(`${what}: its closing controls lie over its content`);
    if (s.window && s.overflows && s.room < 360) {
      if (s.bottom < 360 - 1) faults.push(`${what}: its content ends at ${Math.round(s.bottom)} px of 360`);
      if (s.content < 0.75 * s.room) faults.push(`${what}: ${Math.round(s.content)} px of content in ${Math.round(s.room)} px`);
    }
  };
  await look("welcome text");
  await page.screenshot({ path: artifact("newplayer-640x360-welcome.png") });
  // The welcome text's OK stays in reach.
  const ok = await shownByName(page, "start_help_close", "button").boundingBox();
  assert.ok(ok && ok.y + ok.height <= 360, "the welcome text's OK is on the screen");
  await press(page, "start_help_close");
  for (const opener of [...MAIN_PANELS, "life_btn"]) {
    await press(page, opener);
    await look(opener);
    await page.screenshot({ path: artifact(`newplayer-640x360-${opener}.png`) });
    if (opener === "name_btc_btn_node") {
      await press(page, "Buy_btc_btn_btn_node");
      await look("buy dialog");
      await page.screenshot({ path: artifact("newplayer-640x360-buy.png") });
      await closeTop(page);
    }
    if (opener === "business_btn") {
      await press(page, "bus_start_help_btn");
      await look("business help");
      await closeTop(page);
      // Open business, pressed at the foot of the start panel, shows the
      // management panel from its top.
      await press(page, "open_business_btn");
      await look("business management");
      await page.screenshot({ path: artifact("newplayer-640x360-business-manage.png") });
    }
    await closeTop(page);
  }
  await press(page, "name_next_move_btn_node");
  await look("monthly summary");
  await page.screenshot({ path: artifact("newplayer-640x360-summary.png") });
  assert.deepEqual(faults, []);
  page.check();
  await context.close();
});

test("the difficulty dialog lays out every choice alike in every language (360x640)", async () => {
  const faults = [];
  for (let i = 0; i < LANGUAGES.length; i++) {
    const { context, page } = await phone(site, SMALL, { language: i });
    await press(page, "new_game_btn");
    const places = await page.evaluate(() => ["easy", "normal", "hard"].map((d) => {
      const b = document.querySelector(`[data-name="${d}_btn"]`).getBoundingClientRect();
      const t = document.querySelector(`[data-name="${d}_terms"]`).getBoundingClientRect();
      return { d, beside: t.left >= b.right - 1 && t.top < b.bottom && t.bottom > b.top, inside: t.right <= innerWidth };
    }));
    for (const p of places) {
      if (!p.beside) faults.push(`${LANGUAGES[i]}: the terms of ${p.d} are not beside its control`);
      if (!p.inside) faults.push(`${LANGUAGES[i]}: the terms of ${p.d} run off the screen`);
    }
    if (["PT", "IT", "UZ", "DE"].includes(LANGUAGES[i])) {
      await page.screenshot({ path: artifact(`newplayer-360x640-difficulty-${LANGUAGES[i]}.png`) });
    }
    page.check();
    await context.close();
  }
  assert.deepEqual(faults, []);
});
