// An accessibility scan (axe-core) of the title screen, its panels, the game
// screen and every main panel on a phone: no serious or critical violation.
// Dialogs keep the focus inside while open and give it back when closed.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import AxeBuilder from "@axe-core/playwright";
import { MAIN_PANELS, PORTRAIT, phone, startPhoneSite, tap, tapClose } from "./phone_lib.mjs";

let site;
before(async () => { site = await startPhoneSite(); });
after(async () => { await site?.close(); });

async function scan(page, where) {
  const result = await new AxeBuilder({ page }).withTags(["wcag2a", "wcag2aa", "wcag21a", "wcag21aa"]).analyze();
  return result.violations.filter((v) => v.impact === "serious" || v.impact === "critical")
    .map((v) => `${where}: ${v.id} (${v.impact}) ${v.nodes.slice(0, 3).map((n) => n.target.join(" ")).join(", ")}`);
}

for (const language of [0, 3]) {
  test(`no serious accessibility violation on the title screen and every main panel (language ${language})`, async () => {
    const { context, page } = await phone(site, PORTRAIT, { language: language === 0 ? null : language });
    const found = [];
    found.push(...await scan(page, language === 0 ? "title with the language chooser" : "title"));
    if (language === 0) await tap(page, "eng_lang_btn");
    for (const opener of ["options_btn", "credits_btn"]) {
      await tap(page, opener);
      found.push(...await scan(page, opener));
      await tapClose(page);
    }
    await tap(page, "new_game_btn");
    found.push(...await scan(page, "difficulty"));
    await tap(page, "easy_btn");
    found.push(...await scan(page, "start help"));
    await tapClose(page);
    found.push(...await scan(page, "game"));
    for (const opener of MAIN_PANELS) {
      await tap(page, opener);
      found.push(...await scan(page, opener));
      await tapClose(page);
    }
    await tap(page, "name_next_move_btn_node");
    found.push(...await scan(page, "summary"));
    assert.deepEqual(found, []);
    page.check();
    await context.close();
  });
}

test("a dialog keeps the focus while open and gives it back to its opener", async () => {
  const { context, page } = await phone(site, PORTRAIT);
  await tap(page, "eng_lang_btn");
  await tap(page, "new_game_btn");
  await tap(page, "easy_btn");
  await tapClose(page);
  // Keyboard from here: the opener is focused and pressed with Enter's sibling, Space.
  const opener = page.locator('button[data-name="bank_btn"]').filter({ visible: true }).first();
  await opener.focus();
  await page.keyboard.press("Space");
  const dialog = page.locator("dialog.panel[open]").filter({ visible: true }).last();
  await dialog.waitFor();
  for (let i = 0; i < 40; i++) {
    await page.keyboard.press("Tab");
    assert.ok(await dialog.evaluate((d) => d.contains(document.activeElement)), `Tab ${i + 1} stays in the open panel`);
  }
  await page.keyboard.press("Shift+Tab");
  assert.ok(await dialog.evaluate((d) => d.contains(document.activeElement)), "Shift+Tab stays in it too");
  await page.keyboard.press("Escape");
  assert.equal(await page.evaluate(() => document.activeElement?.closest("[data-name]")?.dataset.name), "bank_btn",
    "the focus is back on the control that opened the panel");
  page.check();
  await context.close();
});
