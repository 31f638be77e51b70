// Shared pieces of the browser tests: a small static server, Debian's
// chromium through playwright-core, and a page that fails the test on any
// uncaught exception or console error.
import { createServer } from "node:http";
import { mkdirSync } from "node:fs";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

export const ROOT = resolve(fileURLToPath(new URL("../..", import.meta.url)));
export const SITE = resolve(ROOT, process.env.NESTEGG_SITE ?? "build/web/site");
export const ARTIFACTS = resolve(ROOT, process.env.NESTEGG_WEB_ARTIFACTS ?? "build/web-artifacts");

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".json": "application/json",
  ".txt": "text/plain; charset=utf-8",
  ".svg": "image/svg+xml",
  ".png": "image/png",
};

// Serves a folder on 127.0.0.1 (a free port); files without an extension
// (the language files) go out as XML. `sent` counts what was sent; `down()`
// (also `close()`) shuts the server and cuts every open connection, so nothing
// more can be fetched (the player's network gone). `cache` is the
// Cache-Control the files go out with.
export async function serve(dir, { cache = "no-store" } = {}) {
  const base = resolve(dir);
  const sent = { bytes: 0, files: [] };
  const sockets = new Set();
  const server = createServer(async (req, res) => {
    try {
      const path = decodeURIComponent(new URL(req.url, "http://x").pathname);
      let file = normalize(join(base, path));
      if (file !== base && !file.startsWith(base + sep)) throw new Error("outside");
      if ((await stat(file)).isDirectory()) file = join(file, "index.html");
      const body = await readFile(file);
      res.writeHead(200, {
        "Content-Type": TYPES[extname(file)] ?? "application/xml",
        "Cache-Control": cache,
      });
      sent.bytes += body.length;
      sent.files.push(path);
      res.end(body);
    } catch {
      res.writeHead(404, { "Content-Type": "text/plain" });
      res.end("not found");
    }
  });
  server.on("connection", (s) => { sockets.add(s); s.on("close", () => sockets.delete(s)); });
  await new Promise((ok) => server.listen(0, "127.0.0.1", ok));
  const port = server.address().port;
  let up = true;
  const down = async () => {
    if (!up) return;
    up = false;
    for (const s of sockets) s.destroy();
    await new Promise((ok) => server.close(ok));
  };
  return { url: `http://127.0.0.1:${port}/`, port, sent, files: sent.files, close: down, down };
}

export async function launch() {
  return chromium.launch({
    executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
    headless: true,
    args: [
      "--headless",
      "--disable-gpu",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
    ],
  });
}

// A page whose exceptions and console errors are collected; `check()` throws
// when there were any.
export async function watchedPage(context) {
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(`pageerror: ${e.message}`));
  page.on("console", (m) => {
    if (m.type() === "error") errors.push(`console.error: ${m.text()}`);
    // The second module is for after the title (frontends/web/module/split.mjs).
    if (/needed before the page asked for it/.test(m.text())) errors.push(`console: ${m.text()}`);
  });
  page.check = () => {
    if (errors.length > 0) throw new Error(errors.join("\n"));
  };
  page.errors = errors;
  return page;
}

export function artifact(name) {
  mkdirSync(ARTIFACTS, { recursive: true });
  return join(ARTIFACTS, name);
}
