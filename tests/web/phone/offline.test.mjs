// The installed game: a valid manifest with its icons, a service worker that
// controls the page, a start with no network after one visit, and an update
// that arrives at the next start with a notice and leaves the saved game alone.
import assert from "node:assert/strict";
import { cp, mkdtemp, readFile, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, test } from "node:test";
import { buildPwa } from "../../../frontends/web/pwa/build.mjs";
import { SITE, artifact, watchedPage } from "../lib.mjs";
import { LANGUAGES, PORTRAIT, phone, ready, shownByName, startPhoneSite, tap, tapClose, textOf, topPanel, until } from "./phone_lib.mjs";

let site;
before(async () => { site = await startPhoneSite(); });
after(async () => { await site?.close(); });

// Width and height from a PNG's header, or null when it is no PNG.
function pngSize(buf) {
  const sig = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
  if (buf.length < 24 || sig.some((b, i) => buf[i] !== b) || buf.toString("latin1", 12, 16) !== "IHDR") return null;
  return { width: buf.readUInt32BE(16), height: buf.readUInt32BE(20) };
}

async function controlled(page) {
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });
}

// A new game with one month played, so there is a saved game to continue.
async function playAMonth(page) {
  await tap(page, "new_game_btn");
  await tap(page, "easy_btn");
  await tapClose(page); // the help at the start
  await tap(page, "name_next_move_btn_node");
  assert.equal(await topPanel(page), "summary");
  await tapClose(page);
  return { cash: await textOf(page, "gold_disp"), date: await textOf(page, "date"),
    saved: await page.evaluate(() => localStorage.getItem("Save_string")) };
}

test("the manifest is valid, its icons have the stated sizes, and the browser finds the game installable", async () => {
  const { context, page } = await phone(site);
  const href = await page.locator('link[rel="manifest"]').getAttribute("href");
  assert.ok(href, "the page links its manifest");
  const murl = new URL(href, site.server.url).href;
  const res = await page.request.get(murl);
  assert.equal(res.status(), 200);
  const m = JSON.parse(await res.text());
  assert.equal(m.name, "Nest Egg");
  assert.ok(m.short_name && m.short_name.length <= 12, "a short name that fits under an icon");
  assert.equal(m.display, "standalone");
  assert.equal(m.orientation, "portrait");
  assert.match(m.theme_color, /^#[0-9a-f]{6}$/i);
  assert.equal(m.theme_color.toLowerCase(),
    (await page.locator('meta[name="theme-color"]').getAttribute("content")).toLowerCase(), "one theme colour");
  const start = new URL(m.start_url, murl), scope = new URL(m.scope, murl);
  assert.ok(start.href.startsWith(scope.href), "the start address lies in the scope");
  const sizes = new Set();
  for (const icon of m.icons) {
    const r = await page.request.get(new URL(icon.src, murl).href);
    assert.equal(r.status(), 200, icon.src);
    assert.equal(r.headers()["content-type"], icon.type, icon.src);
    const size = pngSize(await r.body());
    assert.ok(size, `${icon.src} is a PNG`);
    assert.equal(`${size.width}x${size.height}`, icon.sizes, `${icon.src} has the size it states`);
    sizes.add(icon.sizes);
  }
  assert.ok(sizes.has("192x192") && sizes.has("512x512"), `icons of 192 and 512 pixels: ${[...sizes]}`);

  // The browser's own reading of the manifest and its installability checks.
  await controlled(page);
  const cdp = await context.newCDPSession(page);
  const app = await cdp.send("Page.getAppManifest");
  assert.deepEqual(app.errors, [], "the browser reads the manifest without errors");
  const inst = await cdp.send("Page.getInstallabilityErrors");
  // A test browser profile is always private; that one reason aside, nothing may stand in the way.
  assert.deepEqual(inst.installabilityErrors.filter((e) => e.errorId !== "in-incognito"), [], "the browser would install the game");
  page.check();
  await context.close();
});

test("after one visit the game starts with no network, in its language, and Continue restores it", async () => {
  const own = await startPhoneSite();
  try {
    const { context, page } = await phone(own, PORTRAIT, { seed: 31 });
    await tap(page, "de_lang_btn");
    await page.waitForFunction(() => performance.getEntriesByType("resource").some((e) => e.name.includes("/Lang/DE")));
    const german = await textOf(page, "new_game_btn");
    assert.notEqual(german, "New game");
    const game = await playAMonth(page);
    assert.ok(game.saved?.startsWith('{"gold":'), "the month was saved");
    await controlled(page);
    await until(page, async () => (await caches.match("Lang/DE")) !== undefined, null, "the language file in the cache");

    await own.server.down();
    await context.setOffline(true);
    await page.reload();
    await ready(page);
    assert.equal(await textOf(page, "new_game_btn"), german, "the language file came from the cache");
    assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null), "the service worker controls the page");
    await tap(page, "continue_btn");
    assert.equal(await textOf(page, "gold_disp"), game.cash);
    assert.equal(await textOf(page, "date"), game.date);
    // A month played offline saves as ever.
    await tap(page, "name_next_move_btn_node");
    assert.notEqual(await page.evaluate(() => localStorage.getItem("Save_string")), game.saved);
    await page.screenshot({ path: artifact("phone-offline-continue.png") });
    page.check();
    await context.close();
  } finally {
    await own.close();
  }
});

