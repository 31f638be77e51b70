// Past games and the picture of this game in the browser: a hard game played
// to its end by the next-month control, its picture with the marked months in
// the end panel and in "Your life", the title screen's list and a game's
// result, recorded once when continued, and carried out and back by the page's
// export and import.
import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import { after, before, test } from "node:test";
import { artifact } from "../lib.mjs";
import { DESKTOP, PHONE, key, onGameScreen, openGame, openPanels, press, startSite, text, topModal } from "./game_lib.mjs";

let site;
before(async () => { site = await startSite(); });
after(async () => { await site?.close(); });

const pastGames = (page) => page.evaluate(() => JSON.parse(localStorage.getItem("Past_games") ?? '{"games":[]}').games);

// Months until an end panel is up; the month's messages are closed on the way.
async function playToTheEnd(page) {
  for (let i = 0; i < 60; i++) {
    const top = await topModal(page);
    if (top === "Depression_message" || top === "Disease_message") return top;
    if (top !== null) await key(page, "Escape");
    else await press(page, "name_next_move_btn_node");
  }
  assert.fail("no end came");
}

for (const [label, viewport] of [["phone", PHONE], ["desktop", DESKTOP]]) {
  test(`a game played to its end is recorded once, drawn and listed (${label} ${viewport.width}x${viewport.height})`, async () => {
    const { context, page } = await openGame(site, { viewport, seed: 5 });
    await press(page, "eng_lang_btn");
    await press(page, "new_game_btn");
    await press(page, "hard_btn");
    await key(page, "Escape");
    const end = await playToTheEnd(page);

    // The end panel draws the game's picture: four lines, the bankruptcies marked.
    const chart = page.locator(`dialog[open] [data-name="${end}_life_chart"]`);
    await chart.waitFor();
    assert.equal(await chart.locator("polyline.c-line").count(), 4);
    assert.ok(await chart.locator(".c-mark-0").count() >= 1, "a bankruptcy is marked");
    assert.deepEqual(await chart.locator(".chart-legend li").allTextContents(),
      ["Net worth", "Cash", "Debt", "Deposit", "Bankruptcy"]);
    assert.ok((await chart.locator(".c-month").allTextContents()).includes("2018"));
    await chart.scrollIntoViewIfNeeded();
    await page.screenshot({ path: artifact(`${label}-life-end.png`) });
    let games = await pastGames(page);
    assert.equal(games.length, 1);
    assert.equal(games[0].result, end === "Depression_message" ? "depression" : "illness");
    assert.equal(games[0].difficulty, "hard");

    // Continued, the end comes again with the next month: still one game.
    await press(page, `${end}_close`);
    await press(page, "continue_btn");
    assert.ok(await onGameScreen(page));
    await key(page, "Escape");
    await press(page, "life_btn");
    const life = page.locator('dialog[open] [data-name="life_chart"]');
    await life.waitFor();
    assert.equal(await life.locator("polyline.c-line").count(), 4);
    await page.screenshot({ path: artifact(`${label}-life-panel.png`) });
    await key(page, "Escape");
    assert.equal(await playToTheEnd(page), end);
    games = await pastGames(page);
    assert.equal(games.length, 1, "a continued game is not recorded twice");

    // The title screen lists it; its row opens its result.
    await press(page, `${end}_close`);
    await press(page, "past_games_btn");
    const row = await text(page, "past_game_0");
    assert.match(row, /^1\. (Depression|Illness) · /);
    await page.screenshot({ path: artifact(`${label}-title-past-games.png`) });
    await press(page, "past_game_0");
    const open = await openPanels(page);
    assert.equal(open[open.length - 1].name, "past_result");
    assert.match(await text(page, "past_result_4"), /^Age: \d+$/);
    await page.screenshot({ path: artifact(`${label}-title-past-result.png`) });
    page.check();
    await context.close();
  });
}

test("the page exports past games as JSON and CSV, and imports them into another browser", async () => {
  const a = await openGame(site, { viewport: DESKTOP, seed: 5 });
  await press(a.page, "eng_lang_btn");
  await press(a.page, "new_game_btn");
  await press(a.page, "hard_btn");
  await key(a.page, "Escape");
  const end = await playToTheEnd(a.page);
  await press(a.page, `${end}_close`);
  const grab = async (id) => {
    const [download] = await Promise.all([a.page.waitForEvent("download"), a.page.locator(id).click()]);
    const file = artifact(`exported-${download.suggestedFilename()}`);
    await download.saveAs(file);
    return { name: download.suggestedFilename(), file, content: await readFile(file, "utf8") };
  };
  const json = await grab("#past-json-btn");
  assert.equal(json.name, "PastGames.json");
  const listed = JSON.parse(json.content);
  assert.equal(listed.format, "nestegg-past-games");
  assert.equal(listed.games.length, 1);
  const csv = await grab("#past-csv-btn");
  assert.equal(csv.name, "PastGames.csv");
  const lines = csv.content.trim().split("\r\n");
  assert.equal(lines[0], "played,difficulty,day,seed,result,months,age,cash,net_worth,best_asset,best_gain");
  assert.equal(lines.length, 2);
  assert.equal(lines[1].split(",")[7], String(listed.games[0].cash));
  a.page.check();
  await a.context.close();

  const b = await openGame(site, {
    init: { fn: () => { if (!sessionStorage.getItem("s")) { sessionStorage.setItem("s", "1"); localStorage.setItem("Language", "0"); } } },
  });
  // A damaged list: a message, nothing added.
  await b.page.locator("#import-file").setInputFiles({ name: "PastGames.json", mimeType: "application/json",
    buffer: Buffer.from('{"format":"nestegg-past-games","version":1,"games":[{"id":"x"}]}') });
  await b.page.locator("#note").waitFor({ state: "visible" });
  assert.match(await b.page.locator("#note .note-text").textContent(), /could not be read/);
  await b.page.locator("#note .note-btn").click();
  assert.equal((await pastGames(b.page)).length, 0);
  // The exported list comes in once, however often it is imported.
  for (const want of ["1 past games were added.", "0 past games were added."]) {
    await b.page.locator("#import-file").setInputFiles(json.file);
    await b.page.locator("#note").waitFor({ state: "visible" });
    assert.equal(await b.page.locator("#note .note-text").textContent(), want);
    await b.page.locator("#note .note-btn").click();
  }
  assert.deepEqual(await pastGames(b.page), listed.games);
  await press(b.page, "past_games_btn");
  assert.match(await text(b.page, "past_game_0"), /^1\. /);
  b.page.check();
  await b.context.close();
});
