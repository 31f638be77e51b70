// The start in each engine a phone runs (Chromium, Firefox, WebKit), unthrottled:
// a first visit (a fresh profile) and a repeat visit (answered by the service
// worker) to the title drawn into the page ("nestegg-title") and to the module's
// taking over ("nestegg-ready"), with the start's steps between; then in Chromium with the CPU slowed four times
// on a phone profile: the tasks over 50 ms until the module took over, and when
// the accessibility tree first shows the title's buttons. Medians of RUNS (5).
// Prints figures; judges nothing.
//   node bench/web_perf/engines.mjs [SITE_DIR]     NESTEGG_ENGINES=webkit picks engines
import { resolve } from "node:path";
import { enginesToTest, serveEngines, startEngine } from "../../tests/web/engines.mjs";
import { SITE, launch } from "../../tests/web/lib.mjs";

const site = resolve(process.argv[2] ?? SITE);
const RUNS = Number(process.env.RUNS ?? 5);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const line = (xs) => xs.length === 0 ? "none" : `median ${median(xs).toFixed(0)} ms (${Math.min(...xs).toFixed(0)}..${Math.max(...xs).toFixed(0)})`;
const SIZE = { width: 1280, height: 800 };

// The page's marks: the drawn title, the module compiled and running, the
// texts read, the game started, the module's title in place.
const STEPS = ["title", "module", "texts", "started", "ready"];
const marks = (tab) => tab.evaluate((steps) => steps
  .map((n) => performance.getEntriesByName(`nestegg-${n}`)[0]?.startTime ?? null), STEPS);

async function visits(engine, server) {
  const first = Object.fromEntries(STEPS.map((k) => [k, []])), repeat = Object.fromEntries(STEPS.map((k) => [k, []]));
  const keep = (into, got) => STEPS.forEach((k, i) => {
    const v = got[i] ?? (k === "title" ? got[STEPS.length - 1] : null);
    if (v !== null) into[k].push(v);
  });
  for (let i = 0; i < RUNS; i++) {
    const tab = await engine.open(SIZE);
    try {
      await tab.goto(server.url);
      await tab.ready();
      keep(first, await marks(tab));
      await tab.waitFor(() => navigator.serviceWorker.controller !== null, null, { what: "the worker", timeout: 30000 });
      await tab.goto(server.url);
      await tab.ready();
      keep(repeat, await marks(tab));
    } finally {
      await tab.close();
    }
  }
  return { first, repeat };
}
const steps = (v) => `module running ${line(v.module)}, texts read ${line(v.texts)}, started ${line(v.started)}`;

// Chromium, CPU x4, 390 x 844 with touch: one visit, measured as it loads.
async function slowContext(browser) {
  const ctx = await browser.newContext({ viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true, deviceScaleFactor: 3 });
  await ctx.addInitScript(() => {
    window.__long = [];
    new PerformanceObserver((l) => { for (const e of l.getEntries()) window.__long.push([e.startTime, e.duration]); })
      .observe({ type: "longtask", buffered: true });
  });
  return ctx;
}

async function slowVisit(browser, url, context) {
  const ctx = context ?? await slowContext(browser);
  const page = await ctx.newPage();
  const cdp = await ctx.newCDPSession(page);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
  await cdp.send("Accessibility.enable");
  const t0 = Date.now();
  const going = page.goto(url);
  // The accessibility tree answers only when the page's main thread is free.
  let axAt = null;
  for (let i = 0; i < 400 && axAt === null; i++) {
    try {
      const { nodes } = await cdp.send("Accessibility.getFullAXTree");
      if (nodes.some((n) => !n.ignored && n.role?.value === "button" && (n.name?.value ?? "") !== "")) axAt = Date.now();
    } catch {
      // No document yet.
    }
    if (axAt === null) await new Promise((ok) => setTimeout(ok, 10));
  }
  await going;
  await page.waitForFunction(() => document.documentElement.dataset.state === "ready", null, { timeout: 30000 });
  await page.waitForTimeout(500);
  const f = await page.evaluate(() => ({
    origin: performance.timeOrigin,
    title: performance.getEntriesByName("nestegg-title")[0]?.startTime ?? null,
    ready: performance.getEntriesByName("nestegg-ready")[0]?.startTime ?? null,
    long: window.__long,
  }));
  await page.close();
  if (!context) await ctx.close();
  const start = Math.max(0, t0 - f.origin);
  const ax = axAt === null ? null : axAt - f.origin;
  const before = f.long.filter(([s]) => s < f.ready);
  // A tap is taken once the title is there and no long task holds the thread.
  const free = Math.max(f.title ?? f.ready, ...before.map(([s, d]) => s + d));
  return { start, ax, title: f.title ?? f.ready, ready: f.ready, free, longest: Math.max(0, ...before.map(([, d]) => d)),
    count: before.length, after: f.long.filter(([s]) => s >= f.ready).map(([, d]) => Math.round(d)) };
}

const server = await serveEngines(site);
try {
  for (const name of enginesToTest()) {
    const engine = await startEngine(name);
    try {
      const { first, repeat } = await visits(engine, server);
      console.log(`${name.padEnd(8)} first visit:  title ${line(first.title)}, module ready ${line(first.ready)}`);
      console.log(`${" ".repeat(8)}   ${steps(first)}`);
      console.log(`${name.padEnd(8)} repeat visit: title ${line(repeat.title)}, module ready ${line(repeat.ready)}`);
      console.log(`${" ".repeat(8)}   ${steps(repeat)}`);
    } finally {
      await engine.close();
    }
  }
  if (enginesToTest().includes("chromium")) {
    const browser = await launch();
    try {
      const show = (label, rs) => {
        const pick = (k) => rs.map((r) => r[k]).filter((x) => x !== null);
        console.log(`chromium CPU x4 ${label}: title ${line(pick("title"))}; buttons in the accessibility tree ${line(pick("ax"))}; ` +
          `a tap taken (no long task left) ${line(pick("free"))}; module ready ${line(pick("ready"))}`);
        console.log(`  tasks over 50 ms before ready: median ${median(pick("count"))}, longest median ${median(pick("longest")).toFixed(0)} ms; ` +
          `after ready: ${rs.map((r) => `[${r.after.join(" ")}]`).join(" ")}`);
      };
      const firsts = [];
      for (let i = 0; i < RUNS; i++) firsts.push(await slowVisit(browser, server.url));
      show("first visit", firsts);
      const ctx = await slowContext(browser);
      const warm = await ctx.newPage();
      await warm.goto(server.url);
      await warm.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
      await warm.close();
      const repeats = [];
      for (let i = 0; i < RUNS; i++) repeats.push(await slowVisit(browser, server.url, ctx));
      show("repeat visit", repeats);
      await ctx.close();
    } finally {
      await browser.close();
    }
  }
} finally {
  await server.close();
}
