// Draws the title screen into the page at build time, so a start shows it as
// soon as the HTML is parsed instead of after the module has loaded and run.
// The built site is opened in headless chromium (Debian's, through
// playwright-core) once for each way a start can look: nothing stored yet
// (index.html) and each stored language (title-N.html, N the stored index,
// which the service worker opens on). What the module and the renderer drew for
// the first frame is written into the page as it stands, so the drawn title is
// the game's own and follows whatever the title screen becomes.
//   prerender(OUTDIR) after the module, app.js and index.html are in OUTDIR.
import { createServer } from "node:http";
import { existsSync } from "node:fs";
import { readFile, readdir, rm, writeFile } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";

const TYPES = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm",
  ".json": "application/json", ".png": "image/png" };

async function serveFolder(dir) {
  const server = createServer(async (req, res) => {
    try {
      let file = normalize(join(dir, decodeURIComponent(new URL(req.url, "http://x").pathname)));
      if (!file.startsWith(dir + sep)) throw new Error("outside");
      if (file.endsWith(sep)) file = join(file, "index.html");
      const body = await readFile(file);
      res.writeHead(200, { "Content-Type": TYPES[extname(file)] ?? "application/xml", "Cache-Control": "no-store" });
      res.end(body);
    } catch {
      res.writeHead(404);
      res.end();
    }
  });
  await new Promise((ok) => server.listen(0, "127.0.0.1", ok));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((ok) => server.close(ok)) };
}

// In the page: the drawn page's parts as HTML, with the state the renderer set
// through properties (values, checks, choices) written as attributes.
export function drawnPage() {
  const withState = (el) => {
    const copy = el.cloneNode(true);
    const from = el.querySelectorAll("input, select, option");
    const to = copy.querySelectorAll("input, select, option");
    from.forEach((e, i) => {
      const c = to[i];
      if (e instanceof HTMLInputElement) {
        if (e.type === "checkbox" || e.type === "radio") c.toggleAttribute("checked", e.checked);
        else if (e.type !== "file") c.setAttribute("value", e.value);
      } else if (e instanceof HTMLOptionElement) c.toggleAttribute("selected", e.selected);
    });
    return copy.outerHTML;
  };
  const root = document.documentElement;
  if (document.querySelector(":modal") !== null) return { error: "a modal panel is open on the first frame" };
  return {
    lang: root.lang,
    style: root.getAttribute("style") ?? "",
    cls: root.className,
    body: document.body.className,
    app: withState(document.getElementById("app")),
    tools: withState(document.getElementById("page-tools")),
  };
}

const attr = (s) => s.replace(/&/g, "&amp;").replace(/"/g, "&quot;");

// The page with the drawn title: stored is the stored language it is for ("" for none).
export function drawInto(template, drawn, stored) {
  const html = [`<html lang="${attr(drawn.lang)}" data-title="${attr(stored)}"`,
    drawn.style ? ` style="${attr(drawn.style)}"` : "", drawn.cls ? ` class="${attr(drawn.cls)}"` : "", ">"].join("");
  const parts = [
    [/<html\b[^>]*>/, html],
    [/<body\b[^>]*>/, drawn.body ? `<body class="${attr(drawn.body)}">` : "<body>"],
    [/<div id="app"[^>]*><\/div>/, drawn.app],
    [/<footer id="page-tools"[\s\S]*?<\/footer>/, `${drawn.tools}<script>neTitleParsed()</script>`],
  ];
  let page = template;
  for (const [re, by] of parts) {
    if (!re.test(page)) throw new Error(`index.html has no ${re.source} to draw the title into`);
    page = page.replace(re, () => by);
  }
  return page;
}

export async function prerender(outDir) {
  const out = resolve(outDir);
  const template = await readFile(join(out, "index.html"), "utf8");
  let chromium;
  try {
    ({ chromium } = await import("playwright-core"));
  } catch {
    console.warn("title not drawn into the page: playwright-core is missing (npm ci)");
    return [];
  }
  const executablePath = process.env.CHROMIUM ?? "/usr/bin/chromium";
  if (!existsSync(executablePath)) {
    console.warn(`title not drawn into the page: no chromium at ${executablePath} (bash scripts/deps.sh)`);
    return [];
  }
  const langs = existsSync(join(out, "Lang")) ? (await readdir(join(out, "Lang"))).filter((f) => !f.endsWith(".gz")) : [];
  // English is in the module; every other language has its file.
  const starts = ["", ...Array.from({ length: langs.length + 1 }, (_, i) => String(i))];
  for (const f of await readdir(out)) if (/^title-\w+\.html(\.gz)?$/.test(f)) await rm(join(out, f));
  const server = await serveFolder(out);
  const browser = await chromium.launch({ executablePath, headless: true,
    args: ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking"] });
  const written = [];
  try {
    for (const stored of starts) {
      // A phone's portrait: the title's DOM is the same at every size, the page's CSS lays it out.
      const context = await browser.newContext({ serviceWorkers: "block", viewport: { width: 390, height: 844 } });
      if (stored !== "") await context.addInitScript((v) => localStorage.setItem("Language", v), stored);
      const page = await context.newPage();
      const failures = [];
      page.on("pageerror", (e) => failures.push(String(e)));
      // The second module is for after the title: a start that needs it is a build to mend (frontends/web/module/split.mjs).
      page.on("console", (m) => { if (m.type() === "error" || /needed before the page asked for it/.test(m.text())) failures.push(m.text()); });
      await page.goto(`${server.url}?seed=1`);
      await page.waitForFunction(() => document.documentElement.dataset.state === "ready", null, { timeout: 30000 });
      const drawn = await page.evaluate(drawnPage);
      await context.close();
      if (drawn.error || failures.length > 0) throw new Error(`drawing the title (stored language "${stored}"): ${drawn.error ?? failures.join("; ")}`);
      const file = stored === "" ? "index.html" : `title-${stored}.html`;
      await writeFile(join(out, file), drawInto(template, drawn, stored));
      written.push(file);
    }
  } finally {
    await browser.close();
    await server.close();
  }
  return written;
}
