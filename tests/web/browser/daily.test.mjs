// Daily games in the browser: every player of the day sees one market, a
// game link reaches the console's record byte for byte, a damaged link is
// refused, and the day's bots play without a long task and reach the lab's par.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";
import { ROOT } from "../lib.mjs";
import { answerLink, key, press, ready, record, shown, slide, startSite } from "./game_lib.mjs";
import { watchedPage } from "../lib.mjs";

const DAY = "day=2026-12-25&d=easy";
const MONTHS = 60;

function binary(name) {
  for (const p of [`build/debug/${name}`, `build/release/${name}`]) {
    if (existsSync(join(ROOT, p))) return join(ROOT, p);
  }
  throw new Error(`no ${name}: build the debug preset first`);
}

function console_(args, lines) {
  const dir = mkdtempSync(join(tmpdir(), "nestegg-daily-"));
  try {
    const r = spawnSync(binary("nestegg-cli"), ["--platform", "web", "--data-dir", dir, ...args], {
      input: lines.join("\n") + "\n", encoding: "utf8", maxBuffer: 64 << 20,
    });
    assert.equal(r.status, 0, r.stderr);
    return r.stdout.trimEnd().split("\n");
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// Spending that keeps the character going for five years, then trades for the busy player.
const well = [["press", "person_btn"], ["press", "healthcare_up_btn"], ["press", "healthcare_up_btn"],
  ["press", "leisure_up_btn"], ["press", "leisure_up_btn"], ["press", "food_up_btn"], ["escape"]];
const busy = [["press", "person_btn"], ["press", "work_button"], ["escape"], ["escape"],
  ["press", "name_btc_btn_node"], ["press", "Buy_btc_btn_btn_node"], ["slide", "Buy_Slider", 1],
  ["press", "Buy_button_btn_node"], ["escape"], ["escape"]];

async function open(site, hash, seed) {
  const context = await site.browser.newContext({ viewport: { width: 1280, height: 800 } });
  await context.addInitScript(() => {
    window.__long = [];
    new PerformanceObserver((l) => { for (const e of l.getEntries()) window.__long.push(e); })
      .observe({ type: "longtask", buffered: true });
  });
  const page = await watchedPage(context);
  await page.goto(`${site.server.url}?seed=${seed}#${hash}`);
  await ready(page);
  return { context, page };
}

async function step(page, [cmd, arg, v]) {
  if (cmd === "press") {
    if (await shown(page, arg)) await press(page, arg);
  } else if (cmd === "slide") {
    if (await shown(page, arg)) await slide(page, arg, v);
  } else {
    await key(page, cmd === "enter" ? "Enter" : "Escape");
  }
}

const MARKET = /_price$|_news$|_news_count$|_new_count$|^e_index$|^e_count$|^mon$|^year$/;
function market(rec) {
  const j = JSON.parse(rec);
  return Object.fromEntries(Object.entries(j).filter(([k]) => MARKET.test(k) && !k.startsWith("sell_") && !k.includes("_av_")));
}

let site;
before(async () => { site = await startSite(); });
after(async () => { await site?.close(); });

test(`two players of the day see the same market for ${MONTHS} months, and another day another`, async () => {
  const seen = [];
  for (const [seed, play] of [[5, []], [77, busy]]) {
    const { context, page } = await open(site, DAY, seed);
    await key(page, "Escape");
    for (const s of well) await step(page, s);
    // By month: an Enter that a notice took plays no month, the next one does.
    // (Enter plays a month from no control: the control last pressed would take it.)
    const months = new Map();
    for (let i = 0; months.size < MONTHS && i < 2 * MONTHS; i++) {
      for (const s of play) await step(page, s);
      await key(page, "Escape");
      await page.evaluate(() => document.activeElement?.blur());
      await key(page, "Enter");
      await key(page, "Escape");
      await key(page, "Escape");
      const m = market(await record(page));
      months.set(m.year * 12 + m.mon, m);
    }
    seen.push([...months.values()]);
    page.check();
    await context.close();
  }
  assert.equal(seen[0].length, MONTHS);
  assert.deepEqual(seen[0], seen[1]);
  const { context, page } = await open(site, "day=2026-12-26&d=easy", 5);
  await key(page, "Escape");
  await key(page, "Enter");
  assert.notDeepEqual(market(await record(page)), seen[0][0]);
  await context.close();
});

test("a link with moves reaches the console's month and record byte for byte", async () => {
  const script = [["escape"], ...well];
  for (let m = 0; m < 6; m++) script.push(...busy, ["enter"], ["escape"], ["escape"]);
  const out = console_(["--link", DAY], script.map((c) => c.join(" ")).concat(["link", "record"]));
  const [link, native] = out.slice(-2);
  assert.match(link, /^day=2026-12-25&d=easy&v=2&m=[A-Za-z0-9_-]+$/);
  const { context, page } = await open(site, link, 999);
  await answerLink(page, "replay");
  assert.equal(await record(page), native);
  assert.equal(JSON.parse(native).mon, 6);
  page.check();
  await context.close();
});

test("a golden link kept from an earlier release replays in the page to its record", async () => {
  const golden = (ext) => readFileSync(join(ROOT, `tests/golden_links/day-easy-random.${ext}`), "utf8").trim();
  const { context, page } = await open(site, golden("link"), 31);
  await answerLink(page, "replay");
  assert.equal(await record(page), golden("record"));
  page.check();
  await context.close();
});

test("a damaged, oversized or other-version link leaves the title and the save as they were", async () => {
  for (const bad of ["day=2026-13-45&d=normal", `day=2026-12-25&d=easy&v=2&m=${"A".repeat(20000)}`,
    "day=2026-12-25&d=easy&v=9&m=AA"]) {
    const { context, page } = await open(site, bad, 3);
    assert.equal(await page.evaluate(() => localStorage.getItem("Save_string")), null);
    assert.ok(await shown(page, "link_problem"), bad.slice(0, 40));
    assert.ok(await shown(page, "new_game_btn"));
    await context.close();
  }
});

// The page's module is built by Emscripten's clang, the lab by GCC: the hard
// market is one where the random player's draws once came in each compiler's
// order of a call's arguments, and the two played different games.
test("the day's bots play in slices without a long task and reach the lab's par, on any compiler", async () => {
  for (const difficulty of ["normal", "hard"]) {
    const { context, page } = await open(site, `day=2026-12-25&d=${difficulty}`, 3);
    const start = await page.evaluate(() => performance.now());
    await page.waitForFunction(() => document.documentElement.dataset.bots === "done", null, { timeout: 60000 });
    const par = await page.evaluate(() => document.documentElement.dataset.par);
    const long = await page.evaluate((t) => window.__long.filter((e) => e.startTime >= t && e.duration > 50)
      .map((e) => Math.round(e.duration)), start);
    assert.deepEqual(long, [], "no task over 50 ms while the bots play");
    const r = spawnSync(binary("tools/lab/nestegg-lab"), ["--day", "2026-12-25", "--difficulty", difficulty], { encoding: "utf8" });
    assert.equal(r.status, 0, r.stderr);
    const lab = r.stdout.trimEnd().split("\n").map((l) => { const f = l.split(" "); return `${f[0]} ${f[3]}`; });
    assert.deepEqual(par.trimEnd().split("\n"), lab, difficulty);
    page.check();
    await context.close();
  }
});

test("Share from the summary passes on the result with the page's own link to the game", async () => {
  const { context, page } = await open(site, DAY, 8);
  await page.evaluate(() => {
    window.__shared = [];
    document.addEventListener("nestegg-share", (e) => window.__shared.push(e.detail));
  });
  await key(page, "Escape");
  await key(page, "Enter");
  assert.ok(await shown(page, "summary_share"), "the summary offers Share");
  await press(page, "summary_share");
  const shared = await page.evaluate(() => window.__shared);
  assert.equal(shared.length, 1);
  assert.match(shared[0], /2026-12-25/);
  assert.match(shared[0], /still playing/);
  assert.ok(shared[0].includes(`${site.server.url}#day=2026-12-25&d=easy&v=2&m=`), shared[0]);
  await context.close();
});

test("a daily game reloaded in the browser and continued plays on in the same market", async () => {
  const month = async (page) => {
    await key(page, "Escape");
    await key(page, "Enter");
    await key(page, "Escape");
    await key(page, "Escape");
  };
  const straight = await open(site, DAY, 21);
  for (let m = 0; m < 6; m++) await month(straight.page);
  const want = market(await record(straight.page));
  await straight.context.close();

  const { context, page } = await open(site, DAY, 22);
  for (let m = 0; m < 3; m++) await month(page);
  assert.equal(await page.evaluate(() => location.hash), "", "the link is opened once");
  await page.reload();
  await ready(page);
  // The link skipped the title, so the title now asks for the language first.
  if (await shown(page, "eng_lang_btn")) await press(page, "eng_lang_btn");
  await press(page, "continue_btn");
  for (let m = 0; m < 3; m++) await month(page);
  assert.deepEqual(market(await record(page)), want);
  page.check();
  await context.close();
});
