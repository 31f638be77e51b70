// The offline start in each engine: after one visit the service worker has the
// game, and with the server gone a reload starts it and Continue brings the
// saved game back.
import assert from "node:assert/strict";
import { eachEngine, test } from "../engines.mjs";
import { PHONE, SITE, needSite, openGame, press, record, text, topPanel } from "./engine_lib.mjs";

needSite();
eachEngine(SITE, (env) => {
  test("after one visit the game starts and continues with no network", async () => {
    const tab = await env.engine.open(PHONE);
    try {
      await openGame(tab, env.site, { seed: 5 });
      await press(tab, "eng_lang_btn");
      await press(tab, "new_game_btn");
      await press(tab, "easy_btn");
      await tab.key("Escape");
      await press(tab, "name_next_move_btn_node");
      assert.equal(await topPanel(tab), "summary");
      await tab.key("Escape");
      const [date, saved] = [await text(tab, "date"), await record(tab)];
      await tab.waitFor(() => navigator.serviceWorker.controller !== null, null, { what: "the service worker's control" });

      env.site.cut();
      env.site.refused.length = 0;
      await tab.reload();
      await tab.ready();
      await press(tab, "continue_btn");
      assert.equal(await text(tab, "date"), date);
      assert.equal(await record(tab), saved);
      // The browser may look for a newer worker; the game itself asks the network for nothing.
      assert.deepEqual(env.site.refused.filter((f) => f !== "/sw.js"), []);
      await tab.check();
    } finally {
      env.site.uncut();
      await tab.close();
    }
  });
});
