// Builds the page into a folder: node frontends/web/build.mjs [OUTDIR]
// (default build/web/site, where the web preset puts the module).
import { build } from "esbuild";
import { mkdir } from "node:fs/promises";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";
import { readFile, readdir, writeFile } from "node:fs/promises";

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, "../..");
const out = resolve(root, process.argv[2] ?? "build/web/site");
await mkdir(out, { recursive: true });
await build({
  entryPoints: [join(here, "src/main.ts")],
  bundle: true,
  format: "esm",
  target: "es2022",
  minify: true,
  legalComments: "none",
  outfile: join(out, "app.js"),
  logLevel: "warning",
});
await build({
  entryPoints: [join(here, "style.css")],
  bundle: true,
  minify: true,
  outfile: join(out, "style.css"),
  logLevel: "warning",
});
// The first script of the page, inline: it keeps presses on the title drawn
// into the page until the module takes over.
const early = await build({
  entryPoints: [join(here, "src/early.ts")],
  bundle: true,
  format: "iife",
  target: "es2022",
  minify: true,
  legalComments: "none",
  write: false,
  logLevel: "warning",
});
const page = (await readFile(join(here, "index.html"), "utf8"))
  .replace("<!--early-->", () => `<script>${early.outputFiles[0].text.trim()}</script>`);
await writeFile(join(out, "index.html"), page);
// The title screen drawn into the page, for each way a start can look.
await import("./prerender.mjs").then((m) => m.prerender(out));
// Installable and offline: manifest, icons and the service worker (it hashes
// what is in the folder, so it comes after everything else is there).
await import("./pwa/build.mjs").then((m) => m.buildPwa(out));
// Precompressed copies for servers that hand them out.
const titles = (await readdir(out)).filter((f) => /^title-\w+\.html$/.test(f));
for (const f of ["app.js", "style.css", "index.html", ...titles]) {
  const p = join(out, f);
  await writeFile(p + ".gz", gzipSync(await readFile(p), { level: 9 }));
}
