// In every language, on the smallest phone and held sideways: the title
// screen, its panels, the game screen and every main panel fit the screen
// (no sideways scrolling), keep controls finger-sized and apart, and cut off
// no text. The page's language attribute follows the language.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { artifact } from "../lib.mjs";
import {
  LANDSCAPE, LANGUAGES, MAIN_PANELS, SMALL, layoutFaults, phone, startPhoneSite, tap, tapClose, topPanel,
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
