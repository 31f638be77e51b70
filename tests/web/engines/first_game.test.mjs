// A first visit in each engine: the language, a new game, its help, a month
// played to its summary; then a reload and Continue bring the same game back.
import assert from "node:assert/strict";
import { eachEngine, test } from "../engines.mjs";
import { DESKTOP, PHONE, SITE, needSite, openGame, press, record, text, topPanel } from "./engine_lib.mjs";

needSite();
eachEngine(SITE, (env) => {
  for (const [label, size] of [["phone", PHONE], ["desktop", DESKTOP]]) {
    test(`a first game, a month, then reload and Continue (${label})`, async () => {
      const tab = await env.engine.open(size);
      try {
        await openGame(tab, env.site, { seed: 21 });
        assert.equal(await topPanel(tab), "Select_lang", "a first visit asks for the language");
        await press(tab, "eng_lang_btn");
        assert.equal(await text(tab, "new_game_btn"), "New game");
        await press(tab, "new_game_btn");
        assert.equal(await topPanel(tab), "difficulty_panel");
        await press(tab, "easy_btn");
        assert.equal(await topPanel(tab), "start_help");
        await tab.key("Escape");
        assert.equal(await topPanel(tab), null);
        const date0 = await text(tab, "date");
        await press(tab, "name_next_move_btn_node");
        assert.equal(await topPanel(tab), "summary");
        await tab.key("Escape");
        const [date1, cash1, saved] = [await text(tab, "date"), await text(tab, "gold_disp"), await record(tab)];
        assert.notEqual(date1, date0, "a month was played");
        assert.equal(JSON.parse(saved).mon, 1, "the month was saved");

        await tab.reload();
        await tab.ready();
        await press(tab, "continue_btn");
        assert.equal(await text(tab, "date"), date1);
        assert.equal(await text(tab, "gold_disp"), cash1);
        assert.equal(await record(tab), saved);
        await tab.check();
      } finally {
        await tab.close();
      }
    });
  }
});
