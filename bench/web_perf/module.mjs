// The web module's own figures: its files at gzip size, the language files a
// player may fetch later, and inside headless chromium the time to compile and
// start the module, to play a month through it, and the size of what the page
// reads back. Prints figures; judges nothing.   node bench/web_perf/module.mjs [SITE_DIR]
import { readFile, readdir } from "node:fs/promises";
import { join, resolve } from "node:path";
import { gzipSync } from "node:zlib";
import { SITE, launch, serve } from "../../tests/web/lib.mjs";

const site = resolve(process.argv[2] ?? SITE);
const kb = (n) => `${(n / 1024).toFixed(1)} KB`;
const gz = async (p) => {
  const body = await readFile(p);
  return [body.length, gzipSync(body, { level: 9 }).length];
};

let total = 0;
for (const f of ["nestegg.js", "nestegg.wasm"]) {
  const [raw, z] = await gz(join(site, f));
  total += z;
  console.log(`${f.padEnd(14)} ${kb(raw).padStart(10)}  gzip ${kb(z).padStart(9)}`);
}
console.log(`module total   gzip ${kb(total)} (English inside; the page's own files come on top)`);
{
  const [raw, z] = await gz(join(site, "nestegg.deferred.wasm")).catch(() => [0, 0]);
  if (raw > 0) console.log(`${"nestegg.deferred.wasm".padEnd(14)} ${kb(raw).padStart(10)}  gzip ${kb(z).padStart(9)} (fetched once the title is up)`);
}
const langs = (await readdir(join(site, "Lang"))).filter((f) => !f.endsWith(".gz"));
const lz = await Promise.all(langs.map((f) => gz(join(site, "Lang", f))));
const zs = lz.map(([, z]) => z);
console.log(`language files fetched on choice: ${langs.length}, gzip ${kb(Math.min(...zs))} .. ${kb(Math.max(...zs))} each`);

const server = await serve(site);
const browser = await launch();
try {
  const page = await browser.newPage();
  await page.goto(server.url);  // the game's page, for its origin; a second module runs beside it
  const f = await page.evaluate(async () => {
    const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
    localStorage.clear();
    const t0 = performance.now();
    const m = await (await import("/nestegg.js")).default({});
    const t1 = performance.now();
    m.start(JSON.stringify({ seed: 3 }));
    const t2 = performance.now();
    const tree = m.tree();
    m.changes();
    // By name, as a player reaches them: the first English control, new game, easy.
    const find = (name) => {
      const walk = (n) => (n.name === name && n.kind === "button" ? n : (n.children ?? []).map(walk).find(Boolean));
      return walk(JSON.parse(m.tree())).id;
    };
    for (const name of ["eng_lang_btn", "new_game_btn", "easy_btn"]) m.click(find(name));
    m.escape();
    m.changes();
    const game = m.tree().length;
    const month = [], reads = [];
    let bytes = 0;
    for (let i = 0; i < 24; i++) {
      const a = performance.now();
      m.enter();
      const b = performance.now();
      const ch = m.changes();
      m.presentation();
      reads.push(performance.now() - b);
      month.push(b - a);
      bytes = Math.max(bytes, ch.length);
      m.escape();
      m.changes();
    }
    const rec = JSON.parse(localStorage.getItem("Save_string") || "{}");
    // The day's bots, as the page plays them: slices of two months, after a daily game starts.
    await m.load_later?.();
    m.open_link("day=2026-12-25&d=normal", true, "");
    const slices = [];
    const b0 = performance.now();
    for (let playing = true; playing;) {
      const a = performance.now();
      playing = JSON.parse(m.bots_step(2)).playing;
      slices.push(performance.now() - a);
    }
    const bots = { total: performance.now() - b0, slices: slices.length, median: median(slices), max: Math.max(...slices),
      months: m.day_par().trim().split("\n").length };
    return { bots, months: (rec.year - 2018) * 12 + rec.mon, load: t1 - t0, start: t2 - t1, tree: tree.length, game, month: median(month), monthMax: Math.max(...month), reads: median(reads), bytes };
  });
  console.log(`compile and instantiate ${f.load.toFixed(1)} ms; start (title built, first frame) ${f.start.toFixed(1)} ms`);
  console.log(`a month through enter(): median ${f.month.toFixed(2)} ms (max ${f.monthMax.toFixed(2)} ms); ` +
    `changes()+presentation() after it: median ${f.reads.toFixed(2)} ms, up to ${kb(f.bytes)} of changes`);
  console.log(`whole tree: title ${kb(f.tree)}, game screen ${kb(f.game)}; months played ${f.months}`);
  console.log(`the day's bots (${f.bots.months} policies): ${f.bots.total.toFixed(0)} ms in ${f.bots.slices} slices, ` +
    `a slice median ${f.bots.median.toFixed(2)} ms, longest ${f.bots.max.toFixed(1)} ms`);
} finally {
  await browser.close();
  await server.close();
}
