// Number texts in the game's one invariant style: "." decimal point, "," groups.

export function grouped(n: number): string {
  if (!Number.isFinite(n)) return "";
  const t = Math.trunc(n);
  const neg = t < 0;
  const digits = String(Math.abs(t));
  let out = "";
  for (let i = 0; i < digits.length; i++) {
    if (i > 0 && (digits.length - i) % 3 === 0) out += ",";
    out += digits[i];
  }
  return neg ? "-" + out : out;
}

// The amount written beside a slider: whole amounts grouped, fractions with two places.
export function sliderAmount(value: number, whole: boolean): string {
  if (!Number.isFinite(value)) return "";
  return whole ? grouped(Math.round(value)) : value.toFixed(2);
}

export function percent(fill: number): string {
  return `${Math.round(clamp01(fill) * 100)}%`;
}

export function clamp01(v: number): number {
  if (!(v >= 0)) return 0; // NaN too
  return v > 1 ? 1 : v;
}
