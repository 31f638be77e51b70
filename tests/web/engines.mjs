// The three engines a phone runs the page in, behind one small page API:
// Chromium (Debian's chromium through playwright-core), Gecko (firefox-esr
// through puppeteer-core over WebDriver BiDi) and WebKit (WebKitGTK's
// MiniBrowser under Xvfb, through WebKitWebDriver and selenium-webdriver).
//
//   const engine = await startEngine("webkit");
//   const tab = await engine.open({ width: 390, height: 844 });  // a fresh profile
//   await tab.goto(site.url + "?seed=3"); await tab.click('button[data-name="x"]');
//   await tab.evaluate((a) => ..., arg); await tab.key("Escape"); tab.check(); await tab.close();
//
// The site is served under /game/ (serveEngines), so that the harness page that
// narrows WebKit's window (below) lies outside the service worker's scope and
// can still be had once the game's own files are cut off (site.cut()).
//
// What each engine cannot do, said once here and by the tests that need it:
// - WebKit: MiniBrowser's window is at least 447 px wide with a 38 px header
//   bar: narrower screens are a same-origin frame of that size in a harness
//   page. Its driver reports no console: the site's pages get a first script
//   that collects errors, read back by check(). Each fresh profile is a fresh
//   MiniBrowser with its own home folder.
// - Firefox and WebKit have no CPU throttling and no touch emulation here:
//   their phones are sized windows driven by clicks.
// What stays in Chromium alone (tests/web/browser, tests/web/phone), and why:
// taps and phone profiles (touch emulation is Chromium's), the bots' long tasks
// and the start's timings (the Long Tasks API and CPU throttling are Chromium's),
// the accessibility audit (axe-core's runner is playwright's), and Export's
// downloads and Import's chosen files (playwright's download and file-chooser
// events; WebDriver has neither).
import { spawn } from "node:child_process";
import { createHash } from "node:crypto";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { readFile, readdir, stat } from "node:fs/promises";
import { tmpdir } from "node:os";
import { extname, join, normalize, resolve, sep } from "node:path";
import { after, before, describe, test as nodeTest } from "node:test";
import { launch } from "./lib.mjs";

export const ENGINES = ["chromium", "firefox", "webkit"];

// The engines a run covers: NESTEGG_ENGINES=firefox,webkit picks some.
export function enginesToTest() {
  const want = (process.env.NESTEGG_ENGINES ?? "").split(",").map((s) => s.trim()).filter(Boolean);
  return want.length === 0 ? ENGINES : ENGINES.filter((e) => want.includes(e));
}

const MINIBROWSER = process.env.MINIBROWSER ?? "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";
const WEBKIT_MIN_WIDTH = 447;
const WEBKIT_HEADER = 38;
const FRAME_PAGE = "/__frame.html";
export const GAME_PATH = "/game/";

// ---- the site, as every engine reaches it ----

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8", ".wasm": "application/wasm", ".json": "application/json",
  ".txt": "text/plain; charset=utf-8", ".svg": "image/svg+xml", ".png": "image/png",
};

// Collects what an engine without a console log would not report.
const ERROR_CATCHER = `<script>(()=>{const e=window.__neErrors=[];` +
  `addEventListener("error",(v)=>e.push("pageerror: "+(v.error&&v.error.message||v.message)));` +
  `addEventListener("unhandledrejection",(v)=>e.push("unhandled rejection: "+(v.reason&&v.reason.message||v.reason)));` +
  `const c=console.error.bind(console);console.error=(...a)=>{e.push("console.error: "+a.map(String).join(" "));c(...a)};})()</script>`;

const FRAME_HTML = `<!doctype html><html><head><meta charset="utf-8"><style>html,body{margin:0;padding:0;background:#000}
iframe{display:block;border:0}</style></head><body><script>
const q=new URLSearchParams(location.search);const f=document.createElement("iframe");
f.style.width=q.get("w")+"px";f.style.height=q.get("h")+"px";f.src=q.get("src");document.body.append(f);
</script></body></html>`;

