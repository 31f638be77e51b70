// Every panel and dialog of the title and the game, in each engine, at two
// phone widths, a phone held sideways and a desktop's: a dialog's body holds
// its content whole unless the dialog already takes all the height the screen
// gives it (then it scrolls).
// Screenshots of each go to build/web-artifacts/engines/.
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { eachEngine, test } from "../engines.mjs";
import { ARTIFACTS } from "../lib.mjs";
import { DESKTOP, SITE, needSite, openGame, press, topPanel } from "./engine_lib.mjs";

const SIZES = [{ width: 360, height: 640 }, { width: 640, height: 360 }, { width: 390, height: 844 }, DESKTOP];
const MAIN_PANELS = ["name_btc_btn_node", "name_goods_btn_node", "name_stocks_btn_node", "news_btn", "bank_btn",
  "business_btn", "person_btn", "assets_btn"];

// Each open dialog whose body shows less than its content while the dialog
// could still grow: shorter than the box it is placed in, its margins aside.
function cutDialogs() {
  const faults = [];
  for (const d of document.querySelectorAll("dialog[open]")) {
    if (!d.checkVisibility()) continue;
    const body = d.querySelector(".panel-body") ?? d;
    const r = d.getBoundingClientRect();
    const place = getComputedStyle(d).position === "absolute" && d.offsetParent ? d.offsetParent.getBoundingClientRect()
      : { height: document.documentElement.clientHeight };
    const room = place.height - r.height > 26;
    const hidden = body.scrollHeight - body.clientHeight;
    const name = d.querySelector(".panel-body > [data-name]")?.dataset.name ?? d.id ?? d.className;
    if (room && hidden > 1) faults.push(`${name}: body ${body.clientHeight} px shows ${hidden} px less than its content, in a dialog ${Math.round(r.height)} px tall of ${Math.round(place.height)}`);
    if (r.height < 40) faults.push(`${name}: a dialog ${Math.round(r.height)} px tall`);
  }
  return faults;
}

needSite();
eachEngine(SITE, (env) => {
  for (const size of SIZES) {
    test(`no dialog body shorter than its content at ${size.width} x ${size.height}`, async () => {
      const dir = join(ARTIFACTS, "engines");
      mkdirSync(dir, { recursive: true });
      const faults = [];
      let tab = await env.engine.open(size);
      const look = async (step, want) => {
        if (want !== undefined) assert.equal(await topPanel(tab), want, step);
        for (const f of await tab.evaluate(cutDialogs)) faults.push(`${step}: ${f}`);
        await tab.screenshot(join(dir, `${env.name}-${size.width}-${step}.png`));
      };
      try {
        await openGame(tab, env.site, { seed: 11 });
        await look("language", "Select_lang");
        await press(tab, "eng_lang_btn");
        for (const [opener, panel] of [["options_btn", "options_panel"], ["credits_btn", "credits_panel"]]) {
          await press(tab, opener);
          await look(panel, panel);
          await tab.key("Escape");
        }
        await tab.click("#licences-btn");
        await tab.waitFor(() => document.querySelector("dialog.licences[open]") !== null, null, { what: "the licences" });
        await look("licences");
        await tab.click("dialog.licences .btn");
        await press(tab, "new_game_btn");
        await look("difficulty_panel", "difficulty_panel");
        await press(tab, "easy_btn");
        await look("start_help", "start_help");
        await tab.key("Escape");
        for (const p of MAIN_PANELS) {
          await press(tab, p);
          await look(p);
          if (p === "name_btc_btn_node") {
            await press(tab, "Buy_btc_btn_btn_node");
            await look("buy");
            await tab.key("Escape");
          }
          await tab.key("Escape");
        }
        await press(tab, "name_next_move_btn_node");
        await look("summary", "summary");
        await tab.key("Escape");
        await tab.check();
        await tab.close();

        tab = await env.engine.open(size);
        await openGame(tab, env.site, { seed: 3, hash: "day=2026-13-45&d=normal" });
        await look("link_problem", "link_problem");
        await tab.check();
      } finally {
        await tab.close();
      }
      assert.deepEqual(faults, []);
    });
  }
});
