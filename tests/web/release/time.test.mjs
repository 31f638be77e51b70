// The time a bundle's files carry moves with every release: the commit it is
// built from, SOURCE_DATE_EPOCH where a release pipeline sets it, and the time
// it is packed for uncommitted changes (no release to reproduce).
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtemp, rm, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { test } from "node:test";
import { releaseTime } from "../../../tools/web_dist.mjs";

test("a bundle's time is its commit's, SOURCE_DATE_EPOCH's, or now for uncommitted changes", async () => {
  const repo = await mkdtemp(join(tmpdir(), "nestegg-time-"));
  const saved = process.env.SOURCE_DATE_EPOCH;
  delete process.env.SOURCE_DATE_EPOCH;
  try {
    const now = () => Math.floor(Date.now() / 1000);
    const near = (t) => Math.abs(t - now()) <= 60;
    assert.ok(near(releaseTime(repo)), "no git checkout: now");
    const git = (args, when) => execFileSync("git", ["-C", repo, ...args], {
      stdio: "ignore",
      env: { ...process.env, GIT_AUTHOR_DATE: `@${when} +0000`, GIT_COMMITTER_DATE: `@${when} +0000`,
        GIT_AUTHOR_NAME: "t", GIT_AUTHOR_EMAIL: "t@t", GIT_COMMITTER_NAME: "t", GIT_COMMITTER_EMAIL: "t@t" },
    });
    git(["init", "-q"], 0);
    const steps = [
      { what: "release 1.0's commit", version: "1.0", when: 1790000000, want: (t) => t === 1790000000 },
      { what: "release 1.1's commit, a day later", version: "1.1", when: 1790086400, want: (t) => t === 1790086400 },
    ];
    for (const s of steps) {
      await writeFile(join(repo, "CMakeLists.txt"), `project(nestegg VERSION ${s.version})\n`);
      git(["add", "."], s.when);
      git(["commit", "-q", "-m", s.version], s.when);
      assert.ok(s.want(releaseTime(repo)), `${s.what}: ${releaseTime(repo)}`);
    }
    await writeFile(join(repo, "build.txt"), "not tracked\n");
    assert.equal(releaseTime(repo), 1790086400, "files git does not track change nothing");
    await writeFile(join(repo, "CMakeLists.txt"), "project(nestegg VERSION 1.2)\n");
    assert.ok(near(releaseTime(repo)), "uncommitted changes: now");
    process.env.SOURCE_DATE_EPOCH = "1790172800";
    assert.equal(releaseTime(repo), 1790172800, "SOURCE_DATE_EPOCH holds over the rest");
  } finally {
    if (saved === undefined) delete process.env.SOURCE_DATE_EPOCH;
    else process.env.SOURCE_DATE_EPOCH = saved;
    await rm(repo, { recursive: true, force: true });
  }
});
