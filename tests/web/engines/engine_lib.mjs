// Driving the game the way a player does, by the widgets' names, in any of
// the three engines (tests/web/engines.mjs).
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { ROOT, SITE } from "../lib.mjs";

export { SITE };
export const PHONE = { width: 390, height: 844 };
export const SMALL = { width: 360, height: 640 };
export const DESKTOP = { width: 1280, height: 800 };

export function needSite() {
  assert.ok(existsSync(join(SITE, "nestegg.js")) && existsSync(join(SITE, "app.js")),
    `${SITE} lacks the built page: run bash scripts/web.sh --build-only first`);
}

export const button = (name) => `button[data-name="${name}"]`;

export async function press(tab, name) {
  await tab.click(button(name));
}

export async function slide(tab, name, value) {
  await tab.evaluate(([n, v]) => {
    const input = [...document.querySelectorAll(`[data-name="${n}"] input[type=range]`)].find((e) => e.checkVisibility());
    input.value = String(v);
    input.dispatchEvent(new Event("input", { bubbles: true }));
  }, [name, value]);
}

export async function text(tab, name) {
  return tab.evaluate((n) => ([...document.querySelectorAll(`[data-name="${n}"]`)].find((e) => e.checkVisibility())?.textContent ?? "").trim(), name);
}

export async function shown(tab, name) {
  return tab.shown(`[data-name="${name}"]`);
}

export async function record(tab) {
  return tab.evaluate(() => localStorage.getItem("Save_string"));
}

// The open floating panels, bottom to top: [{place, modal, name}].
export async function openPanels(tab) {
  return tab.evaluate(() => [...document.querySelectorAll("dialog.panel[open]")].map((d) => ({
    place: d.dataset.place,
    modal: d.matches(":modal"),
    name: d.querySelector(".panel-body > [data-name]")?.dataset.name ?? "",
  })));
}

export async function topPanel(tab) {
  const open = await openPanels(tab);
  return (open.find((p) => p.modal) ?? open.filter((p) => p.place === "window").pop())?.name ?? null;
}

// Opens the game on the tab and waits for it.
export async function openGame(tab, site, { seed = 11, hash = "" } = {}) {
  await tab.goto(`${site.url}?seed=${seed}${hash ? `#${hash}` : ""}`);
  await tab.ready();
}

// Runs a script of [command, argument, value]: press, slide, enter, escape.
export async function play(tab, script, { ifShown = false } = {}) {
  for (const [cmd, arg, v] of script) {
    if ((cmd === "press" || cmd === "slide") && ifShown && !(await shown(tab, arg))) continue;
    if (cmd === "press") await press(tab, arg);
    else if (cmd === "slide") await slide(tab, arg, v);
    else await tab.key(cmd === "enter" ? "Enter" : "Escape");
  }
}

// The native console, for the record every engine must reach byte for byte.
function binary(name) {
  for (const p of [`build/debug/${name}`, `build/release/${name}`]) {
    if (existsSync(join(ROOT, p))) return join(ROOT, p);
  }
  throw new Error(`no ${name}: build the debug preset first`);
}

export function consoleLines(args, lines) {
  const dir = mkdtempSync(join(tmpdir(), "nestegg-engines-"));
  try {
    const r = spawnSync(binary("nestegg-cli"), ["--platform", "web", "--data-dir", dir, ...args], {
      input: lines.join("\n") + "\n", encoding: "utf8", maxBuffer: 64 << 20,
    });
    assert.equal(r.status, 0, r.stderr);
    const out = r.stdout.trimEnd().split("\n");
    assert.deepEqual(out.filter((l) => l.startsWith("error")), [], "every console command was taken");
    return out;
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}
