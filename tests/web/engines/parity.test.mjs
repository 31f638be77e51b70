// The same seed and inputs give, after 60 months, the same web record in every
// engine as in the native console, byte for byte.
import assert from "node:assert/strict";
import { eachEngine, test } from "../engines.mjs";
import { DESKTOP, SITE, consoleLines, needSite, openGame, play, record } from "./engine_lib.mjs";

const SEED = 4242;
const MONTHS = 60;
const script = [
  ["press", "eng_lang_btn"], ["press", "new_game_btn"], ["press", "easy_btn"], ["escape"],
  ["press", "name_btc_btn_node"], ["press", "Buy_btc_btn_btn_node"], ["slide", "Buy_Slider", 2],
  ["press", "Buy_button_btn_node"], ["escape"], ["escape"],
  ["press", "name_stocks_btn_node"], ["press", "Buy_stock_btn_btn_node"], ["slide", "Buy_Slider", 3],
  ["press", "Buy_button_btn_node"], ["escape"], ["escape"],
  ["press", "person_btn"], ["press", "healthcare_up_btn"], ["press", "healthcare_up_btn"], ["press", "leisure_up_btn"],
  ["press", "leisure_up_btn"], ["press", "work_button"], ["escape"],
];
// Each month by its button (Enter would press whatever control has the focus).
for (let i = 0; i < MONTHS; i++) script.push(["press", "name_next_move_btn_node"], ["escape"], ["escape"]);

needSite();
let native;
eachEngine(SITE, (env) => {
  test(`${MONTHS} months of the same inputs give the console's web record`, async () => {
    native ??= consoleLines(["--seed", String(SEED)], script.map((c) => c.join(" ")).concat(["record"])).pop();
    const tab = await env.engine.open(DESKTOP);
    try {
      await openGame(tab, env.site, { seed: SEED });
      await play(tab, script);
      const web = await record(tab);
      const rec = JSON.parse(web);
      assert.equal(rec.year * 12 + rec.mon, 2018 * 12 + MONTHS, "every month was played");
      assert.equal(web, native);
      await tab.check();
    } finally {
      await tab.close();
    }
  });
});
