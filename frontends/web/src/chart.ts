// The price chart as inline SVG: price labels on a rounded scale, month ticks
// counted back from the latest month (-24 ... 0) and the last price marked.
import { grouped } from "./format";

export interface ChartInput {
  series: number[];
  x?: number[];
  width: number;
  height: number;
}

export interface ChartModel {
  width: number;
  height: number;
  plot: { x0: number; y0: number; x1: number; y1: number };
  prices: { y: number; text: string }[];
  months: { x: number; back: number; major: boolean }[];
  line: { x: number; y: number }[];
  last: { x: number; y: number; text: string; above: boolean } | null;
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
  const pts: { x: number; y: number }[] = [];
  input.series.forEach((y, i) => {
    const x = input.x && i < input.x.length ? input.x[i] : i;
    if (Number.isFinite(x) && Number.isFinite(y)) pts.push({ x, y });
  });
  pts.sort((a, b) => a.x - b.x);

  let lo = 0, hi = 1, xmin = 0, xmax = 24;
  if (pts.length > 0) {
    lo = hi = pts[0].y;
    for (const p of pts) {
      lo = Math.min(lo, p.y);
      hi = Math.max(hi, p.y);
    }
    xmin = pts[0].x;
    xmax = pts[pts.length - 1].x;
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
  const count = Math.min(600, Math.max(0, Math.floor(xmax - xmin + 1e-9)));
  for (let i = 0; i <= count; i++) {
    const back = count - i;
    months.push({ x: X(xmax - count + i), back, major: back % 6 === 0 });
  }
  const line = pts.map((p) => ({ x: X(p.x), y: Y(p.y) }));
  let last: ChartModel["last"] = null;
  if (line.length > 0) {
    const l = line[line.length - 1];
    const above = l.y - FONT - 4 >= plot.y0;
    last = { x: l.x, y: l.y, text: grouped(Math.round(pts[pts.length - 1].y)), above };
  }
  return { width, height, plot, prices: labels.map((l) => ({ y: Y(l.v), text: l.text })), months, line, last };
}

const SVG = "http://www.w3.org/2000/svg";

function el(name: string, attrs: Record<string, string | number>, text?: string): SVGElement {
  const e = document.createElementNS(SVG, name);
  for (const [k, v] of Object.entries(attrs)) e.setAttribute(k, String(v));
  if (text !== undefined) e.textContent = text;
  return e;
}

const f1 = (n: number) => (Math.round(n * 10) / 10).toString();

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
  svg.append(el("polyline", { points: `${f1(x0)},${f1(y0)} ${f1(x0)},${f1(y1)} ${f1(x1)},${f1(y1)}`, class: "c-axis c-frame" }));
  if (m.line.length > 0) {
    const pts = m.line.map((p) => `${f1(p.x)},${f1(p.y)}`).join(" ");
    const first = m.line[0], lastPt = m.line[m.line.length - 1];
    svg.append(el("polygon", { points: `${f1(first.x)},${f1(y1)} ${pts} ${f1(lastPt.x)},${f1(y1)}`, class: "c-fill" }));
    svg.append(el("polyline", { points: pts, class: "c-line" }));
  }
  if (m.last) {
    svg.append(el("circle", { cx: f1(m.last.x), cy: f1(m.last.y), r: 4.5, class: "c-last" }));
    svg.append(el("text", {
      x: f1(m.last.x - 6), y: f1(m.last.above ? m.last.y - 7 : m.last.y + 7), "text-anchor": "end",
      "dominant-baseline": m.last.above ? "auto" : "hanging", class: "c-last-price",
    }, m.last.text));
  }
  return svg;
}
