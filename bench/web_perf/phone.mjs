// The installed game's figures on a phone profile (390 x 844, touch, CPU
// slowed four times through the DevTools protocol): a first visit to a ready
// title screen, a repeat visit answered by the service worker's cache, and the
// gzip size of what a first visit (the worker's install with it) and the
// offline cache hold. The title is ready when it is on the page and a press on
// it is answered (the title drawn into the page keeps a press until the module
// takes over); the module's own start is printed beside it.
// Prints figures; judges nothing.   node bench/web_perf/phone.mjs [SITE_DIR]
import { existsSync } from "node:fs";
import { readFile } from "node:fs/promises";
import { join, resolve } from "node:path";
import { gzipSync } from "node:zlib";
import { SITE, launch } from "../../tests/web/lib.mjs";
import { PORTRAIT, serveSite } from "../../tests/web/phone/phone_lib.mjs";

const site = resolve(process.argv[2] ?? SITE);
const RUNS = Number(process.env.RUNS ?? 7);
const THROTTLE = 4;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const ms = (x) => `${x.toFixed(1)} ms`;
const summary = (xs) => `median ${ms(median(xs))} of ${xs.length} (min ${ms(Math.min(...xs))}, max ${ms(Math.max(...xs))})`;
const gz = async (f) => gzipSync(await readFile(join(site, f)), { level: 9 }).length;

const server = await serveSite(site);
const browser = await launch();
async function slowPage(context) {
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: THROTTLE });
  return page;
}
// [title ready, module ready] in ms from the start of the navigation.
const readyAt = async (page) => {
  await page.waitForFunction(() => document.documentElement.dataset.state === "ready", null, { timeout: 30000 });
  return page.evaluate(() => {
    const at = (name) => performance.getEntriesByName(name)[0]?.startTime;
    const live = at("nestegg-ready");
    return [at("nestegg-title") ?? live, live];
  });
};

