// Game links in each engine: a day's link with moves reaches the console's
// record byte for byte; a damaged one is refused and leaves no saved game.
import assert from "node:assert/strict";
import { eachEngine, test } from "../engines.mjs";
import { DESKTOP, SITE, consoleLines, needSite, openGame, record, shown } from "./engine_lib.mjs";

const DAY = "day=2026-12-25&d=easy";
// A job and spending at the start, a coin bought every month.
const start = [["escape"], ["press", "person_btn"], ["press", "healthcare_up_btn"], ["press", "leisure_up_btn"],
  ["press", "work_button"], ["escape"], ["escape"]];
const month = [["press", "name_btc_btn_node"], ["press", "Buy_btc_btn_btn_node"], ["slide", "Buy_Slider", 1],
  ["press", "Buy_button_btn_node"], ["escape"], ["escape"]];

needSite();
let native;
eachEngine(SITE, (env) => {
  test("a link with moves gives the console's record", async () => {
    if (native === undefined) {
      const script = [...start];
      for (let m = 0; m < 4; m++) script.push(...month, ["enter"], ["escape"], ["escape"]);
      const out = consoleLines(["--link", DAY], script.map((c) => c.join(" ")).concat(["link", "record"]));
      native = out.slice(-2);
      assert.match(native[0], /^day=2026-12-25&d=easy&v=2&m=[A-Za-z0-9_-]+$/);
    }
    const [link, want] = native;
    const tab = await env.engine.open(DESKTOP);
    try {
      await openGame(tab, env.site, { seed: 999, hash: link });
      // Replayed, not raced: the page asks which first.
      await tab.click("#note .note-btn");
      await tab.waitFor(() => document.querySelector(".screen.game") !== null, null, { what: "the link's game" });
      assert.equal(await record(tab), want);
      assert.equal(await tab.evaluate(() => location.hash), "", "the link is opened once");
      await tab.check();
    } finally {
      await tab.close();
    }
  });

  test("a damaged link is refused and leaves no saved game", async () => {
    const tab = await env.engine.open(DESKTOP);
    try {
      await openGame(tab, env.site, { seed: 3, hash: "day=2026-12-25&d=easy&v=9&m=AA" });
      assert.ok(await shown(tab, "link_problem"));
      assert.ok(await shown(tab, "new_game_btn"));
      assert.equal(await record(tab), null);
      await tab.check();
    } finally {
      await tab.close();
    }
  });
});
