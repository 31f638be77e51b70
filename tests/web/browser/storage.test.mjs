// What the browser keeps can be damaged or refuse writes: the page must
// stay a usable game either way.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { artifact } from "../lib.mjs";
import { key, onGameScreen, openGame, openPanels, press, record, startSite, text, topModal } from "./game_lib.mjs";

let site;
let good; // a real record, one month into a game
before(async () => {
  site = await startSite();
  const { context, page } = await openGame(site, { seed: 3 });
  await press(page, "eng_lang_btn");
  await press(page, "new_game_btn");
  await press(page, "easy_btn");
  await key(page, "Escape");
  await key(page, "Enter");
  good = await record(page);
  page.check();
  await context.close();
});
after(async () => { await site?.close(); });

function edited(fn) {
  const r = JSON.parse(good);
  fn(r);
  return JSON.stringify(r);
}

const damaged = [
  ["empty text", ""],
  ["not JSON", "this is not a saved game"],
  ["cut in half", () => good.slice(0, Math.floor(good.length / 2))],
  ["JSON null", "null"],
  ["an array", "[1,2,3]"],
  ["a string", '"gold"'],
  ["deep nesting", () => "[".repeat(100000) + "]".repeat(100000)],
  ["cash as text", () => edited((r) => { r.gold = "lots"; })],
  ["absurd cash", () => edited((r) => { r.gold = 1e300; })],
  ["negative age and month", () => edited((r) => { r.age = -5; r.mon = -40; r.year = -2147483648; })],
  ["short price history", () => edited((r) => { r.btc_prices = [1, 2, 3]; })],
  ["history of texts", () => edited((r) => { r.oil_prices = Array(25).fill("x"); })],
  ["lots out of step", () => edited((r) => { r.btc_av_price = [1, 2, 3]; r.btc_av_count = []; })],
  ["NaN-like floats", () => edited((r) => { r.health = "NaN"; r.happiness = -1e39; })],
  ["keys missing", () => JSON.stringify({ gold: 5 })],
  ["huge lot list", () => edited((r) => { r.it1_av_price = Array(200000).fill(7); r.it1_av_count = Array(200000).fill(1); })],
  ["byte order mark", () => "\ufeff" + good],
];

test("a damaged or absurd stored game: the load error panel or a clean game, never a dead page", async () => {
  const outcomes = [];
  for (const [name, value] of damaged) {
    const stored = typeof value === "function" ? value() : value;
    const { context, page } = await openGame(site, {
      init: { fn: ([s]) => {
        if (sessionStorage.getItem("seeded")) return;
        sessionStorage.setItem("seeded", "1");
        localStorage.setItem("Language", "0");
        localStorage.setItem("Save_string", s);
      }, arg: [stored] },
    });
    await press(page, "continue_btn");
    const panels = await openPanels(page);
    const game = await onGameScreen(page);
    assert.ok(game || panels.length > 0, `${name}: the game screen or a panel`);
    // Still a game: whatever is up closes, and a month can be played.
    for (let i = 0; i < 3 && (await topModal(page)) !== null; i++) await key(page, "Escape");
    if ((await topModal(page)) !== null) {
      // A panel only its own controls close (a won game): they are there.
      assert.ok((await page.locator("dialog.panel:modal button:visible").count()) > 0, `${name}: the panel can be left`);
    } else if (await onGameScreen(page)) {
      const before = await text(page, "date");
      await key(page, "Enter");
      assert.notEqual(await text(page, "date"), before, `${name}: a month plays`);
    } else {
      assert.ok((await page.locator("button:visible").count()) > 0, `${name}: the title has its controls`);
    }
    await page.screenshot({ path: artifact(`damaged-record-${name.replaceAll(" ", "-")}.png`) });
    outcomes.push(`${name}: ${game ? "game" : "title"} ${panels.map((p) => p.name).join(",")}`);
    page.check();
    await context.close();
  }
  assert.equal(outcomes.length, damaged.length);
});