// Serves the built site under /game/ on 127.0.0.1 (files revalidated, as the
// service worker expects of a real server). `files` lists what was sent (paths
// within the site); `cut()` stops answering for the game's files (the player's
// network gone: `refused` lists what was asked for meanwhile), `uncut()` brings it back; `close()` shuts the server.
export async function serveEngines(dir) {
  const base = resolve(dir);
  const withCatcher = (html) => html.replace("<head>", `<head>${ERROR_CATCHER}`);
  // The service worker stores only files with the release's SHA-256, and the
  // pages go out with the catcher in them: its list names their sums as sent.
  const sha = (body) => createHash("sha256").update(body).digest("hex");
  const sentSum = new Map();
  for (const f of await readdir(base)) {
    if (!f.endsWith(".html")) continue;
    const html = await readFile(join(base, f), "utf8");
    sentSum.set(sha(Buffer.from(html)), sha(Buffer.from(withCatcher(html))));
  }
  const files = [];
  const refused = [];
  const sockets = new Set();
  let cut = false;
  const server = createServer(async (req, res) => {
    const path = decodeURIComponent(new URL(req.url, "http://x").pathname);
    if (path === FRAME_PAGE) {
      res.writeHead(200, { "Content-Type": TYPES[".html"], "Cache-Control": "no-store" });
      res.end(FRAME_HTML);
      return;
    }
    if (cut && path.startsWith(GAME_PATH)) {
      refused.push(path.slice(GAME_PATH.length - 1));
      req.socket.destroy();
      return;
    }
    if (!path.startsWith(GAME_PATH)) {
      res.writeHead(404, { "Content-Type": "text/plain" });
      res.end("not found");
      return;
    }
    try {
      let file = normalize(join(base, path.slice(GAME_PATH.length)));
      if (file !== base && !file.startsWith(base + sep)) throw new Error("outside");
      if ((await stat(file)).isDirectory()) file = join(file, "index.html");
      let body = await readFile(file);
      const type = TYPES[extname(file)] ?? "application/xml";
      if (type.startsWith("text/html")) body = Buffer.from(withCatcher(body.toString("utf8")));
      if (path === `${GAME_PATH}sw.js`) body = Buffer.from(body.toString("utf8").replace(/\b[0-9a-f]{64}\b/g, (h) => sentSum.get(h) ?? h));
      res.writeHead(200, { "Content-Type": type, "Cache-Control": "no-cache" });
      files.push(path.slice(GAME_PATH.length - 1));
      res.end(body);
    } catch {
      res.writeHead(404, { "Content-Type": "text/plain" });
      res.end("not found");
    }
  });
  server.on("connection", (s) => { sockets.add(s); s.on("close", () => sockets.delete(s)); });
  await new Promise((ok) => server.listen(0, "127.0.0.1", ok));
  const port = server.address().port;
  const origin = `http://127.0.0.1:${port}`;
  return {
    origin, url: `${origin}${GAME_PATH}`, port, files, refused,
    cut: () => {
      cut = true;
      for (const s of sockets) s.destroy();
    },
    uncut: () => { cut = false; },
    close: async () => {
      for (const s of sockets) s.destroy();
      await new Promise((ok) => server.close(ok));
    },
  };
}

// ---- one page API ----

const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

// The first shown element a selector finds, in the page.
const firstShown = (sel) => [...document.querySelectorAll(sel)].find((e) => e.checkVisibility()) ?? null;

class Tab {
  constructor(engine, size) {
    this.engine = engine.name;
    this.size = size;
    this.errors = [];
  }
  // Waits until fn(arg) in the page gives a true value (a promise is awaited).
  async waitFor(fn, arg, { timeout = 20000, what = "the condition" } = {}) {
    const end = Date.now() + timeout;
    for (;;) {
      try {
        if (await this.evaluate(fn, arg)) return;
      } catch (e) {
        if (!/context|navigat|destroyed|detached|reload|frame/i.test(String(e?.message))) throw e;
      }
      if (Date.now() > end) throw new Error(`${this.engine}: timed out waiting for ${what}`);
      await sleep(50);
    }
  }
  // The game's page reached its ready state.
  async ready() {
    await this.waitFor(() => document.documentElement.dataset.state === "ready", null, { what: "the page's ready state" });
  }
  // Is a shown element there for the selector.
  async shown(sel) {
    return this.evaluate((s) => [...document.querySelectorAll(s)].some((e) => e.checkVisibility()), sel);
  }
  check() {
    if (this.errors.length > 0) throw new Error(`${this.engine}:\n${this.errors.join("\n")}`);
  }
}

