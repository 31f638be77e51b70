// No word is broken inside its letters on the smallest phone, in any
// language: the title and its panels, past games with their dates, the game
// screen with holdings and every main panel, and Today's market's dialog.
// A line may break between words, or after a compound's hyphen; a word
// wider than its box is a layout fault (brokenWords in phone_lib.mjs).
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { artifact } from "../lib.mjs";
import {
  LANGUAGES, MAIN_PANELS, PORTRAIT, SMALL, brokenWords, phone, ready, shownByName, startPhoneSite, tapClose,
} from "./phone_lib.mjs";

let site;
before(async () => { site = await startPhoneSite(); });
after(async () => { await site?.close(); });

const press = (page, name) => shownByName(page, name, "button").click();
const closeTop = (page) => page.keyboard.press("Escape");

// Two games that ended, a daily one and a seeded one, as the list stores them.
const PAST = JSON.stringify({
  format: "nestegg-past-games", version: 1, games: [
    { id: "a1", played: "2026-12-31T16:00:00Z", difficulty: "normal", day: "2026-12-31", seed: "", result: "age", months: 90,
      age: 28, cash: 123456, net_worth: 234567, best_asset: "btc", best_gain: 4567 },
    { id: "b2", played: "2027-01-01T09:30:00Z", difficulty: "hard", day: "", seed: "friends", result: "illness", months: 12,
      age: 22, cash: 1000, net_worth: -16875, best_asset: "", best_gain: 0 },
  ],
});

// A game holding an asset of every kind, a month played.
async function savedGame() {
  const { context, page } = await phone(site, SMALL, { language: 0 });
  await press(page, "new_game_btn");
  await press(page, "easy_btn");
  await press(page, "start_help_close");
  for (const [open, buy, pick] of [["name_btc_btn_node", "Buy_btc_btn_btn_node", null],
    ["name_goods_btn_node", "Buy_goods_btn_btn_node", "pick_steel"],
    ["name_stocks_btn_node", "Buy_stock_btn_btn_node", "pick_Fin_text"]]) {
    await press(page, open);
    if (pick) await press(page, pick);
    await press(page, buy);
    await shownByName(page, "Buy_Slider").locator("input[type=range]").evaluate((input) => {
      input.value = "1";
      input.dispatchEvent(new Event("input", { bubbles: true }));
    });
    await press(page, "Buy_button_btn_node");
    await closeTop(page);
    await closeTop(page);
  }
  await press(page, "name_next_move_btn_node");
  const saved = await page.evaluate(() => localStorage.getItem("Save_string"));
  await context.close();
  return saved;
}

test("no word is broken inside its letters at 360 px in any language", async () => {
  const saved = await savedGame();
  const faults = [];
  for (let i = 0; i < LANGUAGES.length; i++) {
    const { context, page } = await phone(site, SMALL, { language: i });
    await page.evaluate(([r, p]) => {
      localStorage.setItem("Save_string", r);
      localStorage.setItem("Past_games", p);
    }, [saved, PAST]);
    await page.reload();
    await ready(page);
    const check = async (where) => {
      for (const f of await brokenWords(page)) faults.push(`${LANGUAGES[i]} ${where}: ${f}`);
    };
    await check("title");
    for (const opener of ["options_btn", "credits_btn", "past_games_btn"]) {
      await press(page, opener);
      await check(opener);
      if (opener === "past_games_btn") {
        await page.locator('dialog[open] button[data-name^="past_game_"]').first().click();
        await check("past result");
        await tapClose(page);
      }
      await tapClose(page);
    }
    await press(page, "continue_btn");
    await page.waitForSelector(".screen.game");
    while (await page.evaluate(() => [...document.querySelectorAll("dialog.panel[open]")].some((d) => d.matches(":modal")))) {
      await closeTop(page);
    }
    await check("game");
    for (const opener of [...MAIN_PANELS, "life_btn"]) {
      await press(page, opener);
      await check(opener);
      if (i === 3 && opener === "assets_btn") await page.screenshot({ path: artifact("words-360x640-DE-positions.png") });
      await closeTop(page);
    }
    page.check();
    await context.close();
  }
  assert.deepEqual(faults, []);
});

test("Today's market's dialog keeps its date whole (390x844 and 360x640)", async () => {
  const faults = [];
  for (const [label, profile] of [["390x844", PORTRAIT], ["360x640", SMALL]]) {
    for (let i = 0; i < LANGUAGES.length; i++) {
      const { context, page } = await phone(site, profile, { language: i });
      await press(page, "daily_btn");
      for (const f of await brokenWords(page)) faults.push(`${LANGUAGES[i]} ${label}: ${f}`);
      if (i === 0) await page.screenshot({ path: artifact(`words-${label}-EN-daily.png`) });
      page.check();
      await context.close();
    }
  }
  assert.deepEqual(faults, []);
});
