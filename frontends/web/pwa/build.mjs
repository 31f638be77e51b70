// Makes the site installable and playable offline: the manifest, the icons
// (drawn from the game's one icon, the desktop's too) and the service worker, whose cache
// name is a hash of the site's files, so any rebuilt file is a new version.
// Runs after the module and the page are in OUTDIR:
//   node frontends/web/pwa/build.mjs [OUTDIR]   or   buildPwa(OUTDIR)
import { execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import { existsSync } from "node:fs";
import { copyFile, mkdir, readFile, readdir, writeFile } from "node:fs/promises";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";
import { transform } from "esbuild";

const here = dirname(fileURLToPath(import.meta.url));
export const ICON_SIZES = [192, 512];
const ICON = join(here, "../../linux/icon.svg");
const THEME = "#2f5d50";

// The game's icon on a full square of the theme colour, inside the middle
// 70%, so a phone's round or rounded mask never cuts into it.
async function homeScreenIcon() {
  const src = await readFile(ICON, "utf8");
  const open = src.match(/<svg\b[^>]*>/);
  const close = src.lastIndexOf("</svg>");
  if (!open || close < 0) throw new Error(`${ICON} is not an SVG image`);
  const view = open[0].match(/viewBox="([^"]+)"/)?.[1].trim().split(/[\s,]+/).map(Number) ?? [0, 0, 256, 256];
  const inner = src.slice(open.index + open[0].length, close);
  return `<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" viewBox="0 0 100 100">` +
    `<rect width="100" height="100" fill="${THEME}"/>` +
    `<svg x="15" y="15" width="70" height="70" viewBox="${view.join(" ")}">${inner}</svg></svg>`;
}
// What a start needs, relative to the site. Language files are cached when first used.
const CORE = ["index.html", "app.js", "nestegg.js", "nestegg.wasm", "manifest.json",
  ...ICON_SIZES.map((s) => `icons/icon-${s}.png`)];

// What the page fetches once the title is up; the worker keeps it as it passes.
const LATER = ["nestegg.deferred.wasm"];

async function langFiles(out) {
  const dir = join(out, "Lang");
  if (!existsSync(dir)) return [];
  return (await readdir(dir)).filter((f) => !f.endsWith(".gz")).sort().map((f) => `Lang/${f}`);
}

// The release the site is (release.json beside it, as CMake writes it), else the
// version the top CMakeLists.txt sets: the worker names it, so its script
// differs from one release to the next.
async function releaseOf(out) {
  try {
    return JSON.parse(await readFile(join(out, "..", "release.json"), "utf8")).version;
  } catch {
    const cm = await readFile(join(here, "../../../CMakeLists.txt"), "utf8");
    return cm.match(/project\(nestegg VERSION ([0-9.]+)/)?.[1] ?? "";
  }
}

export async function buildPwa(outDir) {
  const out = resolve(outDir);
  await mkdir(join(out, "icons"), { recursive: true });
  const icon = await homeScreenIcon();
  for (const s of ICON_SIZES) {
    try {
      execFileSync("rsvg-convert", ["-w", String(s), "-h", String(s), "-o", join(out, `icons/icon-${s}.png`)],
        { input: icon });
    } catch (err) {
      throw new Error(`rsvg-convert (Debian's librsvg2-bin) could not draw the ${s} px icon: ${err.message}`);
    }
  }
  await copyFile(join(here, "manifest.json"), join(out, "manifest.json"));

  const present = CORE.filter((f) => existsSync(join(out, f)));
  const missing = CORE.filter((f) => !present.includes(f));
  if (missing.length > 0) console.warn(`offline cache: ${missing.join(", ")} not in ${out}; left out`);
  // Minified: the worker's script is fetched on every first visit and every check for an update.
  const template = (await transform(await readFile(join(here, "sw.js"), "utf8"),
    { minify: true, target: "es2022", legalComments: "none", logLevel: "warning" })).code;
  const release = await releaseOf(out);
  const hash = createHash("sha256").update(template).update(release).update("\0");
  // "./" stands for index.html: the address a player opens.
  const address = (f) => (f === "index.html" ? "./" : `./${f}`);
  // The titles drawn for each stored language (prerender.mjs), cached when that language is stored.
  const titles = (await readdir(out)).filter((f) => /^title-\w+\.html$/.test(f)).sort();
  const sums = {};
  // The second module: kept when the page first fetches it, once the title is up.
  const later = LATER.filter((f) => existsSync(join(out, f)));
  for (const f of [...present, ...later, ...(await langFiles(out)), ...titles]) {
    const body = await readFile(join(out, f));
    hash.update(f).update("\0").update(body);
    sums[address(f)] = createHash("sha256").update(body).digest("hex");
  }
  const version = hash.digest("hex").slice(0, 16);
  const files = present.map(address);
  const sw = template.replaceAll("__RELEASE__", release).replaceAll("__VERSION__", version)
    .replaceAll("__FILES__", JSON.stringify(files)).replaceAll("__SUMS__", JSON.stringify(sums));
  await writeFile(join(out, "sw.js"), sw);
  for (const f of ["sw.js", "manifest.json"]) {
    await writeFile(join(out, f + ".gz"), gzipSync(await readFile(join(out, f)), { level: 9 }));
  }
  return { version, release, files };
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const root = resolve(here, "../../..");
  const { version } = await buildPwa(resolve(root, process.argv[2] ?? "build/web/site"));
  console.error(`offline version ${version}`);
}
