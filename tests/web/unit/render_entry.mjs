// The renderer alone on a page, fed fixture trees by the test.
import { Renderer } from "../../../frontends/web/src/render.ts";

window.calls = [];
const act = {};
for (const k of ["click", "slide", "toggle", "choose", "close", "raise"]) act[k] = (...a) => window.calls.push([k, ...a]);
window.renderer = new Renderer(document.getElementById("app"), act);
