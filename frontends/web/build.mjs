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
    .map(({ name, how, copyright, license, note }) => ({ name, how, copyright, license, note }));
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
for (const f of ["app.js", "style.css", "index.html", "LICENSES.txt"]) {
  const p = join(out, f);
  await writeFile(p + ".gz", gzipSync(await readFile(p), { level: 9 }));
}
