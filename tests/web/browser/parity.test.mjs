// The same seed and the same inputs give the same web record in the browser
// and in the native console after 60 months: no drift between builds.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";
import { ROOT } from "../lib.mjs";
import { key, openGame, press, record, slide, startSite } from "./game_lib.mjs";

const SEED = 4242;
const MONTHS = 60;

// One script for both: [command, argument]; press clicks a shown button by name.
const script = [
  ["press", "eng_lang_btn"], ["press", "new_game_btn"], ["press", "easy_btn"], ["escape"],
  ["press", "name_btc_btn_node"], ["press", "Buy_btc_btn_btn_node"], ["slide", "Buy_Slider", 2],
  ["press", "Buy_button_btn_node"], ["escape"], ["escape"],
  ["press", "name_stocks_btn_node"], ["press", "Buy_stock_btn_btn_node"], ["slide", "Buy_Slider", 3],
  ["press", "Buy_button_btn_node"], ["escape"], ["escape"],
  // Enough spending and a job to keep the character going for five years.
  ["press", "person_btn"], ["press", "healthcare_up_btn"], ["press", "healthcare_up_btn"], ["press", "leisure_up_btn"],
  ["press", "leisure_up_btn"], ["press", "work_button"], ["escape"],
];
// Each month: play it, then close what it brought up (the summary, a notice).
for (let i = 0; i < MONTHS; i++) script.push(["enter"], ["escape"], ["escape"]);

function cli() {
  for (const p of [process.env.NESTEGG_CLI, "build/debug/nestegg-cli", "build/release/nestegg-cli"]) {
    if (p && existsSync(join(ROOT, p))) return join(ROOT, p);
  }
  throw new Error("no nestegg-cli: build the debug preset first");
}

let site;
before(async () => { site = await startSite(); });
after(async () => { await site?.close(); });

test(`${MONTHS} months of the same inputs: the browser's web record equals the console's byte for byte`, async () => {
  const dir = mkdtempSync(join(tmpdir(), "nestegg-parity-"));
  let native;
  try {
    const lines = script.map((c) => c.join(" ")).concat(["record"]);
    const r = spawnSync(cli(), ["--platform", "web", "--seed", String(SEED), "--data-dir", dir], {
      input: lines.join("\n") + "\n", encoding: "utf8", maxBuffer: 64 << 20,
    });
    assert.equal(r.status, 0, r.stderr);
    const out = r.stdout.trimEnd().split("\n");
    const errors = out.filter((l) => l.startsWith("error"));
    assert.deepEqual(errors, [], "every console command was taken");
    native = out[out.length - 1];
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }

  const { context, page } = await openGame(site, { seed: SEED });
  for (const [cmd, arg, v] of script) {
    if (cmd === "press") await press(page, arg);
    else if (cmd === "slide") await slide(page, arg, v);
    else {
      // The console's enter is Enter from no control (on one, Enter presses it).
      if (cmd === "enter") await page.evaluate(() => document.activeElement?.blur());
      await key(page, cmd === "enter" ? "Enter" : "Escape");
    }
  }
  const web = await record(page);
  const rec = JSON.parse(web);
  assert.equal(rec.year * 12 + rec.mon, 2018 * 12 + MONTHS, "every month was played");
  assert.equal(web, native);
  page.check();
  await context.close();
});
