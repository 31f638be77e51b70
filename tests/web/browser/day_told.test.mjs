// What a daily game tells its player in the browser: the dialog of today's
// market, the day in the header, the note of a replayed link, Share's answer,
// the day's bots with their figures at the end and in the past games, and the
// title's word that today's market was played.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";
import { ROOT, watchedPage } from "../lib.mjs";
import { DESKTOP, answerLink, key, openPanels, press, ready, shown, startSite, text, topModal } from "./game_lib.mjs";

function binary(name) {
  for (const p of [`build/debug/${name}`, `build/release/${name}`]) {
    if (existsSync(join(ROOT, p))) return join(ROOT, p);
  }
  throw new Error(`no ${name}: build the debug preset first`);
}

// A link the console made by playing `lines` on `start`.
function consoleLink(start, lines) {
  const dir = mkdtempSync(join(tmpdir(), "nestegg-told-"));
  try {
    const r = spawnSync(binary("nestegg-cli"), ["--platform", "web", "--data-dir", dir, "--link", start], {
      input: [...lines, "link"].join("\n") + "\n", encoding: "utf8",
    });
    assert.equal(r.status, 0, r.stderr);
    return r.stdout.trimEnd().split("\n").at(-1);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// Months of a player who does nothing: on this day's hard market the
// character falls ill in the twenty-first month, and the game ends there.
const MONTH = ["enter", "escape", "escape"];
const TO_THE_END = ["escape", ...Array(20).fill(MONTH).flat(), "enter"];

async function open(site, hash, { viewport = DESKTOP, init, seed = 3, ...options } = {}) {
  const context = await site.browser.newContext({ viewport, ...options });
  if (init) await context.addInitScript(init.fn, init.arg);
  const page = await watchedPage(context);
  await page.goto(`${site.server.url}?seed=${seed}${hash ? `#${hash}` : ""}`);
  await ready(page);
  return { context, page };
}

let site;
before(async () => { site = await startSite(); });
after(async () => { await site?.close(); });

test("the dialog of today's market says what it is, and the game's header names the day", async () => {
  const { context, page } = await open(site, "", { init: { fn: () => localStorage.setItem("Language", "0"), arg: null } });
  await press(page, "daily_btn");
  assert.match(await text(page, "daily_about"), /^Everyone gets the same prices and news today\. Six bots/);
  // The day heads the dialog.
  assert.ok((await openPanels(page)).some((p) => /^Today's market: \d{4}-\d\d-\d\d$/.test(p.title)));
  await press(page, "hard_btn");
  await page.locator('[data-name="origin_top"]').waitFor();
  const today = new Date().toISOString().slice(0, 10);
  assert.equal(await text(page, "origin_top"), `Market of ${today} (hard)`);
  page.check();
  await context.close();
});

test("a link with moves says it was replayed to its month; the market alone says nothing", async () => {
  const link = consoleLink("day=2026-12-25&d=easy", ["escape", ...Array(3).fill(MONTH).flat()]);
  const { context, page } = await open(site, link);
  await answerLink(page, "replay");
  assert.ok(await shown(page, "link_replayed"));
  const month = await text(page, "date");
  assert.equal(await text(page, "link_replayed_txt"), `This game was replayed from its link up to ${month}. You play on from here.`);
  assert.equal(await text(page, "origin_top"), "Market of 2026-12-25 (easy)");
  await context.close();

  const fresh = await open(site, "day=2026-12-25&d=easy");
  assert.ok(!(await shown(fresh.page, "link_replayed")));
  await fresh.context.close();
});

test("Share says what it did: copied, handed to the share sheet, or the line to copy by hand", async () => {
  const cases = [
    { says: /^The result and its link are ready to paste\.$/, options: { permissions: ["clipboard-read", "clipboard-write"] } },
    {
      says: /^The result and its link went to your share sheet\.$/,
      options: { hasTouch: true, isMobile: true },
      init: { fn: () => { navigator.share = async (d) => { window.__sheet = d.text; }; }, arg: null },
    },
    {
      says: /^Nothing could take the result here\. Copy this line by hand:\nNest Egg, the market of 2026-12-25 .*#day=2026-12-25&d=easy/,
      init: { fn: () => { Object.defineProperty(navigator, "clipboard", { value: undefined }); }, arg: null },
    },
  ];
  for (const c of cases) {
    const { context, page } = await open(site, "day=2026-12-25&d=easy", { init: c.init, ...c.options });
    await key(page, "Escape");
    await key(page, "Enter");
    assert.ok(!(await shown(page, "summary_share_answer")));
    await press(page, "summary_share");
    assert.match(await text(page, "summary_share_answer"), c.says);
    if (c.options?.permissions) {
      const pasted = await page.evaluate(() => navigator.clipboard.readText());
      assert.match(pasted, /^Nest Egg, the market of 2026-12-25 \(easy\).*#day=2026-12-25&d=easy&v=\d+&m=/);
    }
    if (c.options?.isMobile) assert.match(await page.evaluate(() => window.__sheet), /2026-12-25/);
    page.check();
    await context.close();
  }
});

test("the end lists the day's bots with their net worth, how each plays and the player's place, kept in the past games", async () => {
  const link = consoleLink("day=2026-12-25&d=hard", TO_THE_END);
  const { context, page } = await open(site, link);
  await answerLink(page, "replay");
  await page.waitForFunction(() => document.documentElement.dataset.bots === "done", null, { timeout: 60000 });
  // The month's other messages close; the end stays.
  const ends = ["Disease_message", "Depression_message"];
  for (let i = 0; i < 5 && !ends.includes(await topModal(page)); i++) await key(page, "Escape");
  const end = await topModal(page);
  assert.ok(ends.includes(end), end);
  assert.ok(await shown(page, `${end}_par`), "the table of the day's bots");
  assert.equal(await text(page, `${end}_par_title`), "The day's bots");
  const place = await text(page, `${end}_par_place`);
  assert.match(place, /^Your place: [1-7] of 7$/);
  const rows = [];
  for (let i = 0; i < 7; i++) rows.push(await text(page, `${end}_par_${i}`));
  assert.equal(rows.filter((r) => / You: /.test(r)).length, 1, rows.join("\n"));
  // The lab's par, best first, each with how it plays.
  const par = (await page.evaluate(() => document.documentElement.dataset.par)).trimEnd().split("\n")
    .map((l) => l.split(" ")).map(([name, worth]) => ({ name, worth: Number(worth) }))
    .sort((a, b) => b.worth - a.worth);
  const bots = rows.filter((r) => !/ You: /.test(r));
  const names = { idle: "idler", saver: "saver", trader: "trader", gambler: "gambler", tycoon: "tycoon", random: "random player" };
  par.forEach((b, i) => {
    assert.match(bots[i], new RegExp(`^\\d\\. ${names[b.name]}: ${b.worth.toLocaleString("en-US")} — [a-z]`), bots[i]);
  });
  // The place is kept with the game: the past games show it on the day's row.
  await press(page, `${end}_close`);
  // The link skipped the title, so the title asks for the language first.
  if (await shown(page, "eng_lang_btn")) await press(page, "eng_lang_btn");
  await press(page, "past_games_btn");
  const n = place.match(/(\d) of 7/)[1];
  assert.match(await text(page, "past_day_0"), new RegExp(`2026-12-25 · place ${n}/7$`));
  page.check();
  await context.close();
});

test("the title says today's market was played, with its result, and still offers it and Continue", async () => {
  const today = new Date().toISOString().slice(0, 10);
  const list = {
    format: "nestegg-past-games", version: 1,
    games: [{ id: "a1", played: `${today}T08:00:00Z`, difficulty: "normal", day: today, result: "age", months: 348, age: 50,
      cash: 5000, net_worth: 987654, best_asset: "", best_gain: 0, par_place: 3, par_count: 7 }],
  };
  const { context, page } = await open(site, "", {
    init: { fn: (l) => { localStorage.setItem("Past_games", l); localStorage.setItem("Language", "3"); }, arg: JSON.stringify(list) },
  });
  assert.equal(await text(page, "daily_played"),
    "Du hast den Markt des Tages gespielt: Altersgrenze, Vermögen 987,654. Du kannst ihn noch einmal spielen.");
  assert.ok(await shown(page, "daily_btn"));
  await press(page, "daily_btn");
  assert.ok(await shown(page, "daily_about"), "today's market can be played again");
  page.check();
  await context.close();
});

test("Your life shows the day's bots faint beside the player, month by month as the lab plays them, each hidden from its legend", async () => {
  const { context, page } = await open(site, "day=2026-12-25&d=normal");
  await page.waitForFunction(() => document.documentElement.dataset.bots === "done", null, { timeout: 60000 });
  await key(page, "Escape");
  for (let m = 0; m < 4; m++) {
    await press(page, "name_next_move_btn_node");
    for (let i = 0; i < 3 && await topModal(page); i++) await key(page, "Escape");
  }
  await press(page, "life_btn");
  const chart = page.locator('[data-name="life_bots_chart"]');
  await chart.waitFor();
  // The chart's table: a row a month, a column a line (the player's first).
  const table = await chart.locator("table").evaluate((t) => [...t.rows].map((r) => [...r.cells].map((c) => c.textContent)));
  assert.deepEqual(table[0].slice(1), ["You", "idler", "saver", "trader", "gambler", "tycoon", "random player"]);
  assert.equal(table.length, 1 + 5, "months 0 to 4");
  const r = spawnSync(binary("tools/lab/nestegg-lab"), ["--day", "2026-12-25", "--difficulty", "normal", "--months"], { encoding: "utf8" });
  assert.equal(r.status, 0, r.stderr);
  const lab = new Map();
  for (const l of r.stdout.trimEnd().split("\n")) {
    const [name, month, worth] = l.split(" ");
    if (!lab.has(name)) lab.set(name, []);
    lab.get(name)[Number(month)] = Number(worth).toLocaleString("en-US");
  }
  ["idle", "saver", "trader", "gambler", "tycoon", "random"].forEach((bot, i) => {
    for (let m = 0; m <= 4; m++) assert.equal(table[1 + m][2 + i], lab.get(bot)[m], `${bot} in month ${m}`);
  });
  // The bots are faint and beneath; the player's line is not.
  assert.equal(await chart.locator("polyline.c-line.c-ghost").count(), 6);
  assert.equal(await chart.locator("polyline.c-line-0:not(.c-ghost)").count(), 1);
  // A bot's entry hides its line and shows it again.
  const trader = chart.locator('.legend-toggle[data-line="bot_trader"]');
  assert.equal(await trader.getAttribute("aria-pressed"), "true");
  await trader.click();
  assert.equal(await chart.locator('.legend-toggle[data-line="bot_trader"]').getAttribute("aria-pressed"), "false");
  assert.equal(await chart.locator("polyline.c-ghost").count(), 5);
  assert.equal(await chart.locator("polyline.c-line-3").count(), 0);
  await chart.locator('.legend-toggle[data-line="bot_trader"]').click();
  assert.equal(await chart.locator("polyline.c-ghost").count(), 6);
  page.check();
  await context.close();
});
