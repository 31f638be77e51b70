// The site bundle as a static host gets it: unpacked into an empty folder and
// served by a plain static server (Python's, which knows nothing of the game
// or of its .gz copies), the game installs, plays, starts again with no
// network, and its licences name the release.
import assert from "node:assert/strict";
import { execFileSync, spawn } from "node:child_process";
import { existsSync } from "node:fs";
import { mkdtemp, readFile, readdir, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { test } from "node:test";
import { packSite } from "../../../tools/web_dist.mjs";
import { SITE, artifact, launch } from "../lib.mjs";
import { PORTRAIT, phone, ready, tap, tapClose, textOf, until } from "./phone_lib.mjs";

// python3 -m http.server on a free port; resolves once it listens.
function plainServer(dir) {
  return new Promise((ok, fail) => {
    const p = spawn("python3", ["-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory", dir],
      { stdio: ["ignore", "pipe", "pipe"] });
    let out = "";
    p.stdout.on("data", (d) => {
      out += d;
      const m = out.match(/port (\d+)/);
      if (m) ok({ url: `http://127.0.0.1:${m[1]}/`, down: async () => { p.kill(); } });
    });
    p.on("error", fail);
    p.on("exit", (code) => fail(new Error(`python3 -m http.server ended (${code}): ${out}`)));
  });
}

test("the site bundle, unpacked and served by a plain static server, installs and starts offline", async () => {
  const work = await mkdtemp(join(tmpdir(), "nestegg-bundle-"));
  let server = null;
  let browser = null;
  try {
    const release = JSON.parse(await readFile(join(SITE, "..", "release.json"), "utf8"));
    const { file, name } = await packSite(SITE, join(work, "site.tar.gz"));
    const root = join(work, "host");
    execFileSync("mkdir", [root]);
    execFileSync("tar", ["-xzf", file, "-C", root]);
    assert.deepEqual(await readdir(root), [name], "one folder in the archive");
    const dir = join(root, name);
    for (const f of ["index.html", "nestegg.js", "nestegg.wasm", "nestegg.wasm.gz", "sw.js", "manifest.json",
      "SERVING.md", "LICENSES.txt", "Lang/DE"]) {
      assert.ok(existsSync(join(dir, f)), `the bundle holds ${f}`);
    }
    const serving = await readFile(join(dir, "SERVING.md"), "utf8");
    assert.match(serving, /application\/wasm/);
    assert.match(serving, /https/);
    assert.ok(serving.includes(release.version), "the note names its version");
    const licenceText = await readFile(join(dir, "LICENSES.txt"), "utf8");
    assert.match(licenceText, /MIT License/);

    server = await plainServer(dir);
    browser = await launch();
    const site = { server, browser };
    const { context, page } = await phone(site, PORTRAIT, { seed: 23 });
    const wasm = await page.request.get(new URL("nestegg.wasm", server.url).href);
    assert.equal(wasm.headers()["content-type"], "application/wasm");

    // The licences name this release and its licence.
    await page.locator("#licences-btn").click();
    const licences = page.locator("dialog.licences");
    await licences.waitFor({ state: "visible" });
    const said = await licences.textContent();
    assert.ok(said.includes(release.version) && said.includes(release.license), said);
    assert.match(said, /Emscripten/);
    await page.screenshot({ path: artifact("phone-licences.png") });
    await licences.locator(".btn").click();

    await tap(page, "eng_lang_btn");
    await tap(page, "new_game_btn");
    await tap(page, "easy_btn");
    await tapClose(page);
    await tap(page, "name_next_move_btn_node");
    await tapClose(page);
    const date = await textOf(page, "date");
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });
    await until(page, async () => (await caches.keys()).some((k) => k.startsWith("nestegg-")), null, "the offline cache");

    await server.down();
    await context.setOffline(true);
    await page.reload();
    await ready(page);
    await tap(page, "continue_btn");
    assert.equal(await textOf(page, "date"), date, "the saved game continues offline");
    page.check();
    await context.close();
  } finally {
    await browser?.close();
    await server?.down();
    await rm(work, { recursive: true, force: true });
  }
});