test("the module of what the title never runs comes after the title, stays offline, and the day's bots play from it offline", async () => {
  const own = await startPhoneSite();
  try {
    const { context, page } = await phone(own, PORTRAIT, { seed: 33 });
    await controlled(page);
    await until(page, async () => (await caches.match("nestegg.deferred.wasm")) !== undefined, null, "the second module in the cache");
    const asked = await page.evaluate(() => {
      const ready = performance.getEntriesByName("nestegg-ready")[0].startTime;
      return performance.getEntriesByType("resource").filter((e) => e.name.endsWith("/nestegg.deferred.wasm")).map((e) => e.startTime >= ready);
    });
    assert.deepEqual(asked, [true], "fetched once, after the title was up");

    await own.server.down();
    await context.setOffline(true);
    const early = [];
    page.on("console", (m) => { if (/needed before the page asked for it/.test(m.text())) early.push(m.text()); });
    await page.goto(`${own.server.url}#day=2026-12-25&d=normal`);
    await ready(page);
    assert.deepEqual(early, [], "a day's link opens without the second module");
    await page.waitForFunction(() => document.documentElement.dataset.bots === "done", null, { timeout: 60000 });
    assert.notEqual(await page.evaluate(() => document.documentElement.dataset.par), "", "the bots reached their par offline");
    page.check();
    await context.close();
  } finally {
    await own.close();
  }
});

test("a new version comes in at the next start with a short notice; the saved game stays", async () => {
  const dir = await mkdtemp(join(tmpdir(), "nestegg-site-"));
  await cp(SITE, dir, { recursive: true });
  await rm(join(dir, "app.js.gz"), { force: true });
  const own = await startPhoneSite(dir);
  try {
    const v1 = await buildPwa(dir);
    const { context, page } = await phone(own, PORTRAIT, { seed: 41 });
    await tap(page, "eng_lang_btn");
    const game = await playAMonth(page);
    await controlled(page);
    assert.equal(await page.locator(".update-note").count(), 0, "no notice on a first visit");
    await page.close();

    // The next build: one changed file is a new version.
    await writeFile(join(dir, "app.js"), `${await readFile(join(dir, "app.js"), "utf8")}\n/* new-version-mark */\n`);
    const v2 = await buildPwa(dir);
    assert.notEqual(v2.version, v1.version);

    // The start that finds the new version still runs the one it had.
    const second = await watchedPage(context);
    await second.goto(own.server.url);
    await ready(second);
    await until(second, async (v) => {
      const keys = await caches.keys();
      return keys.includes(`nestegg-${v}`) && keys.filter((k) => k.startsWith("nestegg-")).length === 1;
    }, v2.version, "the new version in place of the old");
    await tap(second, "continue_btn");
    assert.equal(await textOf(second, "date"), game.date, "nothing interrupts the game in progress");
    assert.equal(await second.locator(".update-note").count(), 0, "no notice during a game");
    second.check();
    await second.close();

    // The start after it: the new version, a notice on the title screen, the same saved game.
    const third = await watchedPage(context);
    await third.goto(own.server.url);
    await ready(third);
    const code = await third.evaluate(async () => (await fetch("app.js")).text());
    assert.ok(code.includes("new-version-mark"), "the new version's files are served");
    const note = third.locator(".update-note");
    await note.waitFor({ state: "visible" });
    assert.equal(await note.getAttribute("role"), "status");
    assert.ok((await note.textContent()).trim().length > 0);
    await third.screenshot({ path: artifact("phone-update-notice.png") });
    assert.equal(await third.evaluate(() => localStorage.getItem("Save_string")), game.saved, "the update left the saved game alone");
    await tap(third, "continue_btn");
    assert.equal(await note.count(), 0, "the notice goes with the next tap");
    assert.equal(await textOf(third, "gold_disp"), game.cash);
    assert.equal(await textOf(third, "date"), game.date);
    third.check();

    // Once shown, it does not come again.
    assert.equal(await third.evaluate(async () => (await caches.match("./__updated")) === undefined), true);
    await context.close();
  } finally {
    await own.close();
    await rm(dir, { recursive: true, force: true });
  }
});

test("the worker keeps the files the page loaded without fetching them again, and opens the next start on the title drawn in the stored language", async () => {
  const own = await startPhoneSite();
  try {
    const { context, page } = await phone(own, PORTRAIT, { seed: 51 });
    await controlled(page);
    await until(page, async () => {
      for (const k of await caches.keys()) if ((await (await caches.open(k)).keys()).some((r) => r.url.endsWith("nestegg.wasm"))) return true;
      return false;
    }, null, "the offline cache filled");
    const times = (f) => own.server.files.filter((x) => x === f).length;
    for (const f of ["/app.js", "/nestegg.js", "/nestegg.wasm"]) assert.equal(times(f), 1, `${f} sent once`);

    const french = String(LANGUAGES.indexOf("FR"));
    await tap(page, "fr_lang_btn");
    await until(page, async (lang) => (await (await caches.match("./__title"))?.text()) === lang &&
      (await caches.match(`./title-${lang}.html`)) !== undefined, french, "the French title in the cache");
    const word = await textOf(page, "new_game_btn");
    await page.reload();
    await page.waitForFunction(() => document.documentElement.dataset.state !== undefined);
    assert.equal(await page.evaluate(() => document.documentElement.dataset.title), french, "the page drawn for French");
    await ready(page);
    assert.equal(await page.evaluate(() => performance.getEntriesByName("nestegg-title").length), 1, "its title was shown");
    assert.equal(await textOf(page, "new_game_btn"), word);
    page.check();
    await context.close();
  } finally {
    await own.close();
  }
});
