// Small inline drawings for the image widgets; no image files to download.
const SVG = "http://www.w3.org/2000/svg";

function starPoints(): string {
  const pts: string[] = [];
  for (let i = 0; i < 10; i++) {
    const a = -Math.PI / 2 + (i * Math.PI) / 5;
    const r = i % 2 === 0 ? 11 : 4.6;
    pts.push(`${(12 + Math.cos(a) * r).toFixed(2)},${(12.5 + Math.sin(a) * r).toFixed(2)}`);
  }
  return pts.join(" ");
}

import type { Icon } from "./types";

// One for each of the game's icons: a new icon without a drawing fails the type check.
const DRAWINGS: Record<Icon, string> = {
  star: `<polygon class="i-star" points="${starPoints()}"/>`,
  star_empty: `<polygon class="i-star-empty" points="${starPoints()}"/>`,
  heart: `<path class="i-heart" d="M12 21s-7.5-4.6-9.5-9.2C1 8.2 3.3 4.5 7 4.5c2.1 0 3.6 1.2 5 3 1.4-1.8 2.9-3 5-3 3.7 0 6 3.7 4.5 7.3C19.5 16.4 12 21 12 21z"/>`,
  smile: `<circle class="i-face" cx="12" cy="12" r="10"/><circle class="i-eye" cx="8.5" cy="9.5" r="1.4"/>` +
    `<circle class="i-eye" cx="15.5" cy="9.5" r="1.4"/><path class="i-mouth" d="M7.5 14c1.2 2 2.7 3 4.5 3s3.3-1 4.5-3"/>`,
  link: `<path class="i-stroke" d="M10 5H5v14h14v-5M13 4h7v7M20 4l-9 9"/>`,
  game: `<polygon class="i-fill" points="7,4 20,12 7,20"/>`,
};

// An icon the page has no drawing for shows its name, so it is never blank.
export function iconElement(icon: string): Element {
  const body = hasIcon(icon) ? DRAWINGS[icon] : undefined;
  if (body === undefined) {
    const span = document.createElement("span");
    span.className = "icon-name";
    span.textContent = icon;
    return span;
  }
  const svg = document.createElementNS(SVG, "svg");
  svg.setAttribute("viewBox", "0 0 24 24");
  svg.setAttribute("class", `icon icon-${icon}`);
  svg.setAttribute("aria-hidden", "true");
  svg.innerHTML = body;
  return svg;
}

export function hasIcon(icon: string): icon is Icon {
  return icon in DRAWINGS;
}
