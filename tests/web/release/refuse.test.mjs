// The worker stores no file that is not its release's. A file changed on the
// way (a half-finished upload, a proxy that rewrites) is fetched once more,
// then refused: a language file the player picks is used but not kept, and an
// update with a changed file is not taken. The player keeps the version they
// have, is told the update is tried again, and the page's log says why; once
// the host serves the release whole, the update comes in.
import assert from "node:assert/strict";
import { appendFile, mkdir, rm } from "node:fs/promises";
import { join } from "node:path";
import { after, before, test } from "node:test";
import { artifact, launch, watchedPage } from "../lib.mjs";
import { PORTRAIT, ready, tap, tapClose, textOf, until } from "../phone/phone_lib.mjs";
import { pythonServer } from "./hosts.mjs";
import { makeRelease, sums, unpack, workFolder } from "./release_lib.mjs";

let work, A, B, browser;
before(async () => {
  work = await workFolder();
  A = await makeRelease(work, "3.4", 1793491200);
  B = await makeRelease(work, "3.5", 1793491200 + 30 * 86400);
  browser = await launch();
});
after(async () => {
  await browser?.close();
  if (work) await rm(work, { recursive: true, force: true });
});

// A page whose console warnings are kept in page.warnings.
async function start(context, url) {
  const page = await watchedPage(context);
  page.warnings = [];
  page.on("console", (m) => { if (m.type() === "warning") page.warnings.push(m.text()); });
  await page.goto(url);
  await ready(page);
  return page;
}

const offline = () => (async () => {
  const out = {};
  for (const name of await caches.keys()) {
    const c = await caches.open(name);
    for (const req of await c.keys()) {
      const d = new Uint8Array(await crypto.subtle.digest("SHA-256", await (await c.match(req)).arrayBuffer()));
      out[`${name} ${req.url}`] = Array.from(d, (b) => b.toString(16).padStart(2, "0")).join("");
    }
  }
  return out;
})();

async function onlyRelease(page, url, release) {
  const files = await sums(join(work, `build-${release.version}`, "site"));
  for (const [key, sum] of Object.entries(await page.evaluate(offline))) {
    const [cache, address] = key.split(" ");
    assert.equal(cache, release.cache, `${address} is in ${release.version}'s cache`);
    if (/\/__(title|updated)$/.test(address)) continue;
    assert.equal(sum, files[address.slice(url.length)], `${address} is ${release.version}'s own`);
  }
}

test("a changed file is refused: the player keeps the version they have, is told, and gets the update once it is whole", async () => {
  const root = join(work, "host");
  await mkdir(root);
  unpack(A, root);
  const dir = join(root, A.folder);
  // Valid XML still, but not the file the release was built with.
  await appendFile(join(dir, "Lang/FR"), "<!-- changed on the way -->\n");
  const server = await pythonServer(root);
  const context = await browser.newContext({ ...PORTRAIT });
  try {
    const url = `${server.url}${A.folder}/`;
    const page = await start(context, `${url}?seed=71`);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });
    await until(page, async () => (await caches.match("nestegg.wasm")) !== undefined, null, "the offline cache filled");
    const english = await textOf(page, "new_game_btn");

    // The language the player picks plays, but is not kept for offline starts.
    await tap(page, "fr_lang_btn");
    await until(page, (e) => document.querySelector('[data-name="new_game_btn"]')?.textContent.trim() !== e, english, "French texts");
    await page.locator(".update-retry").waitFor({ state: "visible" });
    assert.ok(page.warnings.some((w) => w.includes("Lang/FR")), `the log names the file: ${page.warnings.join(" | ")}`);
    assert.equal(await page.evaluate(async () => (await caches.match("Lang/FR")) === undefined), true, "Lang/FR is not kept");
    await tap(page, "new_game_btn");
    await tap(page, "easy_btn");
    await tapClose(page);
    await tap(page, "name_next_move_btn_node");
    await tapClose(page);
    const saved = await page.evaluate(() => localStorage.getItem("Save_string"));
    page.check();
    await page.close();

    // B arrives with app.js changed on the way: not taken, twice.
    unpack(B, root);
    await appendFile(join(dir, "app.js"), "\n// changed on the way\n");
    for (let attempt = 0; attempt < 2; attempt++) {
      const again = await start(context, url);
      await again.locator(".update-retry").waitFor({ state: "visible" });
      const said = (await again.locator(".update-retry").textContent()).trim();
      assert.ok(said.length > 0 && !said.includes("{"), said);
      if (attempt === 0) await again.screenshot({ path: artifact("phone-update-retry.png") });
      assert.ok(again.warnings.some((w) => w.includes(B.version) && w.includes("app.js")),
        `the log names the release and the file: ${again.warnings.join(" | ")}`);
      assert.equal(await again.locator(".update-new").count(), 0, "no update notice");
      await onlyRelease(again, url, A);
      assert.equal(await again.evaluate(() => localStorage.getItem("Save_string")), saved, "the saved game is untouched");
      again.check();
      await again.close();
    }

    // The host serves B whole: it comes in.
    unpack(B, root);
    const found = await start(context, url);
    await until(found, async (c) => (await caches.keys()).join(",") === c, B.cache, "B's cache in place of A's");
    await found.close();
    const runs = await start(context, url);
    await runs.locator(".update-new").waitFor({ state: "visible" });
    assert.ok((await runs.locator(".update-new").textContent()).includes(B.version));
    await onlyRelease(runs, url, B);
    runs.check();
    await runs.close();
  } finally {
    await context.close();
    await server.down();
  }
});

test("a language file fetched before the worker took the page over is checked too, and not kept when it differs", async () => {
  const root = join(work, "host-keep");
  await mkdir(root);
  unpack(A, root);
  await appendFile(join(root, A.folder, "Lang/DE"), "<!-- changed on the way -->\n");
  const server = await pythonServer(root);
  const context = await browser.newContext({ ...PORTRAIT });
  try {
    // A player who chose German before: the first start fetches its file past any worker.
    await context.addInitScript(() => { if (localStorage.getItem("Language") === null) localStorage.setItem("Language", "3"); });
    const url = `${server.url}${A.folder}/`;
    const page = await start(context, url);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });
    await page.locator(".update-retry").waitFor({ state: "visible" });
    assert.ok(page.warnings.some((w) => w.includes("Lang/DE")), `the log names the file: ${page.warnings.join(" | ")}`);
    assert.equal(await page.evaluate(async () => (await caches.match("Lang/DE")) === undefined), true, "Lang/DE is not kept");
    await onlyRelease(page, url, A);
    page.check();
  } finally {
    await context.close();
    await server.down();
  }
});
