// Serves the web build on 127.0.0.1: node tools/serve.mjs DIR [PORT].
// Right MIME types (wasm included), a precompressed FILE.gz sent in place of
// FILE when the browser accepts gzip, no caching (a rebuilt game shows at
// once), and nothing outside DIR.
import { createServer } from "node:http";
import { createReadStream } from "node:fs";
import { stat } from "node:fs/promises";
import { extname, join, resolve, sep } from "node:path";

const root = resolve(process.argv[2] || "build/web/site");
const port = Number(process.argv[3] || process.env.PORT || 8000);
const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".json": "application/json; charset=utf-8",
  ".wasm": "application/wasm",
  ".svg": "image/svg+xml",
  ".png": "image/png",
  ".ico": "image/x-icon",
  ".txt": "text/plain; charset=utf-8",
};
// Language files have no extension: they are XML.
const typeOf = (p) => types[extname(p)] || (p.includes(`${sep}Lang${sep}`) ? "application/xml; charset=utf-8" : "application/octet-stream");

async function isFile(p) {
  try {
    return (await stat(p)).isFile();
  } catch {
    return false;
  }
}

const server = createServer(async (req, res) => {
  try {
    if (req.method !== "GET" && req.method !== "HEAD") {
      res.writeHead(405, { Allow: "GET, HEAD" }).end();
      return;
    }
    // Joined, not resolved: "//x" is a path here, not another host.
    let path = decodeURIComponent(new URL(`http://localhost${req.url}`).pathname);
    if (path.endsWith("/")) path += "index.html";
    const file = resolve(join(root, path));
    if (file !== root && !file.startsWith(root + sep)) {
      res.writeHead(403).end();
      return;
    }
    const headers = { "Content-Type": typeOf(file), "Cache-Control": "no-cache", "X-Content-Type-Options": "nosniff" };
    let send = file;
    if (/\bgzip\b/.test(req.headers["accept-encoding"] || "") && (await isFile(file + ".gz"))) {
      send = file + ".gz";
      headers["Content-Encoding"] = "gzip";
      headers["Vary"] = "Accept-Encoding";
    }
    if (!(await isFile(send))) {
      res.writeHead(404, { "Content-Type": "text/plain; charset=utf-8" }).end("not found\n");
      return;
    }
    headers["Content-Length"] = (await stat(send)).size;
    res.writeHead(200, headers);
    if (req.method === "HEAD") res.end();
    else createReadStream(send).pipe(res);
  } catch (e) {
    process.stderr.write(`${req.url}: ${e}\n`);
    if (!res.headersSent) res.writeHead(400).end();
    else res.destroy();
  }
});
server.listen(port, "127.0.0.1", () => {
  process.stderr.write(`Serving ${root} on http://127.0.0.1:${port}/ (Ctrl-C ends it)\n`);
});
