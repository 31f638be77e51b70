// Two tabs of one game, the languages of the title screen and the controls
// the web build hides, export and import of a saved game.
import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import { after, before, test } from "node:test";
import { artifact, watchedPage } from "../lib.mjs";
import { key, onGameScreen, openGame, press, ready, record, shown, startSite, text, topModal } from "./game_lib.mjs";

let site;
before(async () => { site = await startSite(); });
after(async () => { await site?.close(); });

test("a second tab says the game is open elsewhere, takes over, and the first one stops", async () => {
  const { context, page: first } = await openGame(site);
  await press(first, "eng_lang_btn");
  const second = await watchedPage(context);
  await second.goto(site.server.url);
  const note = second.locator("#note");
  await note.waitFor({ state: "visible" });
  assert.match(await note.textContent(), /open in another tab/);
  assert.equal(await second.locator("[data-name]").count(), 0, "nothing of the game runs in the second tab");
  await second.screenshot({ path: artifact("second-tab-waiting.png") });

  await second.locator("#note .note-btn").click();
  await ready(second);
  const firstNote = first.locator("#note");
  await firstNote.waitFor({ state: "visible" });
  assert.match(await firstNote.textContent(), /open in another tab/);
  // The first tab takes no more input (the notice holds the page), so its game cannot save over the second's.
  assert.ok(await first.locator("#note").evaluate((d) => d.matches(":modal")));
  const reachable = await first.locator('[data-name="new_game_btn"]').evaluate((b) => {
    const r = b.getBoundingClientRect();
    return b.contains(document.elementFromPoint(r.x + r.width / 2, r.y + r.height / 2));
  });
  assert.equal(reachable, false, "the blocked tab's controls cannot be reached");

  await press(second, "new_game_btn");
  await press(second, "easy_btn");
  assert.ok(await onGameScreen(second));
  // Taking it back reloads the first tab on what the second one left.
  await first.locator("#note .note-btn").click();
  await ready(first);
  const secondNote = second.locator("#note");
  await secondNote.waitFor({ state: "visible" });
  assert.ok(await first.locator('[data-name="continue_btn"]').isVisible());
  first.check();
  second.check();
  await context.close();
});

test("Georgian by a stored index, German by its control; the web build hides some controls", async () => {
  const georgian = await openGame(site, {
    init: { fn: () => { if (!sessionStorage.getItem("s")) { sessionStorage.setItem("s", "1"); localStorage.setItem("Language", "4"); } } },
  });
  let page = georgian.page;
  assert.equal(await text(page, "new_game_btn"), "ახალი თამაში");
  await page.screenshot({ path: artifact("title-georgian.png") });
  page.check();
  await georgian.context.close();

  const fresh = await openGame(site);
  page = fresh.page;
  // The chooser of the web build: no Russian, Ukrainian or Georgian control.
  for (const hidden of ["rus_lang_btn", "ukr_lang_btn", "geo_lang_btn"]) assert.equal(await shown(page, hidden), false, hidden);
  for (const kept of ["eng_lang_btn", "de_lang_btn", "uz_lang_btn"]) assert.ok(await shown(page, kept), kept);
  assert.equal(await text(page, "uz_lang_btn"), "Oʻzbekcha");
  await press(page, "de_lang_btn");
  await page.waitForFunction(() => document.querySelector('[data-name="new_game_btn"]')?.textContent === "Neues Spiel");
  assert.equal(await text(page, "continue_btn"), "Weiterspielen");
  // The title screen of the web build: its heading, no quit, no rating control.
  assert.ok(await shown(page, "header"));
  for (const hidden of ["quit_btn", "rate_game_btn", "game_banner"]) assert.equal(await shown(page, hidden), false, hidden);
  await page.screenshot({ path: artifact("title-german.png") });
  // German stays after a reload.
  await page.reload();
  await ready(page);
  await page.waitForFunction(() => document.querySelector('[data-name="new_game_btn"]')?.textContent === "Neues Spiel");
  page.check();
  await fresh.context.close();
});

