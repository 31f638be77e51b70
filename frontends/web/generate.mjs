// Writes the page's share of the game's tables into frontends/web/src/gen/, so
// that the page spells nothing the game spells already: the widget roles and
// icons (from platform/roles.def and platform/icons.def), so that a renamed
// role or a new icon without a drawing fails the type check, and the English
// texts of the keys the page names (from the English language file, the one
// place the English words are written); a key the page names that the English
// file lacks stops the build. Run by the build, the type check and the unit tests.
import { mkdir, readFile, readdir, writeFile } from "node:fs/promises";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, "../..");
const out = join(here, "src/gen");

function decode(text) {
  return text.replace(/&(#x[0-9a-fA-F]+|#[0-9]+|quot|apos|lt|gt|amp);/g, (_, e) => {
    if (e[0] === "#") return String.fromCodePoint(e[1] === "x" ? parseInt(e.slice(2), 16) : parseInt(e.slice(1), 10));
    return { quot: '"', apos: "'", lt: "<", gt: ">", amp: "&" }[e];
  });
}

// The keys the page's sources name, as string literals.
async function pageKeys() {
  const keys = new Set();
  for (const dir of ["src", "pwa"]) {
    for (const f of await readdir(join(here, dir))) {
      if (!f.endsWith(".ts")) continue;
      const src = await readFile(join(here, dir, f), "utf8");
      for (const m of src.matchAll(/"(ne_[a-z0-9_]+)"/g)) keys.add(m[1]);
    }
  }
  return [...keys].sort();
}

async function english(keys) {
  const file = await readFile(join(root, "Lang/EN"), "utf8");
  const all = new Map();
  for (const m of file.matchAll(/<(ne_[A-Za-z0-9_]+)\s+name="([^"]*)"\s*\/>/g)) all.set(m[1], decode(m[2]));
  const missing = keys.filter((k) => !all.has(k));
  if (missing.length > 0) throw new Error(`Lang/EN has no text for ${missing.join(", ")}, which the page names`);
  const rows = keys.map((k) => `  ${k}: ${JSON.stringify(all.get(k))},`).join("\n");
  return "// Generated from Lang/EN by frontends/web/generate.mjs; do not edit.\n" +
    "// The English texts of the keys the page names: what it says before the game's module\n" +
    "// is there to translate them, or when a language lacks one.\n" +
    `export const ENGLISH = {\n${rows}\n} as const;\n\nexport type TextKey = keyof typeof ENGLISH;\n`;
}

// The text forms of a table of the widget contract (NE_ROLE(Id, "name") lines).
async function names(file, macro) {
  const src = await readFile(join(root, file), "utf8");
  const found = [...src.matchAll(new RegExp(`^${macro}\\((\\w+),\\s*"([^"]*)"\\)`, "gm"))].map((m) => m[2]);
  if (found.length === 0) throw new Error(`${file} holds no ${macro} lines`);
  return found.filter((n) => n !== ""); // the empty form is "none", never written
}

async function contract() {
  const list = (xs) => xs.map((x) => `  ${JSON.stringify(x)},`).join("\n");
  const roles = await names("platform/roles.def", "NE_ROLE");
  const icons = await names("platform/icons.def", "NE_ICON");
  return "// Generated from platform/roles.def and platform/icons.def by frontends/web/generate.mjs; do not edit.\n" +
    `export const ROLES = [\n${list(roles)}\n] as const;\nexport type Role = (typeof ROLES)[number];\n\n` +
    `export const ICONS = [\n${list(icons)}\n] as const;\nexport type Icon = (typeof ICONS)[number];\n`;
}

// Written only when it changed, so a watching tool sees no change for nothing.
async function put(name, text) {
  const p = join(out, name);
  const old = await readFile(p, "utf8").catch(() => null);
  if (old !== text) await writeFile(p, text);
}

export async function generate() {
  await mkdir(out, { recursive: true });
  await put("contract.ts", await contract());
  await put("english.ts", await english(await pageKeys()));
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) await generate();
