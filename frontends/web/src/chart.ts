// The price chart as inline SVG: price labels on a rounded scale, month ticks
// counted back from the latest month (-24 ... 0) and the last price marked.
import { grouped } from "./format";

export interface ChartLine {
  label: string;
  x: number[];
  y: number[];
}

export interface ChartInput {
  series: number[];
  x?: number[];
  width: number;
  height: number;
  // A chart of several lines (drawn in this order, the first one's last value
  // written), its marked months and the legend's name of each kind of mark.
  lines?: ChartLine[];
  marks?: { x: number; kind: number }[];
  markNames?: string[];
  // x counts months from January of this year; the axis names the years.
  yearsFrom?: number;
}

export interface ChartModel {
  width: number;
  height: number;
  plot: { x0: number; y0: number; x1: number; y1: number };
  prices: { y: number; text: string }[];
  months: { x: number; back: number; major: boolean }[];
  line: { x: number; y: number }[];
  last: { x: number; y: number; text: string; above: boolean } | null;
  // Charts of several lines: every line (the first is `line`), the years on
  // the axis, the marks and the legend.
  lines: { label: string; pts: { x: number; y: number }[] }[];
  years: { x: number; year: number; major: boolean }[];
  marks: { x: number; kind: number }[];
  legend: { mark: number; label: string; line: number }[];
}

export const FONT = 15; // viewBox units; the chart scales down with a narrow screen

// 1, 2 or 5 times a power of ten, near span / 4.
export function niceStep(span: number): number {
  const raw = span / 4;
  const mag = Math.pow(10, Math.floor(Math.log10(raw)));
  const f = raw / mag;
  const nice = f < 1.5 ? 1 : f < 3.5 ? 2 : f < 7.5 ? 5 : 10;
  return nice * mag;
}

function priceText(v: number, step: number): string {
  if (step >= 1) return grouped(Math.round(v));
  return String(Number(v.toPrecision(6)));
}

export function chartModel(input: ChartInput): ChartModel {
  const width = input.width > 0 ? input.width : 540;
  const height = input.height > 0 ? input.height : 180;
  const clean = (ys: number[], xs?: number[]) => {
    const pts: { x: number; y: number }[] = [];
    ys.forEach((y, i) => {
      const x = xs && i < xs.length ? xs[i] : i;
      if (Number.isFinite(x) && Number.isFinite(y)) pts.push({ x, y });
    });
    return pts.sort((a, b) => a.x - b.x);
  };
  const several = input.lines !== undefined && input.lines.length > 0;
  const data = several
    ? input.lines!.map((l) => ({ label: l.label, pts: clean(l.y, l.x) }))
    : [{ label: "", pts: clean(input.series, input.x) }];
  const pts = data[0].pts;
  const all = data.flatMap((l) => l.pts);

  let lo = 0, hi = 1, xmin = 0, xmax = 24;
  if (all.length > 0) {
    lo = hi = all[0].y;
    xmin = xmax = all[0].x;
    for (const p of all) {
      lo = Math.min(lo, p.y);
      hi = Math.max(hi, p.y);
      xmin = Math.min(xmin, p.x);
      xmax = Math.max(xmax, p.x);
    }
  }
  if (hi - lo < 1e-9) {
    const pad = Math.max(1, Math.abs(hi) * 0.05);
    lo -= pad;
    hi += pad;
  }
  if (xmax - xmin < 1e-9) xmin = xmax - 1;
  const step = niceStep(hi - lo);
  lo = Math.floor(lo / step) * step;
  hi = Math.ceil(hi / step) * step;
  // Counted, not stepped: a step below the float resolution never ends.
  const ticks = Math.min(12, Math.max(1, Math.round((hi - lo) / step)));
  const labels: { v: number; text: string }[] = [];
  for (let i = 0; i <= ticks; i++) {
    const v = lo + step * i;
    labels.push({ v, text: priceText(v, step) });
  }
  const labelW = Math.max(...labels.map((l) => l.text.length)) * FONT * 0.6;
  const plot = { x0: labelW + 10, y0: FONT * 0.7, x1: width - 10, y1: height - FONT - 8 };
  const X = (x: number) => plot.x0 + ((x - xmin) / (xmax - xmin)) * (plot.x1 - plot.x0);
  const Y = (y: number) => plot.y1 - ((y - lo) / (hi - lo)) * (plot.y1 - plot.y0);

  const months: ChartModel["months"] = [];
  const years: ChartModel["years"] = [];
  if (input.yearsFrom) {
    // Januaries, named by their year, a few of them whatever the span.
    const span = (xmax - xmin) / 12;
    const every = span <= 5 ? 1 : span <= 10 ? 2 : span <= 25 ? 5 : span <= 50 ? 10 : 20;
    for (let x = Math.ceil(xmin / 12 - 1e-9) * 12; x <= xmax + 1e-9; x += 12) {
      const n = Math.round(x / 12);
      years.push({ x: X(x), year: input.yearsFrom + n, major: n % every === 0 });
    }
  } else {
    const count = Math.min(600, Math.max(0, Math.floor(xmax - xmin + 1e-9)));
    for (let i = 0; i <= count; i++) {
      const back = count - i;
      months.push({ x: X(xmax - count + i), back, major: back % 6 === 0 });
    }
  }
  const lines = data.map((l) => ({ label: l.label, pts: l.pts.map((p) => ({ x: X(p.x), y: Y(p.y) })) }));
  const line = lines[0].pts;
  let last: ChartModel["last"] = null;
  if (line.length > 0) {
    const l = line[line.length - 1];
    const above = l.y - FONT - 4 >= plot.y0;
    last = { x: l.x, y: l.y, text: grouped(Math.round(pts[pts.length - 1].y)), above };
  }
  const marks = (input.marks ?? [])
    .filter((m) => Number.isFinite(m.x) && m.x >= xmin - 1e-9 && m.x <= xmax + 1e-9)
    .map((m) => ({ x: X(m.x), kind: m.kind }));
  const legend: ChartModel["legend"] = several ? lines.map((l, i) => ({ mark: -1, label: l.label, line: i })) : [];
  const names = input.markNames ?? [];
  const shown = new Set(marks.map((m) => m.kind));
  names.forEach((label, kind) => {
    if (shown.has(kind)) legend.push({ mark: kind, label, line: -1 });
  });
  return {
    width, height, plot, prices: labels.map((l) => ({ y: Y(l.v), text: l.text })), months, line, last,
    lines: several ? lines : [], years, marks, legend,
  };
}

