// Racing a shared link in the browser: the page offers to replay its moves or
// to race its game; a race starts at the first month on the same market, and
// Your life draws the sharer's net worth, faint, month by month as the
// sharer's own game had it; over a saved game the page asks first and keeps it.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";
import { ROOT, artifact, watchedPage } from "../lib.mjs";
import { PHONE, answerLink, key, press, ready, record, shown, startSite, text, topModal } from "./game_lib.mjs";

const DAY = "day=2026-12-25&d=hard";

function binary(name) {
  for (const p of [`build/debug/${name}`, `build/release/${name}`]) {
    if (existsSync(join(ROOT, p))) return join(ROOT, p);
  }
  throw new Error(`no ${name}: build the debug preset first`);
}

// The sharer's game, played by the console: its link and its own Your life's
// net worth month by month.
function shareAGame() {
  const dir = mkdtempSync(join(tmpdir(), "nestegg-race-"));
  try {
    const month = ["do next", "escape", "escape", "escape"];
    const lines = ["escape", "escape", "do loan 1000", "do buy 9 2", ...Array(5).fill(month).flat(), "link",
      "get Life_record.history"];
    const r = spawnSync(binary("nestegg-cli"), ["--platform", "web", "--data-dir", dir, "--link", DAY], {
      input: lines.join("\n") + "\n", encoding: "utf8",
    });
    assert.equal(r.status, 0, r.stderr);
    const out = r.stdout.trimEnd().split("\n");
    const history = JSON.parse(out.at(-1).slice(0, out.at(-1).lastIndexOf("}") + 1));
    return { link: out.at(-2), worths: history.months.map((m) => m[2]) };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

async function open(hash, { viewport = PHONE, seed = 3 } = {}) {
  const context = await site.browser.newContext({ viewport });
  const page = await watchedPage(context);
  await page.goto(`${site.server.url}?seed=${seed}${hash ? `#${hash}` : ""}`);
  await ready(page);
  return { context, page };
}

let site;
let shared;
before(async () => {
  site = await startSite();
  shared = shareAGame();
});
after(async () => { await site?.close(); });

test("a raced link starts at the first month on the same market and draws the sharer's line as the sharer had it", async () => {
  assert.match(shared.link, /&m=/);
  assert.equal(shared.worths.length, 6, "months 0 to 5");
  const { context, page } = await open(shared.link);
  // Replay or race, asked in a dialog that fits a small phone.
  const note = page.locator("#note");
  await note.waitFor({ state: "visible" });
  assert.match(await note.locator(".note-text").textContent(), /^This link holds a friend's game\. Replay it .* or race it: /);
  assert.deepEqual(await note.locator("button:visible").allTextContents(), ["Race", "Replay"]);
  const fits = await page.evaluate(() => [...document.querySelectorAll("#note button")].filter((b) => b.checkVisibility())
    .every((b) => b.getBoundingClientRect().right <= window.innerWidth));
  assert.ok(fits, "both answers within 360 px");
  await page.screenshot({ path: artifact("race-choice-360.png") });
  await answerLink(page, "race");
  assert.ok(await shown(page, "link_raced"));
  assert.match(await text(page, "link_raced_txt"), /^You race this link's game from its first month/);
  assert.equal(await text(page, "origin_top"), "Market of 2026-12-25 (hard)");
  assert.equal(JSON.parse(await record(page)).mon, 0);
  // The same market: a new game of the link's market is saved the same.
  const fresh = await open(DAY);
  assert.equal(await record(page), await record(fresh.page));
  await fresh.context.close();

  // The sharer's game is replayed beside it, in slices; then three months.
  await page.waitForFunction(() => document.documentElement.dataset.bots === "done", null, { timeout: 60000 });
  for (let i = 0; i < 3 && await topModal(page); i++) await key(page, "Escape");
  for (let m = 0; m < 3; m++) {
    await press(page, "name_next_move_btn_node");
    for (let i = 0; i < 3 && await topModal(page); i++) await key(page, "Escape");
  }
  await press(page, "life_btn");
  const chart = page.locator('[data-name="life_bots_chart"]');
  await chart.waitFor();
  assert.equal(await text(page, "life_bots_title"), "Against the shared game and the day's bots");
  const table = await chart.locator("table").evaluate((t) => [...t.rows].map((r) => [...r.cells].map((c) => c.textContent)));
  assert.equal(table[0].at(-1), "Shared game", "the sharer's line after the bots'");
  assert.equal(table[0][1], "You");
  assert.equal(table.length, 1 + 4, "months 0 to 3, as far as the player has come");
  for (let m = 0; m <= 3; m++) assert.equal(table[1 + m].at(-1), shared.worths[m].toLocaleString("en-US"), `month ${m}`);
  // The page's own replay of the link has the same figures in its Your life.
  const replayed = await open(shared.link, { viewport: { width: 1280, height: 800 } });
  await answerLink(replayed.page, "replay");
  for (let i = 0; i < 10 && await topModal(replayed.page); i++) await key(replayed.page, "Escape");
  await press(replayed.page, "life_btn");
  const own = await replayed.page.locator('[data-name="life_chart"] table')
    .evaluate((t) => [...t.rows].slice(1).map((r) => r.cells[1].textContent));
  assert.deepEqual(own, shared.worths.map((w) => w.toLocaleString("en-US")));
  await replayed.context.close();
  // Faint beneath the player's line, and hidden from its legend entry.
  assert.equal(await chart.locator("polyline.c-line.c-ghost").count(), 7);
  assert.equal(await chart.locator("polyline.c-line-0:not(.c-ghost)").count(), 1);
  const entry = chart.locator('.legend-toggle[data-line="sharer"]');
  await entry.click();
  assert.equal(await chart.locator('.legend-toggle[data-line="sharer"]').getAttribute("aria-pressed"), "false");
  assert.equal(await chart.locator("polyline.c-ghost").count(), 6);
  await page.screenshot({ path: artifact("race-chart-360.png") });
  page.check();
  await context.close();
});

test("racing a link over a saved game asks first and keeps the saved game", async () => {
  const { context, page } = await open(DAY, { viewport: { width: 1280, height: 800 } });
  await key(page, "Escape");
  await key(page, "Enter");
  await key(page, "Escape");
  const first = await record(page);
  assert.ok(first);
  await page.goto(`${site.server.url}?seed=9#${shared.link}`);
  await ready(page);
  const note = page.locator("#note");
  await note.waitFor({ state: "visible" });
  await note.locator(".note-alt").click(); // Race
  await page.waitForFunction(() => /in place of the game you have saved/.test(document.querySelector("#note")?.textContent ?? ""));
  assert.equal(await record(page), first, "nothing replaced before the answer");
  await note.locator(".note-btn").click(); // Open the link
  await page.locator(".screen.game").waitFor();
  assert.equal(await page.evaluate(() => localStorage.getItem("Save_string.replaced")), first, "the saved game is kept");
  assert.ok(await shown(page, "link_raced"));
  assert.equal(JSON.parse(await record(page)).mon, 0);
  page.check();
  await context.close();
});

test("the question of a link with moves fits a 360 px phone in every language", async () => {
  const seen = new Set();
  for (let language = 0; language < 13; language++) {
    const context = await site.browser.newContext({ viewport: PHONE });
    await context.addInitScript((l) => localStorage.setItem("Language", String(l)), language);
    const page = await watchedPage(context);
    await page.goto(`${site.server.url}?seed=3#${shared.link}`);
    await ready(page);
    const note = page.locator("#note");
    await note.waitFor({ state: "visible" });
    const box = await page.evaluate(() => {
      const d = document.querySelector("#note");
      const buttons = [...d.querySelectorAll("button")].filter((b) => b.checkVisibility());
      return {
        text: d.querySelector(".note-text").textContent,
        answers: buttons.map((b) => b.textContent),
        inside: buttons.every((b) => b.getBoundingClientRect().left >= 0 && b.getBoundingClientRect().right <= window.innerWidth &&
          b.scrollWidth <= b.clientWidth),
        dialog: d.getBoundingClientRect().right <= window.innerWidth && d.scrollWidth <= d.clientWidth,
      };
    });
    assert.ok(box.inside && box.dialog, `language ${language}: ${box.answers.join(" / ")}`);
    seen.add(box.text);
    if (language === 3 || language === 4) await page.screenshot({ path: artifact(`race-choice-360-${language}.png`) });
    page.check();
    await context.close();
  }
  assert.equal(seen.size, 13, "each language in its own words");
});
