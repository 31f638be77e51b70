// Bundles a piece of the page's source for a test, into build/web-unit/.
import { build } from "esbuild";
import { join } from "node:path";
import { generate } from "../../../frontends/web/generate.mjs";
import { ROOT } from "../lib.mjs";

export const OUT = join(ROOT, "build/web-unit");

export async function bundle(entry, name, platform = "browser") {
  await generate();
  const outfile = join(OUT, name);
  await build({ entryPoints: [entry], bundle: true, format: "esm", platform, outfile, logLevel: "warning" });
  return outfile;
}
