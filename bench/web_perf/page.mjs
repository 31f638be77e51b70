// The page's figures in headless chromium: what a first visit downloads
// (gzip), navigation to an interactive title screen, a next-month click to the
// updated page, and what runs while the player does nothing. Prints figures;
// judges nothing.   node bench/web_perf/page.mjs [SITE_DIR]
import { readFile } from "node:fs/promises";
import { join, resolve } from "node:path";
import { gzipSync } from "node:zlib";
import { SITE, launch, serve } from "../../tests/web/lib.mjs";

const site = resolve(process.argv[2] ?? SITE);
const RUNS = Number(process.env.RUNS ?? 7);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const ms = (x) => `${x.toFixed(1)} ms`;

// Counts what would keep the page busy: frame callbacks, timers, intervals.
function countIdleWork() {
  const w = window;
  w.__idle = { raf: 0, timeout: 0, interval: 0 };
  const raf = w.requestAnimationFrame.bind(w);
  const st = w.setTimeout.bind(w);
  const si = w.setInterval.bind(w);
  w.requestAnimationFrame = (f) => { w.__idle.raf++; return raf(f); };
  w.setTimeout = (f, t, ...a) => { w.__idle.timeout++; return st(f, t, ...a); };
  w.setInterval = (f, t, ...a) => { w.__idle.interval++; return si(f, t, ...a); };
}

const server = await serve(site);
const browser = await launch();
try {
  // 1. A first visit's downloads, each file counted at its gzip size.
  {
    const ctx = await browser.newContext();
    const page = await ctx.newPage();
    server.sent.files.length = 0;
    await page.goto(server.url);
    await page.waitForFunction(() => document.documentElement.dataset.state === "ready");
    let raw = 0, gz = 0;
    const rows = [];
    for (const f of new Set(server.sent.files)) {
      const p = join(site, f === "/" ? "index.html" : f);
      const body = await readFile(p);
      const z = gzipSync(body, { level: 9 }).length;
      raw += body.length;
      gz += z;
      rows.push(`  ${f.padEnd(24)} ${String(body.length).padStart(9)} B  gzip ${String(z).padStart(8)} B`);
    }
    console.log("first visit downloads:");
    console.log(rows.join("\n"));
    console.log(`  total                    ${String(raw).padStart(9)} B  gzip ${String(gz).padStart(8)} B (${(gz / 1024).toFixed(1)} KB; budget 300 KB)`);
    await ctx.close();
  }

  // 2. Navigation to a ready title screen (the title drawn into the page, a
  // press on it kept) and to the module's taking over (compiled, started, drawn).
  {
    const title = [], times = [];
    for (let i = 0; i < RUNS; i++) {
      const ctx = await browser.newContext();
      const page = await ctx.newPage();
      await page.goto(server.url);
      await page.waitForFunction(() => document.documentElement.dataset.state === "ready");
      const [t, m] = await page.evaluate(() => ["nestegg-title", "nestegg-ready"].map((n) => performance.getEntriesByName(n)[0]?.startTime));
      times.push(m);
      title.push(t ?? m);
      await ctx.close();
    }
    const line = (xs) => `median ${ms(median(xs))} of ${RUNS} (min ${ms(Math.min(...xs))}, max ${ms(Math.max(...xs))})`;
    console.log(`navigation to a ready title: ${line(title)}; budget 100 ms`);
    console.log(`navigation to the module's interactive title: ${line(times)}; budget 500 ms`);
  }

  // 3. A next-month click to the updated page, and 4. idle.
  {
    const ctx = await browser.newContext();
    await ctx.addInitScript(countIdleWork);
    const page = await ctx.newPage();
    await page.goto(server.url + "?seed=5");
    await page.waitForFunction(() => document.documentElement.dataset.state === "ready");
    const click = (name) => page.locator(`button[data-name="${name}"]`).filter({ visible: true }).first().click();
    await click("eng_lang_btn");
    await click("new_game_btn");
    await click("easy_btn");
    await page.keyboard.press("Escape");
    // Spending and a job keep the character going through the months measured.
    for (const b of ["person_btn", "healthcare_up_btn", "healthcare_up_btn", "leisure_up_btn", "leisure_up_btn", "work_button"]) await click(b);
    await page.keyboard.press("Escape");
    await page.keyboard.press("Escape");
    const sync = [], painted = [];
    for (let i = 0; i < 24; i++) {
      const t = await page.evaluate(() => new Promise((done) => {
        const b = [...document.querySelectorAll('button[data-name="name_next_move_btn_node"]')].find((e) => e.checkVisibility());
        const t0 = performance.now();
        b.click(); // the page updates inside the click
        const t1 = performance.now();
        requestAnimationFrame(() => setTimeout(() => done([t1 - t0, performance.now() - t0]), 0));
      }));
      sync.push(t[0]);
      painted.push(t[1]);
      await page.keyboard.press("Escape");
    }
    console.log(`next-month click to updated page: median ${ms(median(sync))} (max ${ms(Math.max(...sync))}); to the next painted frame median ${ms(median(painted))}; budget 16 ms`);

    const cdp = await ctx.newCDPSession(page);
    await cdp.send("Performance.enable");
    const metrics = async () => Object.fromEntries((await cdp.send("Performance.getMetrics")).metrics.map((m) => [m.name, m.value]));
    await page.evaluate(() => { window.__idle = { raf: 0, timeout: 0, interval: 0 }; });
    const a = await metrics();
    await new Promise((r) => setTimeout(r, 3000));
    const b = await metrics();
    const idle = await page.evaluate(() => window.__idle);
    const d = (k) => (b[k] ?? 0) - (a[k] ?? 0);
    console.log(`idle 3 s: frame callbacks ${idle.raf}, timeouts ${idle.timeout}, intervals ${idle.interval}; ` +
      `script ${ms(d("ScriptDuration") * 1000)}, layouts ${d("LayoutCount")}, style recalcs ${d("RecalcStyleCount")}, ` +
      `tasks ${ms(d("TaskDuration") * 1000)}`);
    await ctx.close();
  }
} finally {
  await browser.close();
  await server.close();
}
