// A release reaches the player through a real static host at its defaults,
// as SERVING.md says a host must serve it: the archive unpacked over the last
// one with plain tar, nothing else done. A player on release A with a game two
// months in starts again after B is unpacked over it: within two starts the
// page runs B and says so, the saved game is untouched, every file in the
// offline cache is B's own, and the game then starts offline. Putting A back
// (a rollback) reaches the player the same way.
import assert from "node:assert/strict";
import { mkdir, readFile, readdir, rm, stat } from "node:fs/promises";
import { basename, join } from "node:path";
import { after, before, test } from "node:test";
import { launch, watchedPage } from "../lib.mjs";
import { PORTRAIT, ready, tap, tapClose, textOf, until } from "../phone/phone_lib.mjs";
import { nginx, pythonServer } from "./hosts.mjs";
import { makeRelease, sums, unpack, workFolder } from "./release_lib.mjs";

const DAY = 86400;
let work, A, B, browser;
before(async () => {
  work = await workFolder();
  // Two release commits a month apart; the German texts changed between them.
  A = await makeRelease(work, "3.4", 1793491200);
  B = await makeRelease(work, "3.5", 1793491200 + 30 * DAY, { changed: ["Lang/DE"] });
  browser = await launch();
});
after(async () => {
  await browser?.close();
  if (work) await rm(work, { recursive: true, force: true });
});

test("plain tar gives every file its release's time, and each release's worker script is its own", async () => {
  for (const r of [A, B]) {
    const root = join(work, `unpacked-${r.version}`);
    await mkdir(root);
    unpack(r, root);
    const dir = join(root, r.folder);
    const wrong = [];
    for (const f of await readdir(dir, { recursive: true })) {
      if (Math.floor((await stat(join(dir, f))).mtimeMs / 1000) !== r.time) wrong.push(f);
    }
    assert.deepEqual(wrong, [], `files without ${r.version}'s time`);
    const sw = await readFile(join(dir, "sw.js"), "utf8");
    assert.equal(sw, r.sw);
    assert.equal(sw.match(/\bRELEASE ?= ?"([^"]*)"/)?.[1], r.version, `the worker names ${r.version}`);
    // What its note tells a host to do is what these tests do.
    const note = await readFile(join(dir, "SERVING.md"), "utf8");
    assert.ok(note.includes(`tar -xzf ${basename(r.file)}`), "SERVING.md names the archive and plain tar");
  }
  assert.notEqual(A.time, B.time);
  assert.notEqual(A.sw, B.sw, "the worker's script differs between the releases");
});

const HOSTS = [
  { name: "nginx at its defaults", start: (root) => nginx(root), gzip: true, etag: true, cache: undefined },
  { name: "nginx with Cache-Control: no-cache", start: (root) => nginx(root, { noCache: true }), gzip: true, etag: true,
    cache: "no-cache" },
  { name: "Python's http.server", start: (root) => pythonServer(root), gzip: false, etag: false, cache: undefined },
];

async function controlled(page) {
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });
}


// Every file in the offline caches: [{cache, url, sum}].
function cached() {
  return (async () => {
    const out = [];
    for (const cache of await caches.keys()) {
      const c = await caches.open(cache);
      for (const req of await c.keys()) {
        const d = new Uint8Array(await crypto.subtle.digest("SHA-256", await (await c.match(req)).arrayBuffer()));
        out.push({ cache, url: req.url, sum: Array.from(d, (b) => b.toString(16).padStart(2, "0")).join("") });
      }
    }
    return out;
  })();
}

// What SERVING.md asks of a host, as this one does it.
async function servesAsAsked(context, url, host) {
  const wasm = await context.request.get(`${url}nestegg.wasm`, { headers: { "Accept-Encoding": "gzip" } });
  assert.equal(wasm.status(), 200);
  assert.equal(wasm.headers()["content-type"], "application/wasm", `${host.name} sends the module as application/wasm`);
  assert.equal(wasm.headers()["content-encoding"], host.gzip ? "gzip" : undefined, `${host.name}: the precompressed copy`);
  const sw = (await context.request.get(`${url}sw.js`)).headers();
  assert.ok(sw["last-modified"], `${host.name} sends Last-Modified`);
  assert.equal(sw.etag !== undefined, host.etag, `${host.name}: ETag`);
  assert.equal(sw["cache-control"], host.cache, `${host.name}: Cache-Control`);
}