// Chromium: a playwright context per profile.
class ChromiumTab extends Tab {
  static async open(engine, size) {
    const t = new ChromiumTab(engine, size);
    const phone = size.width < 600;
    t.context = await engine.browser.newContext({ viewport: size, isMobile: phone, hasTouch: phone, deviceScaleFactor: 1 });
    t.page = await t.context.newPage();
    t.page.on("pageerror", (e) => t.errors.push(`pageerror: ${e.message}`));
    t.page.on("console", (m) => { if (m.type() === "error") t.errors.push(`console.error: ${m.text()}`); });
    return t;
  }
  async goto(url) { await this.page.goto(url); }
  async reload() { await this.page.reload(); }
  async evaluate(fn, arg) { return this.page.evaluate(fn, arg); }
  async click(sel) { await this.page.locator(sel).filter({ visible: true }).first().click(); }
  async key(k) { await this.page.keyboard.press(k); }
  async screenshot(path) { await this.page.screenshot({ path }); }
  async close() { await this.context.close(); }
}

// Firefox: a BiDi user context per profile.
class FirefoxTab extends Tab {
  static async open(engine, size) {
    const t = new FirefoxTab(engine, size);
    t.context = await engine.browser.createBrowserContext();
    t.page = await t.context.newPage();
    await t.page.setViewport(size);
    t.page.on("pageerror", (e) => t.errors.push(`pageerror: ${e.message}`));
    t.page.on("console", (m) => { if (m.type() === "error") t.errors.push(`console.error: ${m.text()}`); });
    return t;
  }
  async goto(url) { await this.page.goto(url); }
  async reload() { await this.page.reload(); }
  async evaluate(fn, arg) { return this.page.evaluate(fn, arg); }
  async click(sel) {
    const h = await this.page.waitForFunction(firstShown, { timeout: 10000 }, sel);
    await h.asElement().click();
    await h.dispose();
  }
  async key(k) { await this.page.keyboard.press(k); }
  async screenshot(path) { await this.page.screenshot({ path }); }
  async close() { await this.context.close(); }
}

