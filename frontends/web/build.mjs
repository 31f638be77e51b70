// Builds the page into a folder: node frontends/web/build.mjs [OUTDIR]
// (default build/web/site, where the web preset puts the module).
import { build } from "esbuild";
import { copyFile, mkdir } from "node:fs/promises";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";
import { readFile, writeFile } from "node:fs/promises";

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, "../..");
const out = resolve(root, process.argv[2] ?? "build/web/site");
await mkdir(out, { recursive: true });
await import("./generate.mjs").then((m) => m.generate());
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
await copyFile(join(here, "index.html"), join(out, "index.html"));
// Installable and offline: manifest, icons and the service worker (it hashes
// what is in the folder, so it comes after everything else is there).
await import("./pwa/build.mjs").then((m) => m.buildPwa(out));
// Precompressed copies for servers that hand them out.
for (const f of ["app.js", "style.css", "index.html"]) {
  const p = join(out, f);
  await writeFile(p + ".gz", gzipSync(await readFile(p), { level: 9 }));
}
