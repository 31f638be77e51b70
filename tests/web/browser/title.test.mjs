// The title screen drawn into the page at build time: the same DOM the module
// draws for the first frame (so nothing moves when it takes over), taken out
// for a start it was not drawn for, and a press on it before the module is
// ready answered once it is.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { drawnPage } from "../../../frontends/web/prerender.mjs";
import { watchedPage } from "../lib.mjs";
import { DESKTOP, PHONE, ready, shown, startSite, text } from "./game_lib.mjs";

let site;
before(async () => { site = await startSite(); });
after(async () => { await site?.close(); });

// Sums the page's layout shifts from its first paint on.
function countShifts() {
  window.__shift = 0;
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) if (!e.hadRecentInput) window.__shift += e.value;
  }).observe({ type: "layout-shift", buffered: true });
}

// A page whose module is held back until release() is called, so the drawn title is all there is.
async function heldPage({ viewport = PHONE, stored = null } = {}) {
  const context = await site.browser.newContext({ viewport, serviceWorkers: "block" });
  await context.addInitScript(countShifts);
  if (stored !== null) await context.addInitScript((v) => localStorage.setItem("Language", v), stored);
  let release;
  const held = new Promise((r) => { release = r; });
  await context.route("**/nestegg.wasm", async (route) => {
    await held;
    await route.continue();
  });
  const page = await watchedPage(context);
  return { context, page, release };
}

const titleShown = (page) => page.waitForFunction(() => document.documentElement.dataset.state === "title", null, { timeout: 15000 });
const frames = (page) => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));

test("the drawn title is the module's first frame, and only for the start it was drawn for", async () => {
  const cases = [
    { what: "a first start", stored: null, file: "", drawn: true, word: "New game" },
    { what: "French stored", stored: "7", file: "title-7.html", drawn: true, word: "Nouvelle partie" },
    { what: "Georgian stored", stored: "4", file: "title-4.html", drawn: true, word: null },
    { what: "French stored, the first start's page", stored: "7", file: "", drawn: false, word: "Nouvelle partie" },
  ];
  for (const c of cases) {
    const { context, page, release } = await heldPage({ stored: c.stored });
    await page.goto(`${site.server.url}${c.file}?seed=11`);
    let early = null;
    if (c.drawn) {
      await titleShown(page);
      await frames(page); // painted before the module arrives
      early = await page.evaluate(drawnPage);
    } else {
      await page.waitForLoadState("domcontentloaded");
      await frames(page);
      assert.equal(await page.locator("#app [data-name]").count(), 0, `${c.what}: nothing drawn for another start shows`);
      assert.equal(await page.locator("#page-tools").isHidden(), true, c.what);
    }
    release();
    await ready(page);
    await frames(page);
    const live = await page.evaluate(drawnPage);
    if (early) {
      for (const part of ["app", "tools", "body", "lang", "style", "cls"])
        assert.equal(early[part], live[part], `${c.what}: the drawn ${part} is the module's`);
      assert.equal(await page.evaluate(() => window.__shift), 0, `${c.what}: nothing moved when the module took over`);
    }
    assert.equal(await page.evaluate(() => performance.getEntriesByName("nestegg-title").length), c.drawn ? 1 : 0, c.what);
    if (c.word) assert.equal((await text(page, "new_game_btn")).trim(), c.word, c.what);
    page.check();
    await context.close();
  }
});

test("a press on the drawn title before the module is ready is answered once it is", async () => {
  const cases = [
    { what: "a first start, English chosen", stored: null, file: "", press: "eng_lang_btn", gone: "Select_lang", comes: "new_game_btn" },
    { what: "English stored, a new game", stored: "0", file: "title-0.html", press: "new_game_btn", gone: null, comes: "easy_btn" },
  ];
  for (const c of cases) {
    const { context, page, release } = await heldPage({ viewport: DESKTOP, stored: c.stored });
    await page.goto(`${site.server.url}${c.file}?seed=11`);
    await titleShown(page);
    await page.locator(`button[data-name="${c.press}"]`).click();
    assert.equal(await page.evaluate(() => document.documentElement.dataset.state), "title", `${c.what}: the module was not there yet`);
    release();
    await ready(page);
    await page.locator(`[data-name="${c.comes}"]`).filter({ visible: true }).first().waitFor({ timeout: 5000 });
    if (c.gone) assert.equal(await shown(page, c.gone), false, c.what);
    assert.equal(await page.evaluate(() => localStorage.getItem("Language")), "0", c.what);
    page.check();
    await context.close();
  }
});