// WebKit: a MiniBrowser per profile; a screen narrower than its window is a
// frame of the screen's size in the harness page.
class WebKitTab extends Tab {
  static async open(engine, size) {
    const t = new WebKitTab(engine, size);
    t.browser = await startMiniBrowser(engine.display);
    t.driver = t.browser.driver;
    t.framed = size.width < WEBKIT_MIN_WIDTH;
    const win = t.framed ? { width: WEBKIT_MIN_WIDTH, height: size.height + WEBKIT_HEADER }
      : { width: size.width, height: size.height + WEBKIT_HEADER };
    await t.driver.manage().window().setRect({ x: 0, y: 0, ...win });
    return t;
  }
  async pullErrors() {
    try {
      const got = await this.driver.executeScript("const e = window.__neErrors || []; return e.splice(0);");
      if (Array.isArray(got)) this.errors.push(...got);
    } catch {
      // The page is going away: what it said is lost with it.
    }
  }
  async goto(url) {
    await this.pullErrors();
    if (!this.framed) {
      await this.driver.get(url);
      return;
    }
    await this.driver.switchTo().defaultContent();
    const origin = new URL(url).origin;
    await this.driver.get(`${origin}${FRAME_PAGE}?w=${this.size.width}&h=${this.size.height}&src=${encodeURIComponent(url)}`);
    const { By } = await import("selenium-webdriver");
    const frame = await this.driver.findElement(By.css("iframe"));
    await this.driver.switchTo().frame(frame);
    await this.waitFor(() => document.readyState !== "loading" && location.href !== "about:blank", null, { what: "the frame's page" });
  }
  async reload() {
    await this.pullErrors();
    if (!this.framed) {
      await this.driver.navigate().refresh();
      return;
    }
    const url = await this.driver.executeScript("return location.href");
    await this.goto(url);
  }
  async evaluate(fn, arg) {
    const r = await this.driver.executeAsyncScript(
      `const done = arguments[arguments.length - 1];
       Promise.resolve().then(() => (${fn.toString()})(arguments[0]))
         .then((v) => done({ v: v === undefined ? null : v }), (e) => done({ e: String(e && e.stack || e) }));`, arg ?? null);
    if (r && r.e !== undefined) throw new Error(r.e);
    return r?.v ?? null;
  }
  async click(sel) {
    const end = Date.now() + 10000;
    for (;;) {
      const el = await this.driver.executeScript(`return (${firstShown.toString()})(arguments[0])`, sel);
      if (el) {
        await el.click();
        return;
      }
      if (Date.now() > end) throw new Error(`webkit: nothing shown for ${sel}`);
      await sleep(50);
    }
  }
  async key(k) {
    const { Key } = await import("selenium-webdriver");
    const code = { Enter: Key.ENTER, Escape: Key.ESCAPE, Tab: Key.TAB }[k] ?? k;
    await this.driver.actions().sendKeys(code).perform();
  }
  async screenshot(path) {
    // The browser takes it from the window: the page's last change painted first.
    await this.evaluate(() => new Promise((ok) => requestAnimationFrame(() => requestAnimationFrame(ok))));
    let png;
    if (this.framed) {
      await this.driver.switchTo().defaultContent();
      const { By } = await import("selenium-webdriver");
      const frame = await this.driver.findElement(By.css("iframe"));
      png = await frame.takeScreenshot();
      await this.driver.switchTo().frame(frame);
    } else {
      png = await this.driver.takeScreenshot();
    }
    writeFileSync(path, Buffer.from(png, "base64"));
  }
  async check() {
    await this.pullErrors();
    super.check();
  }
  async close() {
    await this.pullErrors();
    await this.browser.quit();
  }
}

// ---- starting the engines ----

function freePort() {
  return new Promise((ok, no) => {
    const s = createServer();
    s.listen(0, "127.0.0.1", () => { const { port } = s.address(); s.close(() => ok(port)); });
    s.on("error", no);
  });
}

async function startXvfb() {
  const xvfb = spawn("Xvfb", ["-displayfd", "1", "-screen", "0", "1920x1200x24", "-nolisten", "tcp"], { stdio: ["ignore", "pipe", "ignore"] });
  const display = await new Promise((ok, no) => {
    let out = "";
    xvfb.stdout.on("data", (d) => { out += d; if (out.includes("\n")) ok(`:${out.trim()}`); });
    xvfb.on("exit", (c) => no(new Error(`Xvfb ended (${c})`)));
  });
  return { display, stop: () => xvfb.kill() };
}

// The MiniBrowsers running now, so that a test that gets no answer can end
// its own.
const liveBrowsers = new Set();

// `p`, or a failure once it has taken `ms`.
function limited(p, ms, what) {
  let timer;
  const late = new Promise((_, no) => { timer = setTimeout(() => no(new Error(`${what}: no answer in ${ms / 1000} s`)), ms); });
  p.catch(() => {});
  return Promise.race([p, late]).finally(() => clearTimeout(timer));
}