const SVG = "http://www.w3.org/2000/svg";

function el(name: string, attrs: Record<string, string | number>, text?: string): SVGElement {
  const e = document.createElementNS(SVG, name);
  for (const [k, v] of Object.entries(attrs)) e.setAttribute(k, String(v));
  if (text !== undefined) e.textContent = text;
  return e;
}

const f1 = (n: number) => (Math.round(n * 10) / 10).toString();

// The shape of each kind of mark, so marks read apart without colour too: a
// cross, a dot, a ring, a triangle up and a triangle down.
function markShape(kind: number, x: number, y: number): SVGElement {
  const r = 5, cls = `c-mark c-mark-${kind}`;
  switch (kind) {
    case 0: return el("path", { d: `M${f1(x - r)},${f1(y - r)}L${f1(x + r)},${f1(y + r)}M${f1(x - r)},${f1(y + r)}L${f1(x + r)},${f1(y - r)}`, class: cls });
    case 1: return el("circle", { cx: f1(x), cy: f1(y), r, class: cls });
    case 2: return el("circle", { cx: f1(x), cy: f1(y), r, class: cls });
    case 3: return el("polygon", { points: `${f1(x)},${f1(y - r)} ${f1(x - r)},${f1(y + r)} ${f1(x + r)},${f1(y + r)}`, class: cls });
    default: return el("polygon", { points: `${f1(x - r)},${f1(y - r)} ${f1(x + r)},${f1(y - r)} ${f1(x)},${f1(y + r)}`, class: cls });
  }
}

// The legend of a chart of several lines: each line's colour and the kinds of
// mark it shows, as plain text beside small swatches (wraps on a phone).
export function chartLegend(input: ChartInput): HTMLElement | null {
  const m = chartModel(input);
  if (m.legend.length === 0) return null;
  const ul = document.createElement("ul");
  ul.className = "chart-legend";
  for (const item of m.legend) {
    const li = document.createElement("li");
    const sw = el("svg", { viewBox: "0 0 16 12", width: 16, height: 12, "aria-hidden": "true", class: "chart-swatch" });
    if (item.mark < 0) sw.append(el("line", { x1: 0, x2: 16, y1: 6, y2: 6, class: `c-line c-line-${item.line}` }));
    else sw.append(markShape(item.mark, 8, 6));
    li.append(sw, document.createTextNode(item.label));
    ul.append(li);
  }
  return ul;
}

