// Builds the page into a folder: node frontends/web/build.mjs [OUTDIR]
// (default build/web/site, where the web preset puts the module).
import { build, transform } from "esbuild";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";
import { mkdir, readFile, readdir, rm, writeFile } from "node:fs/promises";

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, "../..");
const out = resolve(root, process.argv[2] ?? "build/web/site");
await mkdir(out, { recursive: true });

// The release as CMake wrote it beside the site (its one version, home page and
// licence), else as the top CMakeLists.txt sets it; and what the page carries.
async function release() {
  let r;
  try {
    r = JSON.parse(await readFile(join(out, "..", "release.json"), "utf8"));
  } catch {
    const cm = await readFile(join(root, "CMakeLists.txt"), "utf8");
    const setting = (name) => cm.match(new RegExp(`set\\(${name} "([^"]*)"`))?.[1] ?? "";
    r = { version: cm.match(/project\(nestegg VERSION ([0-9.]+)/)?.[1] ?? "",
      homepage: setting("NESTEGG_HOMEPAGE"), license: setting("NESTEGG_LICENSE") };
  }
  const credits = JSON.parse(await readFile(join(root, "frontends/credits/credits.json"), "utf8"));
  r.parts = credits.parts.filter((p) => p.builds.includes("web"))
    .map(({ name, how, copyright, license, note, how_key, note_key }) => ({ name, how, copyright, license, note, how_key, note_key }));
  return r;
}
const rel = await release();
// Every licence the site's files are under, in full, beside them.
{
  const ours = (await readFile(join(root, "LICENSE"), "utf8")).trim();
  let all = `Nest Egg ${rel.version}\n${rel.homepage}\n\n${ours}\n`;
  for (const p of rel.parts) {
    const lic = (await readFile(join(root, "frontends/credits/licenses", `${p.license.replaceAll(" ", "-")}.txt`), "utf8")).trim();
    all += `\n\n==== ${p.name} (${p.how})\nCopyright ${p.copyright}\n${p.note ? p.note + "\n" : ""}License: ${p.license}\n\n${lic}\n`;
  }
  await writeFile(join(out, "LICENSES.txt"), all);
}
await import("./generate.mjs").then((m) => m.generate());
// The module's loader as emscripten wrote it keeps its long local names (its
// minifier is the Closure Compiler, which Debian does not package): minified
// here, a quarter less to download. Minifying it again changes nothing.
{
  const loader = join(out, "nestegg.js");
  const code = await readFile(loader, "utf8");
  const small = await transform(code, { minify: true, format: "esm", target: "es2022", legalComments: "none", logLevel: "warning" });
  if (small.code.length < code.length) await writeFile(loader, small.code);
}
await build({
  entryPoints: [join(here, "src/main.ts")],
  bundle: true,
  format: "esm",
  target: "es2022",
  minify: true,
  legalComments: "none",
  define: { __NESTEGG_RELEASE__: JSON.stringify(rel) },
  outfile: join(out, "app.js"),
  logLevel: "warning",
});
// The stylesheet lives only inline in the page (below): the page never asks
// for it, so neither the site nor its offline cache holds it as a file.
const style = await build({
  entryPoints: [join(here, "style.css")],
  bundle: true,
  minify: true,
  write: false,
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
// The stylesheet goes inline too: the drawn title paints without waiting for a
// second answer from the worker (a quarter off a repeat start).
const STYLE_LINK = '<link rel="stylesheet" href="style.css">';
const template = await readFile(join(here, "index.html"), "utf8");
if (!template.includes(STYLE_LINK)) throw new Error(`index.html has no ${STYLE_LINK} to put the stylesheet in place of`);
const css = style.outputFiles[0].text.trim();
await rm(join(out, "style.css"), { force: true }); // an older build's
await rm(join(out, "style.css.gz"), { force: true });
const page = template
  .replace("<!--early-->", () => `<script>${early.outputFiles[0].text.trim()}</script>`)
  .replace(STYLE_LINK, () => `<style>${css.replace(/<\/style/gi, "<\\/style")}</style>`);
await writeFile(join(out, "index.html"), page);
// The page links its manifest and icons: they are there before the title is
// drawn from it, or a first build's drawing meets their 404s.
const pwa = await import("./pwa/build.mjs");
await pwa.buildPwa(out);
// The title screen drawn into the page, for each way a start can look.
await import("./prerender.mjs").then((m) => m.prerender(out));
// Installable and offline: manifest, icons and the service worker (it hashes
// what is in the folder, so it comes after everything else is there).
await pwa.buildPwa(out);
// Precompressed copies for servers that hand them out.
const titles = (await readdir(out)).filter((f) => /^title-\w+\.html$/.test(f));
for (const f of ["app.js", "nestegg.js", "index.html", "LICENSES.txt", ...titles]) {
  const p = join(out, f);
  await writeFile(p + ".gz", gzipSync(await readFile(p), { level: 9 }));
}