async function startMiniBrowser(display) {
  const { Builder } = await import("selenium-webdriver");
  const home = mkdtempSync(join(tmpdir(), "nestegg-webkit-"));
  const [inspector, port] = [await freePort(), await freePort()];
  const env = { ...process.env, DISPLAY: display, HOME: home, XDG_CACHE_HOME: join(home, "cache"),
    XDG_DATA_HOME: join(home, "data"), XDG_CONFIG_HOME: join(home, "config"),
    WEBKIT_INSPECTOR_SERVER: `127.0.0.1:${inspector}`, LIBGL_ALWAYS_SOFTWARE: "1" };
  const procs = [];
  const quit = async () => {
    await Promise.all(procs.reverse().map((p) => (p.exitCode !== null || p.signalCode !== null ? null
      : new Promise((ok) => { p.once("exit", ok); p.kill(); }))));
    // Its helper processes may still be writing their caches for a moment.
    try {
      rmSync(home, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
    } catch {
      // Left in the temporary folder.
    }
  };
  try {
    procs.push(spawn(MINIBROWSER, ["--automation"], { env, stdio: "ignore" }));
    procs.push(spawn("WebKitWebDriver", [`--port=${port}`, `--target=127.0.0.1:${inspector}`], { env, stdio: "ignore" }));
    let driver = null;
    for (let i = 0; i < 100 && driver === null; i++) {
      await sleep(100);
      try {
        driver = await new Builder().usingServer(`http://127.0.0.1:${port}`)
          .withCapabilities({ browserName: "MiniBrowser" }).build();
      } catch {
        driver = null;
      }
    }
    if (driver === null) throw new Error("webkit: no WebDriver session with MiniBrowser");
    const browser = {
      driver,
      quit: async () => {
        liveBrowsers.delete(browser);
        try { await limited(driver.quit(), 10000, "webkit: quitting"); } catch { /* already gone */ }
        await quit();
      },
    };
    liveBrowsers.add(browser);
    return browser;
  } catch (e) {
    await quit();
    throw e;
  }
}

// An engine: `open(size)` gives a page on a fresh profile; `close()` ends it all.
export async function startEngine(name) {
  if (name === "chromium") {
    const browser = await launch();
    const engine = { name, browser };
    return { name, open: (size) => ChromiumTab.open(engine, size), close: () => browser.close() };
  }
  if (name === "firefox") {
    const puppeteer = (await import("puppeteer-core")).default;
    const browser = await puppeteer.launch({
      browser: "firefox", protocol: "webDriverBiDi", headless: true,
      executablePath: process.env.FIREFOX ?? "/usr/bin/firefox-esr",
      extraPrefsFirefox: { "dom.serviceWorkers.testing.enabled": true, "network.proxy.allow_hijacking_localhost": false },
    });
    const engine = { name, browser };
    return { name, open: (size) => FirefoxTab.open(engine, size), close: () => browser.close() };
  }
  if (name === "webkit") {
    const x = await startXvfb();
    const engine = { name, display: x.display };
    return { name, open: (size) => WebKitTab.open(engine, size), close: async () => x.stop() };
  }
  throw new Error(`no engine ${name}`);
}

// ---- a suite per engine ----

// The engine whose suite is being defined, for `test` below.
let definingEngine = null;
const TEST_LIMIT_MS = 240000;

// A test of an engine's suite: it fails when it takes longer than any test
// here should, rather than holding the whole run. WebKitGTK's web process
// now and then dies under a loaded machine and its driver then never answers;
// there, and only there, a test that fails is run once more on a fresh
// MiniBrowser, and says so. A fault of the page fails both runs.
export function test(name, fn) {
  const engine = definingEngine;
  return nodeTest(name, async (t) => {
    for (let attempt = 1; ; attempt++) {
      const before = new Set(liveBrowsers);
      try {
        return await limited(Promise.resolve().then(() => fn(t)), TEST_LIMIT_MS, name);
      } catch (e) {
        for (const b of liveBrowsers) if (!before.has(b)) await b.quit();
        if (engine !== "webkit" || attempt >= 2) throw e;
        t.diagnostic(`webkit: run again after: ${e.message}`);
      }
    }
  });
}

// Runs `body` once for each engine under test, as a suite of its own named for
// the engine: `env.engine` and `env.site` (the built site, served) are there
// inside its tests. A test an engine cannot run takes `skipIn(name, why)`.
export function eachEngine(dir, body) {
  for (const name of enginesToTest()) {
    describe(name, () => {
      const env = { name, engine: null, site: null };
      before(async () => {
        env.site = await serveEngines(dir);
        env.engine = await startEngine(name);
      });
      after(async () => {
        await env.engine?.close();
        await env.site?.close();
      });
      definingEngine = name;
      try {
        body(env);
      } finally {
        definingEngine = null;
      }
    });
  }
}