export function chartSvg(input: ChartInput): SVGSVGElement {
  const m = chartModel(input);
  const svg = el("svg", {
    viewBox: `0 0 ${m.width} ${m.height}`,
    class: "chart-svg",
    role: "img",
    "font-size": FONT,
  }) as SVGSVGElement;
  const { x0, y0, x1, y1 } = m.plot;
  svg.append(el("rect", { x: f1(x0), y: f1(y0), width: f1(x1 - x0), height: f1(y1 - y0), class: "c-bg" }));
  for (const p of m.prices) {
    svg.append(el("line", { x1: f1(x0), x2: f1(x1), y1: f1(p.y), y2: f1(p.y), class: "c-grid" }));
    svg.append(el("text", { x: f1(x0 - 6), y: f1(p.y), "text-anchor": "end", "dominant-baseline": "middle", class: "c-price" }, p.text));
  }
  for (const t of m.months) {
    svg.append(el("line", { x1: f1(t.x), x2: f1(t.x), y1: f1(y1), y2: f1(y1 + (t.major ? 6 : 3)), class: "c-axis" }));
    if (t.major) {
      if (t.back !== 0) svg.append(el("line", { x1: f1(t.x), x2: f1(t.x), y1: f1(y0), y2: f1(y1), class: "c-grid" }));
      svg.append(el("text", { x: f1(t.x), y: f1(y1 + 7), "text-anchor": "middle", "dominant-baseline": "hanging", class: "c-month" },
        t.back === 0 ? "0" : `-${t.back}`));
    }
  }
  for (const t of m.years) {
    svg.append(el("line", { x1: f1(t.x), x2: f1(t.x), y1: f1(y1), y2: f1(y1 + (t.major ? 6 : 3)), class: "c-axis" }));
    if (!t.major) continue;
    svg.append(el("line", { x1: f1(t.x), x2: f1(t.x), y1: f1(y0), y2: f1(y1), class: "c-grid" }));
    const tx = Math.min(Math.max(t.x, x0 + FONT), x1 - FONT);
    svg.append(el("text", { x: f1(tx), y: f1(y1 + 7), "text-anchor": "middle", "dominant-baseline": "hanging", class: "c-month" },
      String(t.year)));
  }
  svg.append(el("polyline", { points: `${f1(x0)},${f1(y0)} ${f1(x0)},${f1(y1)} ${f1(x1)},${f1(y1)}`, class: "c-axis c-frame" }));
  for (const mk of m.marks) {
    svg.append(el("line", { x1: f1(mk.x), x2: f1(mk.x), y1: f1(y0), y2: f1(y1), class: "c-mark-line" }));
    svg.append(markShape(mk.kind, mk.x, y0 + 7));
  }
  if (m.lines.length > 1) {
    // Drawn last to first, so the first line (the net worth) lies on top.
    [...m.lines.entries()].reverse().forEach(([i, l]) => {
      if (l.pts.length === 0) return;
      svg.append(el("polyline", { points: l.pts.map((p) => `${f1(p.x)},${f1(p.y)}`).join(" "), class: `c-line c-line-${i}` }));
      // Each line ends in a ring of its colour, the line seen through it; the
      // first line's is the one its last value is written beside.
      const e = l.pts[l.pts.length - 1];
      if (i > 0 || !m.last) svg.append(el("circle", { cx: f1(e.x), cy: f1(e.y), r: 3.5, class: `c-dot c-dot-${i}` }));
    });
  } else if (m.line.length > 0) {
    const pts = m.line.map((p) => `${f1(p.x)},${f1(p.y)}`).join(" ");
    const first = m.line[0], lastPt = m.line[m.line.length - 1];
    svg.append(el("polygon", { points: `${f1(first.x)},${f1(y1)} ${pts} ${f1(lastPt.x)},${f1(y1)}`, class: "c-fill" }));
    svg.append(el("polyline", { points: pts, class: "c-line" }));
  }
  if (m.last) {
    const several = m.lines.length > 1;
    svg.append(el("circle", { cx: f1(m.last.x), cy: f1(m.last.y), r: several ? 3.5 : 4.5,
      class: several ? "c-last c-dot c-dot-0" : "c-last" }));
    svg.append(el("text", {
      x: f1(Math.max(x0 + 60, m.last.x - 6)), y: f1(m.last.above ? m.last.y - 7 : m.last.y + 7), "text-anchor": "end",
      "dominant-baseline": m.last.above ? "auto" : "hanging", class: m.lines.length > 1 ? "c-last-price c-price-0" : "c-last-price",
    }, m.last.text));
  }
  return svg;
}
