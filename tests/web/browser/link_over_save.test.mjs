// Game links in the page over a saved game: the page asks first, at the start
// and during a game (it listens for address changes), and keeps every replaced
// game under a key of its own; during a game a link that cannot be opened says
// why on the game screen; any ?seed= is taken as a number or word, or refused
// with a message.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { artifact, watchedPage } from "../lib.mjs";
import { key, onGameScreen, press, ready, record, shown, startSite, text } from "./game_lib.mjs";

let site;
before(async () => { site = await startSite(); });
after(async () => { await site?.close(); });

async function fresh(address) {
  const context = await site.browser.newContext({ viewport: { width: 1280, height: 800 } });
  const page = await watchedPage(context);
  await page.goto(`${site.server.url}${address}`);
  await ready(page);
  return { context, page };
}

const stored = (page, k) => page.evaluate((name) => localStorage.getItem(name), k);

async function month(page) {
  await key(page, "Escape");
  await key(page, "Enter");
  await key(page, "Escape");
}

test("a link over a saved game asks first, at the start and during a game, and keeps each replaced game", async () => {
  const { context, page } = await fresh("?seed=5#day=2026-12-25&d=easy");
  assert.ok(await onGameScreen(page), "no saved game: the link opens at once");
  await month(page);
  const first = await record(page);
  assert.ok(first);
  const note = page.locator("#note");

  // At the start (another address, so the page loads anew): asked; Cancel
  // keeps the game and takes the link out of the address.
  await page.goto(`${site.server.url}?seed=9#seed=other&d=hard`);
  await ready(page);
  await note.waitFor({ state: "visible" });
  assert.match(await note.textContent(), /in place of the game you have saved.*Save_string\.replaced\./);
  await page.screenshot({ path: artifact("link-over-save-asks.png") });
  await note.locator(".note-alt").click();
  assert.equal(await record(page), first, "Cancel keeps the saved game");
  assert.equal(await page.evaluate(() => location.hash), "");
  assert.equal(await stored(page, "Save_string.replaced"), null);

  // During a game: the address changes, the page asks, and the link opens.
  if (await shown(page, "eng_lang_btn")) await press(page, "eng_lang_btn");
  await press(page, "continue_btn");
  assert.ok(await onGameScreen(page));
  await page.evaluate(() => { location.hash = "#seed=other&d=hard"; });
  await note.waitFor({ state: "visible" });
  await note.locator(".note-btn").click();
  await page.waitForFunction(() => /seed=other/.test(localStorage.getItem("Game_origin") ?? ""));
  assert.equal(await stored(page, "Save_string.replaced"), first, "the replaced game is kept");
  assert.match(await stored(page, "Game_origin.replaced"), /day=2026-12-25&d=easy/, "with the record of its day");
  await month(page);
  const second = await record(page);

  // Another one takes the next key; the first kept game stays.
  await page.evaluate(() => { location.hash = "#day=2026-12-26&d=normal"; });
  await note.waitFor({ state: "visible" });
  assert.match(await note.textContent(), /Save_string\.replaced-2\./);
  await note.locator(".note-btn").click();
  await page.waitForFunction(() => /day=2026-12-26/.test(localStorage.getItem("Game_origin") ?? ""));
  assert.equal(await stored(page, "Save_string.replaced"), first);
  assert.equal(await stored(page, "Save_string.replaced-2"), second);
  page.check();
  await context.close();
});

test("during a game a damaged or other-version link says why on the game screen and changes nothing", async () => {
  const { context, page } = await fresh("?seed=6#seed=steady&d=normal");
  await month(page);
  const saved = await record(page);
  for (const bad of ["day=2026-13-45&d=normal", "day=2026-12-25&d=easy&v=9&m=AA"]) {
    await page.evaluate((h) => { location.hash = `#${h}`; }, bad);
    await page.waitForFunction(() => location.hash === "");
    assert.ok(await shown(page, "link_notice"), bad);
    assert.match(await text(page, "link_notice_txt"), /damaged|another version/);
    assert.equal(await page.locator("#note").isVisible(), false, "nothing is asked of a link that cannot open");
    assert.equal(await record(page), saved, bad);
    if (bad.includes("v=9")) await page.screenshot({ path: artifact("link-during-game-refused.png") });
    await key(page, "Escape");
  }
  page.check();
  await context.close();
});

test("any ?seed= is taken as a number or a word, or refused with a message", async () => {
  const cases = [
    { seed: "18446744073709551615", taken: true },
    { seed: "99999999999999999999999", taken: true },
    { seed: "friends", taken: true },
    { seed: "-1", taken: true },
    { seed: "", taken: false },
    { seed: "two%20words", taken: false },
    { seed: "x".repeat(25), taken: false },
  ];
  const games = new Map();
  for (const c of cases) {
    const { context, page } = await fresh(`?seed=${c.seed}`);
    const note = page.locator("#note");
    if (c.taken) {
      assert.equal(await note.isVisible(), false, c.seed);
    } else {
      await note.waitFor({ state: "visible" });
      assert.match(await note.textContent(), /not a number or a word/, c.seed);
      await note.locator(".note-btn").click();
    }
    if (await shown(page, "eng_lang_btn")) await press(page, "eng_lang_btn");
    await press(page, "new_game_btn");
    await press(page, "easy_btn");
    assert.ok(await onGameScreen(page), c.seed);
    games.set(c.seed, await record(page));
    page.check();
    await context.close();
  }
  // A word seeds the same game every time.
  const { context, page } = await fresh("?seed=friends");
  if (await shown(page, "eng_lang_btn")) await press(page, "eng_lang_btn");
  await press(page, "new_game_btn");
  await press(page, "easy_btn");
  assert.equal(await record(page), games.get("friends"));
  assert.notEqual(games.get("friends"), games.get("18446744073709551615"));
  await context.close();
});