test("export downloads the saved game; import brings it into another browser", async () => {
  const a = await openGame(site, { seed: 77 });
  await press(a.page, "eng_lang_btn");
  await press(a.page, "new_game_btn");
  await press(a.page, "easy_btn");
  await key(a.page, "Escape");
  await key(a.page, "Enter");
  await key(a.page, "Escape");
  const saved = await record(a.page);
  const cash = await text(a.page, "gold_disp");
  await press(a.page, "name_menu_btn_node");
  const [download] = await Promise.all([a.page.waitForEvent("download"), a.page.locator("#export-btn").click()]);
  const file = artifact("exported-Save.txt");
  await download.saveAs(file);
  assert.equal(download.suggestedFilename(), "Save.txt");
  const content = await readFile(file, "utf8");
  assert.ok(content.length > 100, "a save file came down");
  a.page.check();
  await a.context.close();

  const b = await openGame(site, {
    init: { fn: () => { if (!sessionStorage.getItem("s")) { sessionStorage.setItem("s", "1"); localStorage.setItem("Language", "0"); } } },
  });
  // A file that is not a saved game: a message, nothing stored.
  await b.page.locator("#import-file").setInputFiles({ name: "Save.txt", mimeType: "text/plain", buffer: Buffer.from("not a save\n") });
  await b.page.locator("#note").waitFor({ state: "visible" });
  await b.page.locator("#note .note-btn").click();
  assert.equal(await record(b.page), null);

  await b.page.locator("#import-file").setInputFiles(file);
  await b.page.locator("#note").waitFor({ state: "visible" });
  await b.page.locator("#note .note-btn").click();
  const imported = await record(b.page);
  assert.ok(imported);
  await press(b.page, "continue_btn");
  assert.equal(await text(b.page, "gold_disp"), cash);
  // The record holds what the save file holds (the revenue history is not in it).
  assert.deepEqual(Object.keys(JSON.parse(imported)), Object.keys(JSON.parse(saved)));
  b.page.check();
  await b.context.close();
});

// Plays one month from the game screen, closing what the month opened.
async function month(page) {
  await key(page, "Enter");
  for (let i = 0; i < 4 && (await topModal(page)) !== null; i++) await key(page, "Escape");
}

test("a tab that takes over goes on from the other tab's last month, not from what it saw at its opening", async () => {
  const { context, page: a } = await openGame(site, { seed: 21 });
  await press(a, "eng_lang_btn");
  await press(a, "new_game_btn");
  await press(a, "easy_btn");
  for (let i = 0; i < 3 && (await topModal(a)) !== null; i++) await key(a, "Escape");
  await month(a);
  await month(a);
  const b = await watchedPage(context);
  await b.goto(site.server.url);
  await b.locator("#note").waitFor({ state: "visible" });
  // A plays on while B waits.
  for (let i = 0; i < 3; i++) await month(a);
  const latest = JSON.parse(await record(a));
  const dateA = await text(a, "date");

  await b.locator("#note .note-btn").click();
  await ready(b);
  assert.equal(JSON.parse(await record(b)).mon, latest.mon, "the store still holds A's month");
  await press(b, "continue_btn");
  for (let i = 0; i < 3 && (await topModal(b)) !== null; i++) await key(b, "Escape");
  assert.equal(await text(b, "date"), dateA, "B continues where A stopped");
  await month(b);
  const next = JSON.parse(await record(b));
  assert.equal(next.year * 12 + next.mon, latest.year * 12 + latest.mon + 1, "B's month follows A's last one");
  b.check();
  await context.close();
});

test("Import over a saved game asks first, and keeps the replaced game aside; a huge file is refused unread", async () => {
  const { context, page } = await openGame(site, { seed: 31 });
  await press(page, "eng_lang_btn");
  await press(page, "new_game_btn");
  await press(page, "easy_btn");
  for (let i = 0; i < 3 && (await topModal(page)) !== null; i++) await key(page, "Escape");
  await month(page);
  await press(page, "name_menu_btn_node");
  const [download] = await Promise.all([page.waitForEvent("download"), page.locator("#export-btn").click()]);
  const file = artifact("import-over-Save.txt");
  await download.saveAs(file);
  const exported = await record(page);
  // A longer game is saved now.
  await press(page, "continue_btn");
  for (let i = 0; i < 3 && (await topModal(page)) !== null; i++) await key(page, "Escape");
  await month(page);
  await month(page);
  await press(page, "name_menu_btn_node");
  const longer = await record(page);
  assert.notEqual(longer, exported);

  const note = page.locator("#note");
  await page.locator("#import-file").setInputFiles(file);
  await note.waitFor({ state: "visible" });
  assert.match(await note.textContent(), /replaces the game saved/);
  await page.screenshot({ path: artifact("import-asks.png") });
  await note.locator(".note-alt").click();
  assert.equal(await record(page), longer, "Cancel keeps the saved game");

  await page.locator("#import-file").setInputFiles(file);
  await note.waitFor({ state: "visible" });
  await note.locator(".note-btn").click();
  await page.waitForFunction(() => /imported/.test(document.querySelector("#note .note-text")?.textContent ?? ""));
  await note.locator(".note-btn").click();
  assert.equal(JSON.parse(await record(page)).mon, JSON.parse(exported).mon, "the file's game is the saved one");
  assert.equal(await page.evaluate(() => localStorage.getItem("Save_string.replaced")), longer, "the replaced game is kept");

  // Far beyond any saved game: refused by its size, with no question and nothing stored.
  const now = await record(page);
  await page.locator("#import-file").setInputFiles({ name: "Save.txt", mimeType: "text/plain", buffer: Buffer.alloc(17 << 20, 48) });
  await note.waitFor({ state: "visible" });
  assert.match(await note.textContent(), /far too large/);
  assert.equal(await note.locator(".note-alt").isVisible(), false);
  await note.locator(".note-btn").click();
  assert.equal(await record(page), now);
  page.check();
  await context.close();
});