// The player starts the game again (twice at most) after TO was unpacked
// over what they ran; what they saved was SAVED.
async function arrives(context, url, to, saved, root) {
  const first = await watchedPage(context);
  await first.goto(url);
  await ready(first);
  await until(first, async (c) => (await caches.keys()).filter((n) => n.startsWith("nestegg-")).join(",") === c,
    to.cache, `${to.version}'s cache in place of the one before`);
  first.check();
  await first.close();

  const page = await watchedPage(context);
  await page.goto(url);
  await ready(page);
  const note = page.locator(".update-new");
  await note.waitFor({ state: "visible" });
  const said = (await note.textContent()).trim();
  assert.ok(said.includes(to.version), `the notice names ${to.version}: ${said}`);
  assert.equal(await page.evaluate(() => localStorage.getItem("Save_string")), saved.game, "the saved game is untouched");

  const files = await sums(join(root, to.folder));
  const entries = (await page.evaluate(cached)).filter((e) => !/\/__(title|updated)$/.test(e.url));
  assert.deepEqual([...new Set(entries.map((e) => e.cache))], [to.cache], "one offline cache, the release's");
  for (const e of entries) {
    const file = e.url.slice(url.length);
    assert.equal(e.sum, files[file], `${file || "index.html"} in the cache is ${to.version}'s own`);
  }
  const names = entries.map((e) => e.url.slice(url.length));
  for (const f of ["", "app.js", "nestegg.wasm", "Lang/DE"]) assert.ok(names.includes(f), `${f || "index.html"} is in the cache`);

  await tap(page, "continue_btn");
  assert.equal(await textOf(page, "date"), saved.date, "the game goes on where it was");
  // And starts with no network.
  await context.setOffline(true);
  try {
    await page.reload();
    await ready(page);
    await tap(page, "continue_btn");
    assert.equal(await textOf(page, "date"), saved.date, "the game starts offline");
  } finally {
    await context.setOffline(false);
  }
  page.check();
  await page.close();
}

for (const host of HOSTS) {
  test(`${host.name}: a new release and a rollback reach a returning player`, async () => {
    const root = join(work, `host-${HOSTS.indexOf(host)}`);
    await mkdir(root);
    unpack(A, root);
    const server = await host.start(root);
    const context = await browser.newContext({ ...PORTRAIT });
    try {
      const url = `${server.url}${A.folder}/`;
      await servesAsAsked(context, url, host);
      const page = await watchedPage(context);
      await page.goto(`${url}?seed=61`);
      await ready(page);
      await tap(page, "de_lang_btn");
      await tap(page, "new_game_btn");
      await tap(page, "easy_btn");
      await tapClose(page); // the help at the start
      for (let month = 0; month < 2; month++) {
        await tap(page, "name_next_move_btn_node");
        await tapClose(page); // the month's summary
      }
      await controlled(page);
      await until(page, async () => {
        const all = await caches.keys();
        return all.length === 1 && (await (await caches.open(all[0])).match("Lang/DE")) !== undefined &&
          (await (await caches.open(all[0])).match("nestegg.wasm")) !== undefined;
      }, null, "the offline cache filled");
      const saved = { game: await page.evaluate(() => localStorage.getItem("Save_string")), date: await textOf(page, "date") };
      assert.ok(saved.game?.startsWith('{"gold":'), "the months were saved");
      page.check();
      await page.close();

      unpack(B, root);
      await arrives(context, url, B, saved, root);
      unpack(A, root);
      await arrives(context, url, A, saved, root);
    } finally {
      await context.close();
      await server.down();
    }
  });
}
