// Driving the real game page the way a player does: by the widgets' names
// (the page writes each widget's name on its element).
import assert from "node:assert/strict";
import { existsSync } from "node:fs";
import { join } from "node:path";
import { SITE, launch, serve, watchedPage } from "../lib.mjs";

export const PHONE = { width: 360, height: 640 };
export const DESKTOP = { width: 1280, height: 800 };

export async function startSite() {
  assert.ok(existsSync(join(SITE, "nestegg.js")) && existsSync(join(SITE, "app.js")),
    `${SITE} lacks the built page: build the web preset and the page first`);
  const server = await serve(SITE);
  const browser = await launch();
  return { server, browser, close: async () => { await browser.close(); await server.close(); } };
}

// A fresh browser profile (empty storage), one page on it, opened at the game.
export async function openGame(site, { viewport = PHONE, seed = 11, init } = {}) {
  const context = await site.browser.newContext({ viewport, acceptDownloads: true });
  if (init) await context.addInitScript(init.fn, init.arg);
  const page = await watchedPage(context);
  await page.goto(`${site.server.url}?seed=${seed}`);
  await ready(page);
  return { context, page };
}

export async function ready(page) {
  await page.waitForFunction(() => document.documentElement.dataset.state === "ready", null, { timeout: 15000 });
}

const byName = (page, name, tag = "") => page.locator(`${tag}[data-name="${name}"]`).filter({ visible: true }).first();

export async function press(page, name) {
  await byName(page, name, "button").click();
}

export async function slide(page, name, value) {
  await byName(page, name).locator("input[type=range]").evaluate((input, v) => {
    input.value = String(v);
    input.dispatchEvent(new Event("input", { bubbles: true }));
  }, value);
}

export async function text(page, name) {
  return (await byName(page, name).textContent()) ?? "";
}

export async function shown(page, name) {
  return page.locator(`[data-name="${name}"]`).filter({ visible: true }).count().then((n) => n > 0);
}

export async function record(page) {
  return page.evaluate(() => localStorage.getItem("Save_string"));
}

// The open floating panels: [{place, modal, name, title}], bottom to top as the page has them.
export async function openPanels(page) {
  return page.evaluate(() => [...document.querySelectorAll("dialog.panel[open]")].map((d) => ({
    place: d.dataset.place,
    modal: d.matches(":modal"),
    name: d.querySelector(".panel-body > [data-name]")?.dataset.name ?? "",
    title: d.querySelector(".panel-title")?.textContent ?? "",
  })));
}

export async function topModal(page) {
  const open = await openPanels(page);
  return open.find((p) => p.modal)?.name ?? null;
}

export async function key(page, k) {
  await page.keyboard.press(k);
}

export async function onGameScreen(page) {
  return (await page.locator(".screen.game").count()) > 0;
}

// Shown controls smaller than a finger (44 by 44 CSS px), as "name WxH".
export async function smallControls(page) {
  return page.evaluate(() => [...document.querySelectorAll("button, select, input[type=range], .toggle")]
    .filter((e) => e.checkVisibility())
    .map((e) => ({ name: e.closest("[data-name]")?.dataset.name ?? e.id ?? e.className, r: e.getBoundingClientRect() }))
    .filter((x) => x.r.width < 44 || x.r.height < 44)
    .map((x) => `${x.name} ${Math.round(x.r.width)}x${Math.round(x.r.height)}`));
}

// A link with moves asks whether to replay them or to race its game from the
// first month: the answer, and the game it opens.
export async function answerLink(page, how = "replay") {
  const note = page.locator("#note");
  await note.waitFor({ state: "visible" });
  await note.locator(how === "race" ? ".note-alt" : ".note-btn").click();
  await page.locator(".screen.game").waitFor();
}
