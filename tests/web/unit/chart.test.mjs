// The chart's scale and the number texts, without a browser.
import assert from "node:assert/strict";
import { test } from "node:test";
import { fileURLToPath, pathToFileURL } from "node:url";
import { bundle } from "./bundle.mjs";

const src = fileURLToPath(new URL("../../../frontends/web/src/chart.ts", import.meta.url));
const { chartModel, niceStep } = await import(pathToFileURL(await bundle(src, "chart_node.mjs", "node")).href);
const fmtSrc = fileURLToPath(new URL("../../../frontends/web/src/format.ts", import.meta.url));
const { grouped, sliderAmount, percent } = await import(pathToFileURL(await bundle(fmtSrc, "format_node.mjs", "node")).href);

const history = Array.from({ length: 25 }, (_, i) => 7000 + ((i * 379) % 2100) - 1000);

test("number texts", () => {
  for (const [n, t] of [[0, "0"], [999, "999"], [1000, "1,000"], [-1234567, "-1,234,567"], [999999999, "999,999,999"],
                         [12.9, "12"], [NaN, ""]]) assert.equal(grouped(n), t, `grouped(${n})`);
  assert.equal(sliderAmount(4.6, true), "5");
  assert.equal(sliderAmount(0.5, false), "0.50");
  assert.equal(percent(1.7), "100%");
  assert.equal(percent(-1), "0%");
});

test("scale steps are 1, 2 or 5 times a power of ten", () => {
  for (const [span, step] of [[4, 1], [10, 2], [20, 5], [2100, 500], [0.04, 0.01]]) assert.equal(niceStep(span), step, `span ${span}`);
});

test("a 25-month history: ticks -24 ... 0 and the last price marked", () => {
  const m = chartModel({ series: history, x: history.map((_, i) => i), width: 540, height: 180 });
  assert.deepEqual(m.months.filter((t) => t.major).map((t) => t.back), [24, 18, 12, 6, 0]);
  assert.equal(m.months.length, 25);
  assert.equal(m.last.text, (history[24]).toLocaleString("en-US"));
  assert.equal(m.line.length, 25);
  // Every point inside the plot; the scale covers the lowest and highest price.
  for (const p of m.line) {
    assert.ok(p.x >= m.plot.x0 - 1e-6 && p.x <= m.plot.x1 + 1e-6);
    assert.ok(p.y >= m.plot.y0 - 1e-6 && p.y <= m.plot.y1 + 1e-6);
  }
  assert.ok(m.prices.length >= 3 && m.prices.length <= 13);
});

test("degenerate series still give a drawable chart", () => {
  const cases = [
    { name: "empty", series: [] },
    { name: "flat", series: Array(25).fill(30000) },
    { name: "one point", series: [90] },
    { name: "not finite", series: [1, NaN, Infinity, 3] },
    { name: "huge", series: [0, 2147483647] },
  ];
  for (const c of cases) {
    const m = chartModel({ series: c.series, width: 0, height: 0 });
    assert.ok(m.prices.length >= 2, c.name);
    for (const p of m.prices) assert.ok(Number.isFinite(p.y), c.name);
    for (const p of m.line) assert.ok(Number.isFinite(p.x) && Number.isFinite(p.y), c.name);
  }
});

test("a chart of several lines: years on the axis, every line, the marks and the legend", () => {
  // 30 months from January 2018: net worth above cash, a loan and its repayment marked.
  const months = Array.from({ length: 30 }, (_, i) => i);
  const m = chartModel({
    series: [], width: 340, height: 220, yearsFrom: 2018,
    lines: [
      { label: "Net worth", x: months, y: months.map((i) => 1000 * i) },
      { label: "Cash", x: months, y: months.map((i) => 500 * i) },
      { label: "Debt", x: months, y: months.map((i) => (i >= 5 && i < 20 ? 4000 : 0)) },
      { label: "Deposit", x: months, y: months.map(() => 0) },
    ],
    marks: [{ x: 5, kind: 1 }, { x: 20, kind: 2 }, { x: 99, kind: 0 }],
    markNames: ["Bankruptcy", "Loan taken", "Loan repaid", "Business opened", "Business sold"],
  });
  assert.deepEqual(m.years.filter((t) => t.major).map((t) => t.year), [2018, 2019, 2020]);
  assert.equal(m.months.length, 0);
  assert.equal(m.lines.length, 4);
  assert.equal(m.last.text, "29,000"); // the first line's last value
  // A mark outside the months drawn is left out; the legend names the lines and the marks shown.
  assert.deepEqual(m.marks.map((k) => k.kind), [1, 2]);
  assert.deepEqual(m.legend.map((l) => l.label), ["Net worth", "Cash", "Debt", "Deposit", "Loan taken", "Loan repaid"]);
  const top = Math.min(...m.lines.flatMap((l) => l.pts.map((p) => p.y)));
  assert.equal(top, m.lines[0].pts[29].y, "the scale covers every line");
  // Fifty years of months: at most a handful of year labels, so they fit a phone.
  const long = Array.from({ length: 600 }, (_, i) => i);
  const l = chartModel({ series: [], width: 340, height: 220, yearsFrom: 2018, lines: [{ label: "Net worth", x: long, y: long }] });
  assert.ok(l.years.filter((t) => t.major).length <= 6);
});
