// A game played with a thumb on phones held upright and sideways: taps only,
// a purchase set by a slider's fine steps, months, every main panel opened and
// closed by its close control (Your life too). Screenshots of each go to the artifacts.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { artifact } from "../lib.mjs";
import {
  LANDSCAPE, MAIN_PANELS, PORTRAIT, SMALL, layoutFaults, openPanels, phone, shownByName, startPhoneSite, tap, tapClose,
  textOf, topPanel,
} from "./phone_lib.mjs";

let site;
before(async () => { site = await startPhoneSite(); });
after(async () => { await site?.close(); });

// The next-month control on screen, in the lower part where a thumb rests.
async function inThumbReach(page, name) {
  const r = await shownByName(page, name, "button").boundingBox();
  const vh = page.viewportSize().height;
  assert.ok(r, `${name} is shown`);
  assert.ok(r.y >= 0 && r.y + r.height <= vh + 0.5, `${name} lies on screen: ${r.y}..${r.y + r.height} of ${vh}`);
  assert.ok(r.y + r.height / 2 >= vh / 2, `${name} sits in the lower half: centre ${r.y + r.height / 2} of ${vh}`);
}

// The close control of the panel on top: on screen without scrolling.
async function closeInReach(page) {
  const x = page.locator("dialog.panel[open]").filter({ visible: true }).last()
    .locator('.panel-x:visible, [data-role="close"]:visible').first();
  const r = await x.boundingBox();
  const { width, height } = page.viewportSize();
  assert.ok(r && r.x >= 0 && r.y >= 0 && r.x + r.width <= width + 0.5 && r.y + r.height <= height + 0.5,
    `the close control is on screen: ${JSON.stringify(r)}`);
}

for (const [label, profile] of [["portrait-390", PORTRAIT], ["portrait-360", SMALL], ["landscape-640", LANDSCAPE]]) {
  test(`a game by taps on a phone (${label})`, async () => {
    const { context, page } = await phone(site, profile, { seed: 23 });
    const faults = [];
    const shot = async (name) => {
      await page.screenshot({ path: artifact(`phone-${label}-${name}.png`) });
      for (const f of await layoutFaults(page)) faults.push(`${name}: ${f}`);
    };
    await shot("title-language");
    await tap(page, "eng_lang_btn");
    await shot("title");
    await tap(page, "new_game_btn");
    await shot("difficulty");
    await tap(page, "easy_btn");
    assert.equal(await topPanel(page), "start_help");
    await shot("start-help");
    await tapClose(page);
    assert.equal(await topPanel(page), null);
    await shot("game");
    await inThumbReach(page, "name_next_move_btn_node");

    // Controls answer a tap at once: no double-tap zoom waits on them.
    const zoomable = await page.evaluate(() => [...document.querySelectorAll("button, select, input, label")]
      .filter((e) => e.checkVisibility())
      .filter((e) => !["manipulation", "none"].includes(getComputedStyle(e).touchAction))
      .map((e) => e.closest("[data-name]")?.dataset.name ?? e.id));
    assert.deepEqual(zoomable, [], "controls without touch-action: manipulation");

    // A purchase of two coins through the slider's fine steps.
    const cash0 = await textOf(page, "gold_disp");
    await tap(page, "name_btc_btn_node");
    await closeInReach(page);
    await tap(page, "Buy_btc_btn_btn_node");
    const slider = shownByName(page, "Buy_Slider");
    const plus = slider.locator('button[data-step="1"]');
    const minus = slider.locator('button[data-step="-1"]');
    assert.ok((await plus.getAttribute("aria-label"))?.length > 0, "the + step has a name");
    for (let i = 0; i < 3; i++) await plus.tap();
    await minus.tap();
    assert.equal(await slider.locator("input[type=range]").inputValue(), "2");
    assert.equal(await slider.locator("input[type=number]").inputValue(), "2");
    await shot("buy");
    await tap(page, "Buy_button_btn_node");
    assert.notEqual(await textOf(page, "gold_disp"), cash0, "the purchase took cash");
    // A typed amount is an amount too.
    await slider.locator("input[type=number]").fill("1");
    await slider.locator("input[type=number]").press("Enter");
    assert.equal(await slider.locator("input[type=range]").inputValue(), "1");
    await tapClose(page);
    await tapClose(page);
    assert.equal(await topPanel(page), null);

    // Months by taps; each ends with the summary, closed by a tap.
    let date = await textOf(page, "date");
    for (let m = 0; m < 3; m++) {
      await tap(page, "name_next_move_btn_node");
      assert.equal(await topPanel(page), "summary");
      if (m === 0) await shot("summary");
      await tapClose(page);
      const now = await textOf(page, "date");
      assert.notEqual(now, date);
      date = now;
    }
    await inThumbReach(page, "name_next_move_btn_node");

    for (const opener of [...MAIN_PANELS, "life_btn"]) {
      await tap(page, opener);
      const open = await openPanels(page);
      const win = open.filter((p) => p.place === "window").pop();
      assert.ok(win, `${opener} opened a window`);
      await closeInReach(page);
      // The top bar keeps the cash, the date and the age in view over every panel.
      for (const name of ["gold_disp", "date", "age_num_text"]) {
        const r = await shownByName(page, name).boundingBox({ timeout: 5000 });
        assert.ok(r && r.y >= 0 && r.y + r.height <= page.viewportSize().height, `${name} stays in view over ${win.name}`);
      }
      await shot(`panel-${win.name}`);
      await tapClose(page);
      assert.equal(await topPanel(page), null, `${win.name} closed by its close control`);
    }
    assert.deepEqual(faults, [], "layout faults");
    page.check();
    await context.close();
  });
}

// A new game from the title; the game before it was saved as it started, so
// New game first asks whether to replace it.
async function newGame(page) {
  await tap(page, "new_game_btn");
  if (await shownByName(page, "start_game", "button").isVisible()) await tap(page, "start_game");
  await tap(page, "easy_btn");
  await tapClose(page);
}

test("the tablet setting draws the next screen larger, not the one it was set on", async () => {
  const { context, page } = await phone(site, PORTRAIT, { seed: 29 });
  const sizes = () => page.evaluate(() => {
    const b = [...document.querySelectorAll("button")].find((e) => e.checkVisibility());
    return { text: parseFloat(getComputedStyle(document.body).fontSize), control: b.getBoundingClientRect().height };
  });
  await tap(page, "eng_lang_btn");
  await newGame(page);
  const normal = await sizes();
  await tap(page, "name_menu_btn_node");
  await tap(page, "options_btn");
  const before = await sizes();
  await shownByName(page, "planshet_toggle").tap();
  assert.ok(await shownByName(page, "planshet_toggle").locator("input").isChecked());
  assert.deepEqual(await sizes(), before, "the screen it was set on stays as it is");
  await tapClose(page);
  await newGame(page);
  const large = await sizes();
  assert.ok(large.text > normal.text, `larger type: ${large.text} > ${normal.text}`);
  assert.ok(large.control > normal.control, `larger controls: ${large.control} > ${normal.control}`);
  assert.deepEqual(await layoutFaults(page), [], "the larger layout still fits the phone");
  await page.screenshot({ path: artifact("phone-tablet-setting-game.png") });
  // Off again: the screen after that is back to the phone's size.
  await tap(page, "name_menu_btn_node");
  await tap(page, "options_btn");
  await shownByName(page, "planshet_toggle").tap();
  await tapClose(page);
  await newGame(page);
  assert.equal((await sizes()).text, normal.text);
  page.check();
  await context.close();
});
