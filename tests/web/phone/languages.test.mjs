// In every language, on the smallest phone and held sideways: the title
// screen, its panels, the game screen and every main panel fit the screen
// (no sideways scrolling), keep controls finger-sized and apart, and cut off
// no text. The page's language attribute follows the language. Text at twice
// its size still fits.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { artifact, watchedPage } from "../lib.mjs";
import {
  LANDSCAPE, LANGUAGES, MAIN_PANELS, PORTRAIT, SMALL, layoutFaults, phone, ready, startPhoneSite, tap, tapClose, topPanel,
} from "./phone_lib.mjs";

let site;
before(async () => { site = await startPhoneSite(); });
after(async () => { await site?.close(); });

// The language tag of each language index (BCP 47).
const TAGS = ["en", "ru", "uk", "de", "ka", "tr", "pl", "fr", "es", "pt", "id", "it", "uz"];

for (const [label, profile] of [["360x640", SMALL], ["640x360", LANDSCAPE]]) {
  test(`every language fits the phone (${label})`, async () => {
    const faults = [];
    for (let i = 0; i < LANGUAGES.length; i++) {
      const { context, page } = await phone(site, profile, { language: i, seed: 5 });
      const check = async (where) => {
        for (const f of await layoutFaults(page)) faults.push(`${LANGUAGES[i]} ${where}: ${f}`);
      };
      const lang = await page.evaluate(() => document.documentElement.lang);
      if (lang !== TAGS[i]) faults.push(`${LANGUAGES[i]}: the page says lang="${lang}", not "${TAGS[i]}"`);
      await check("title");
      for (const opener of ["options_btn", "credits_btn"]) {
        await tap(page, opener);
        await check(opener);
        await tapClose(page);
      }
      await tap(page, "new_game_btn");
      await check("difficulty");
      await tap(page, "easy_btn");
      await check("start help");
      await tapClose(page);
      await check("game");
      for (const opener of MAIN_PANELS) {
        await tap(page, opener);
        await check(opener);
        if (i === 3 || i === 4) await page.screenshot({ path: artifact(`phone-${label}-${LANGUAGES[i]}-${opener}.png`) });
        await tapClose(page);
        assert.equal(await topPanel(page), null);
      }
      await tap(page, "name_next_move_btn_node");
      await check("summary");
      page.check();
      await context.close();
    }
    assert.deepEqual(faults, [], "layout faults");
  });
}

test("text at twice its size loses nothing: no sideways scrolling, nothing clipped or overlapping", async () => {
  const context = await site.browser.newContext(PORTRAIT);
  // The player's own text size, as a browser setting would give it.
  await context.addInitScript(() => {
    document.addEventListener("DOMContentLoaded", () => { document.documentElement.style.fontSize = "200%"; });
  });
  const page = await watchedPage(context);
  await page.goto(`${site.server.url}?seed=5`);
  await ready(page);
  assert.equal(await page.evaluate(() => getComputedStyle(document.body).fontSize), "32px");
  const faults = [];
  const check = async (where) => {
    for (const f of await layoutFaults(page)) faults.push(`${where}: ${f}`);
  };
  await tap(page, "eng_lang_btn");
  await check("title");
  await tap(page, "options_btn");
  await check("options");
  await tapClose(page);
  await tap(page, "new_game_btn");
  await tap(page, "easy_btn");
  await check("start help");
  await tapClose(page);
  await check("game");
  await page.screenshot({ path: artifact("phone-text-200-game.png") });
  for (const opener of MAIN_PANELS) {
    await tap(page, opener);
    await check(opener);
    await page.screenshot({ path: artifact(`phone-text-200-${opener}.png`) });
    await tapClose(page);
  }
  assert.deepEqual(faults, [], "layout faults at 200% text");
  page.check();
  await context.close();
});
