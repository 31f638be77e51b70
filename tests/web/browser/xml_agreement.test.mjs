// The browser's XML reader (the page's own parser behind the module) takes and
// refuses the same texts as the desktop's: the table the native tests use.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { after, before, test } from "node:test";
import { ROOT, SITE, launch, serve, watchedPage } from "../lib.mjs";

let server, browser;
before(async () => {
  server = await serve(SITE);
  browser = await launch();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

test("language files: the browser takes and refuses what the desktop does", async () => {
  const cases = JSON.parse(readFileSync(join(ROOT, "tests/xml_cases.json"), "utf8"));
  const langs = ["EN", "rus", "ukr", "DE", "GE", "TU", "PL", "FR", "ES", "PT", "ID", "IT", "UZ"]
    .map((code) => ({ text: readFileSync(join(ROOT, "Lang", code), "utf8"), ok: true, name: `Lang/${code}` }));
  const context = await browser.newContext();
  const page = await watchedPage(context);
  await page.goto(server.url);  // the game's own page (a file alone would make the browser ask for an icon)
  const verdicts = await page.evaluate(async (all) => {
    const m = await (await import("/nestegg.js")).default({});  // a second module beside the page's
    return all.map((c, i) => m.provide(`Lang/case${i}`, c.text, true));
  }, [...cases, ...langs]);
  [...cases, ...langs].forEach((c, i) => {
    assert.equal(verdicts[i] === "", c.ok, `${c.name ?? JSON.stringify(c.text)}: ${verdicts[i]}`);
  });
  page.check();
  await context.close();
});