try {
  // What a first visit takes before the title is up, and what the offline cache keeps.
  {
    const context = await browser.newContext(PORTRAIT);
    const page = await context.newPage();
    server.files.length = 0;
    await page.goto(server.url);
    await readyAt(page);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
    // When the page itself asked for each file: before the module took over, or
    // once the title was up (the second module); the rest is the worker's install.
    await page.waitForTimeout(500);
    const asked = new Map(await page.evaluate(() => {
      const ready = performance.getEntriesByName("nestegg-ready")[0]?.startTime ?? Infinity;
      return performance.getEntriesByType("resource").filter((e) => e.initiatorType !== "other" || !e.name.endsWith("/sw.js"))
        .map((e) => [new URL(e.name).pathname.slice(1), e.startTime < ready ? "early" : "after"]);
    }));
    asked.set("index.html", "early");
    asked.delete("sw.js");
    // Everything the server sent, the worker's install included, each time it was sent.
    const wire = server.files.map((f) => (f === "/" ? "index.html" : f.slice(1)));
    const cached = await page.evaluate(async () => {
      const out = [];
      for (const k of await caches.keys()) for (const r of await (await caches.open(k)).keys()) out.push(new URL(r.url).pathname);
      return out;
    });
    await context.close();
    let wireGz = 0;
    for (const f of wire) if (existsSync(join(site, f))) wireGz += await gz(f);
    const sizeOf = async (files, skipIcons) => {
      let total = 0;
      for (const f of files) {
        if (skipIcons && f.startsWith("icons/")) continue;
        if (existsSync(join(site, f))) total += await gz(f);
      }
      return total;
    };
    const cacheFiles = cached.map((p) => (p === "/" ? "index.html" : p.slice(1)));
    const cacheGz = await sizeOf(cacheFiles, true);
    const lang = (await import("node:fs/promises")).readdir;
    const langs = existsSync(join(site, "Lang")) ? (await lang(join(site, "Lang"))).filter((f) => !f.endsWith(".gz")) : [];
    let langGz = 0;
    for (const f of langs) langGz += await gz(`Lang/${f}`);
    // By file: what came before the module took over, what the worker's install
    // fetched, and what the page fetched once the title was up.
    console.log("first visit by file (gzip -9), in the order sent:");
    const counted = new Map();
    const WHEN = { early: "before the module took over", install: "the worker's install", after: "after the title (the page's own fetch)" };
    for (const f of wire) {
      if (!existsSync(join(site, f))) continue;
      const when = asked.get(f) ?? "install";
      const row = counted.get(f) ?? { n: 0, z: await gz(f), raw: (await readFile(join(site, f))).length, when };
      row.n++;
      counted.set(f, row);
    }
    const sum = { early: 0, install: 0, after: 0 }, sumNoIcons = { early: 0, install: 0, after: 0 };
    for (const [f, r] of counted) {
      sum[r.when] += r.z * r.n;
      if (!f.startsWith("icons/")) sumNoIcons[r.when] += r.z * r.n;
      console.log(`  ${f.padEnd(22)} ${(r.raw / 1024).toFixed(1).padStart(7)} KB  gzip ${(r.z / 1024).toFixed(1).padStart(6)} KB` +
        `${r.n > 1 ? ` x${r.n}` : ""}  ${WHEN[r.when]}`);
    }
    const kb = (x) => `${(x / 1024).toFixed(1)} KB`;
    console.log(`  total ${kb(sum.early + sum.install + sum.after)} gzip: ${kb(sum.early)} before the module took over, ` +
      `${kb(sum.install)} for the worker's install, ${kb(sum.after)} after the title`);
    console.log(`first download (before the title is ready and the worker's install), gzip, icons aside: ` +
      `${kb(sumNoIcons.early + sumNoIcons.install)}; budget 280 KB`);
    console.log(`first visit until the module took over, gzip (icons aside): ${kb(sumNoIcons.early)}`);
    console.log(`first visit over the wire, the worker's install included, gzip: ${(wireGz / 1024).toFixed(1)} KB (${wire.length} files sent: ${wire.join(" ")})`);
    console.log(`offline cache after one visit, gzip (icons aside): ${(cacheGz / 1024).toFixed(1)} KB (${cacheFiles.length} entries: ${cacheFiles.join(" ")})`);
    console.log(`  each further language file, cached when first chosen: ${(langGz / Math.max(1, langs.length) / 1024).toFixed(1)} KB gzip on average (${langs.length} files)`);
  }

  // First visits: a fresh profile each time, CPU slowed.
  {
    const title = [], live = [];
    for (let i = 0; i < RUNS; i++) {
      const context = await browser.newContext(PORTRAIT);
      const page = await slowPage(context);
      await page.goto(server.url);
      const [t, m] = await readyAt(page);
      title.push(t);
      live.push(m);
      await context.close();
    }
    console.log(`first visit to a ready title (CPU x${THROTTLE}): ${summary(title)}; budget 400 ms`);
    console.log(`  the module taking over (CPU x${THROTTLE}): ${summary(live)}`);
  }

  // Repeat visits: the same profile after one visit, answered by the service worker; the server is gone.
  {
    const context = await browser.newContext(PORTRAIT);
    const warm = await context.newPage();
    await warm.goto(server.url);
    await readyAt(warm);
    await warm.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
    await warm.close();
    const slow = [], fast = [], slowLive = [], fastLive = [];
    for (let i = 0; i < RUNS; i++) {
      for (const [list, lives, throttled] of [[slow, slowLive, true], [fast, fastLive, false]]) {
        const page = throttled ? await slowPage(context) : await context.newPage();
        server.files.length = 0;
        await page.goto(server.url);
        const [t, m] = await readyAt(page);
        list.push(t);
        lives.push(m);
        const fromNetwork = server.files.filter((f) => f !== "/sw.js");
        if (fromNetwork.length > 0) console.log(`  note: a repeat visit fetched ${fromNetwork.join(" ")} from the network`);
        await page.close();
      }
    }
    console.log(`repeat visit from the service worker's cache (CPU x${THROTTLE}): ${summary(slow)}; budget 300 ms`);
    console.log(`  the module taking over (CPU x${THROTTLE}): ${summary(slowLive)}`);
    console.log(`repeat visit from the service worker's cache (CPU x1): ${summary(fast)}; budget 100 ms`);
    console.log(`  the module taking over (CPU x1): ${summary(fastLive)}`);
    await context.close();
  }
} finally {
  await browser.close();
  await server.down();
}
