// Packs the built web game as one archive of static files for any static host:
//   node tools/web_dist.mjs SITE OUT.tar.gz [--shots DIR]
// The archive holds one folder, nestegg-web/ (the same in every release, so the
// next one unpacks over it), with the site, a note on serving it (SERVING.md)
// and the screenshots the Linux metainfo points at. Every file carries the
// release's time (releaseTime), so a server that revalidates by time or ETag
// sends each new release.
import { execFileSync } from "node:child_process";
import { existsSync } from "node:fs";
import { cp, mkdir, mkdtemp, readFile, readdir, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "..");
// The pictures software centres show, as the desktop tests take them.
export const SHOTS = ["english_positions.png", "english_btc.png", "english_bank.png", "english_news.png"];

// The time every file of the bundle carries: SOURCE_DATE_EPOCH when set (as
// reproducible builds do), else the time of the commit it is built from. A
// tree with uncommitted changes is no such commit: it gets the time it is packed.
export function releaseTime(dir = root) {
  const env = process.env.SOURCE_DATE_EPOCH;
  if (env !== undefined && /^\d+$/.test(env)) return Number(env);
  try {
    const git = (...a) => execFileSync("git", ["-C", dir, ...a], { encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] }).trim();
    const when = Number(git("log", "-1", "--format=%ct"));
    if (when > 0 && git("status", "--porcelain", "--untracked-files=no") === "") return when;
  } catch {
    // Not a git checkout: the time it is packed.
  }
  return Math.floor(Date.now() / 1000);
}

export async function packSite(site, outFile, { shots = null, time = releaseTime() } = {}) {
  site = resolve(site);
  for (const f of ["index.html", "nestegg.wasm", "sw.js", "LICENSES.txt"]) {
    if (!existsSync(join(site, f))) throw new Error(`${site} lacks ${f}: build it with bash scripts/web.sh --build-only`);
  }
  let release;
  try {
    release = JSON.parse(await readFile(join(site, "..", "release.json"), "utf8"));
  } catch {
    throw new Error(`${join(site, "..", "release.json")} is missing: configure the web build (cmake --preset web)`);
  }
  const name = "nestegg-web";
  const stage = await mkdtemp(join(tmpdir(), "nestegg-dist-"));
  try {
    const dir = join(stage, name);
    await cp(site, dir, { recursive: true });
    const note = (await readFile(join(root, "frontends/web/SERVING.md"), "utf8"))
      .replaceAll("@VERSION@", release.version).replaceAll("@HOMEPAGE@", release.homepage);
    await writeFile(join(dir, "SERVING.md"), note);
    const missing = [];
    if (shots) {
      await mkdir(join(dir, "screenshots"), { recursive: true });
      for (const s of SHOTS) {
        if (existsSync(join(shots, s))) await cp(join(shots, s), join(dir, "screenshots", s));
        else missing.push(s);
      }
    }
    // Text files get their precompressed copy like the rest of the site.
    for (const f of await readdir(dir)) {
      if (/\.(md|txt)$/.test(f) && !existsSync(join(dir, f + ".gz"))) {
        await writeFile(join(dir, f + ".gz"), gzipSync(await readFile(join(dir, f)), { level: 9 }));
      }
    }
    await mkdir(dirname(resolve(outFile)), { recursive: true });
    // The same files give the same archive: names sorted, one owner, the release's time.
    execFileSync("tar", ["--sort=name", "--owner=0", "--group=0", "--numeric-owner", `--mtime=@${time}`,
      "-czf", resolve(outFile), "-C", stage, name]);
    return { name, file: resolve(outFile), missing, time, version: release.version };
  } finally {
    await rm(stage, { recursive: true, force: true });
  }
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const i = args.indexOf("--shots");
  const shots = i >= 0 ? args.splice(i, 2)[1] : null;
  const [site, out] = args;
  if (!site || !out) {
    console.error("usage: node tools/web_dist.mjs SITE OUT.tar.gz [--shots DIR]");
    process.exit(2);
  }
  try {
    const r = await packSite(site, out, { shots });
    if (r.missing.length > 0) console.error(`web_dist: screenshots not found in ${shots}: ${r.missing.join(", ")}`);
    console.log(r.file);
  } catch (err) {
    console.error(`web_dist: ${err.message}`);
    process.exit(1);
  }
}