test("a store that refuses writes: the notice, the old record kept, the next month plays", async () => {
  const { context, page } = await openGame(site, { seed: 9 });
  await press(page, "eng_lang_btn");
  await press(page, "new_game_btn");
  await press(page, "easy_btn");
  await key(page, "Escape");
  await key(page, "Enter");
  await key(page, "Escape");
  const kept = await record(page);
  assert.ok(kept);

  await page.evaluate(() => {
    Storage.prototype.setItem = function () {
      throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
    };
  });
  const date0 = await text(page, "date");
  await key(page, "Enter");
  const notice = await page.locator("dialog.panel[open]").filter({ hasText: "could not be saved" });
  assert.equal(await notice.count(), 1, "the notice is shown");
  await page.screenshot({ path: artifact("storage-refused-notice.png") });
  assert.equal(await record(page), kept, "the previous record is intact");
  const date1 = await text(page, "date");
  assert.notEqual(date1, date0, "the month was played");

  for (let i = 0; i < 4 && (await topModal(page)) !== null; i++) await key(page, "Escape");
  await key(page, "Enter");
  assert.notEqual(await text(page, "date"), date1, "the next month plays");
  assert.equal(await record(page), kept);
  page.check();
  await context.close();
});

test("site data blocked: the notice that nothing is kept, then a game that plays", async () => {
  const { context, page } = await openGame(site, {
    init: { fn: () => {
      // As a browser with this site's data blocked: both stores throw on any use.
      for (const name of ["localStorage", "sessionStorage"]) {
        Object.defineProperty(window, name, {
          configurable: true,
          get() { throw new DOMException("Access is denied for this document.", "SecurityError"); },
        });
      }
    } },
  });
  const note = page.locator("#note");
  await note.waitFor({ state: "visible" });
  assert.match(await note.textContent(), /keeps no data for this page/);
  await page.screenshot({ path: artifact("storage-blocked-notice.png") });
  await note.locator(".note-btn").click();
  await press(page, "eng_lang_btn");
  await press(page, "new_game_btn");
  await press(page, "easy_btn");
  for (let i = 0; i < 3 && (await topModal(page)) !== null; i++) await key(page, "Escape");
  const before = await text(page, "date");
  await key(page, "Enter");
  for (let i = 0; i < 3 && (await topModal(page)) !== null; i++) await key(page, "Escape");
  assert.notEqual(await text(page, "date"), before, "a month plays");
  await context.close();
});

test("in German, a damaged record and a refused month name no parser or browser words", async () => {
  const { context, page } = await openGame(site, {
    init: { fn: ([s]) => {
      if (sessionStorage.getItem("seeded")) return;
      sessionStorage.setItem("seeded", "1");
      localStorage.setItem("Language", "3");
      localStorage.setItem("Save_string", s);
    }, arg: ['{"gold":N'] },
  });
  await press(page, "continue_btn");
  const panel = page.locator('[data-name="err_txt"]').filter({ visible: true });
  await panel.waitFor();
  const said = await panel.textContent();
  assert.match(said, /kein gültiges JSON/);
  assert.doesNotMatch(said, /json\.exception|parse_error|last read/);
  page.check();
  await context.close();

  const german = await openGame(site, {
    init: { fn: () => {
      if (sessionStorage.getItem("seeded")) return;
      sessionStorage.setItem("seeded", "1");
      localStorage.setItem("Language", "3");
    } },
  });
  const p = german.page;
  await press(p, "new_game_btn");
  await press(p, "easy_btn");
  for (let i = 0; i < 3 && (await topModal(p)) !== null; i++) await key(p, "Escape");
  await p.evaluate(() => {
    Storage.prototype.setItem = function () {
      throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
    };
  });
  await key(p, "Enter");
  const notice = p.locator("dialog.panel[open]").filter({ hasText: "nicht gespeichert" });
  await notice.first().waitFor();
  const refused = await notice.first().textContent();
  assert.doesNotMatch(refused, /QuotaExceeded|Failed to execute|Storage/);
  assert.match(refused, /Speicher des Browsers/);
  await p.screenshot({ path: artifact("storage-refused-german.png") });
  p.check();
  await german.context.close();
});
