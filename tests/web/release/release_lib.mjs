// Two releases of the web game from one build of the module: the built site
// copied, stamped with another version (release.json beside it, which the
// page's build reads) and its page built again, then packed as
// `bash scripts/web.sh --dist` packs it. And what a host does with them:
// unpack each over the last with plain tar.
import { execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import { appendFile, chmod, cp, mkdir, mkdtemp, readFile, readdir, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join, relative } from "node:path";
import { packSite } from "../../../tools/web_dist.mjs";
import { ROOT, SITE } from "../lib.mjs";

export async function workFolder() {
  const work = await mkdtemp(join(tmpdir(), "nestegg-release-"));
  // nginx's workers (nobody) read the served files from inside it.
  await chmod(work, 0o755);
  return work;
}

// The release VERSION, its files carrying TIME (seconds): { version, time, file, sw, cache }.
// The language files named in `changed` differ from the build's (as a release's
// corrected texts would), by a comment naming the version.
export async function makeRelease(work, version, time, { changed = [] } = {}) {
  const dir = join(work, `build-${version}`);
  await mkdir(dir, { recursive: true });
  await cp(SITE, join(dir, "site"), { recursive: true, preserveTimestamps: true });
  const release = JSON.parse(await readFile(join(SITE, "..", "release.json"), "utf8"));
  await writeFile(join(dir, "release.json"), JSON.stringify({ ...release, version }));
  for (const f of changed) await appendFile(join(dir, "site", f), `<!-- as in ${version} -->\n`);
  const env = { ...process.env, NODE_PATH: "/usr/share/nodejs" };
  execFileSync(process.execPath, ["frontends/web/build.mjs", join(dir, "site")], { cwd: ROOT, env, stdio: ["ignore", "ignore", "inherit"] });
  execFileSync("cmake", [`-DSITE=${join(dir, "site")}`, "-P", "tools/precompress.cmake"], { cwd: ROOT, stdio: ["ignore", "ignore", "inherit"] });
  const packed = await packSite(join(dir, "site"), join(work, `nestegg-web-${version}.tar.gz`), { time });
  const sw = await readFile(join(dir, "site", "sw.js"), "utf8");
  const cache = `nestegg-${sw.match(/\bVERSION ?= ?"([0-9a-f]+)"/)[1]}`;
  return { version, time, file: packed.file, folder: packed.name, sw, cache };
}

// What a host's upload does: the archive unpacked over what is there.
export function unpack(release, root) {
  execFileSync("tar", ["-xzf", release.file, "-C", root]);
}

// Every file of a folder by the address the page fetches it at, with its SHA-256.
export async function sums(dir) {
  const out = {};
  const walk = async (d) => {
    for (const e of await readdir(d, { withFileTypes: true })) {
      const p = join(d, e.name);
      if (e.isDirectory()) await walk(p);
      else out[relative(dir, p)] = createHash("sha256").update(await readFile(p)).digest("hex");
    }
  };
  await walk(dir);
  out[""] = out["index.html"];
  return out;
}
