// The page's calls on the module object, each one of module.cpp's ne_
// functions: its arguments by kind (t a text, n a number, b a yes or no) and
// what it answers (t, n, b, or nothing). A text goes in as UTF-8 bytes and
// their count, and comes back as the module's answer with its size.
(function () {
  var calls = {
    open_link: "tbt:t", game_link: ":t", replaced_place: ":t", bots_step: "n:t", day_par: ":t",
    start: "t:t", tree: ":t", changes: ":t", presentation: ":t",
    click: "n:b", slide: "nn:b", toggle: "nb:b", choose: "nn:b", close: "n:b", raise: "n:b",
    enter: ":b", escape: ":b", frame: ":", needs: ":t", provide: "ttb:t", text: "t:t", screen: ":t",
    export_save: ":t", import_save: "t:t", saved_record: ":t", unsaved: ":b",
    export_past_games: "t:t", import_past_games: "t:t"
  };
  var decoder = new TextDecoder();
  Object.keys(calls).forEach(function (name) {
    var kinds = calls[name].split(":"), ins = kinds[0], out = kinds[1];
    Module[name] = function () {
      var fn = Module["_ne_" + name], args = [], held = [];
      try {
        for (var i = 0; i < ins.length; i++) {
          var v = arguments[i];
          if (ins[i] === "t") {
            v = v === undefined ? "" : String(v);
            var size = lengthBytesUTF8(v), at = _malloc(size + 1);
            held.push(at);
            stringToUTF8(v, at, size + 1);
            args.push(at, size);
          } else if (ins[i] === "b") args.push(v ? 1 : 0);
          else args.push(Number(v));
        }
        var r = fn.apply(null, args);
        if (out === "t") return decoder.decode(HEAPU8.subarray(r, r + Module["_ne_answer_size"]()));
        if (out === "b") return !!r;
      } finally {
        held.forEach(function (at) { _free(at); });
      }
    };
  });
})();
// Added to the module object: fetches the resources the game asked for and
// does not have yet (language files), relative to the page unless `base` is
// given, and hands each over. Resolves to true when anything arrived, so the
// page reads changes() again. Never rejects.
Module["fetch_needed"] = async function (base) {
  base = base || "";
  var got = false;
  // A file that arrives can make the game ask for another; a few rounds at most.
  for (var round = 0; round < 4; round++) {
    var names;
    try { names = JSON.parse(Module["needs"]()); } catch (e) { return got; }
    if (!names.length) break;
    await Promise.all(names.map(async function (name) {
      try {
        var r = await fetch(base + name);
        if (!r.ok) { Module["provide"](name, "HTTP " + r.status, false); return; }
        // Not UTF-8 is refused, as the desktop refuses it (text() would
        // quietly replace the bad bytes).
        var text = new TextDecoder("utf-8", { fatal: true }).decode(await r.arrayBuffer());
        if (Module["provide"](name, text, true) === "") got = true;
      } catch (e) {
        Module["provide"](name, String(e && e.message || e), false);
      }
    }));
  }
  return got;
};
// ---- the deferred module ----
// What the title never runs (split off at the build: the day's bots, Export
// and Import) is nestegg.deferred.wasm. The page asks for it once the title is
// up: load_later() fetches and compiles it, then puts its functions in place
// of their placeholders, and resolves to true (false when it could not be
// had). Should a placeholder run first, the file is read there and then (and
// before the page asked, that is a fault of the split: split.mjs).
var laterIn = false, laterAsked = null;
function laterTakeIn(compiled) {
  if (laterIn) return;
  new WebAssembly.Instance(compiled, { "primary": Module["asm"] });
  laterIn = true;
}
loadSplitModule = function (file, imports, prop) {
  if (laterIn) return;
  if (laterAsked === null) console.warn("Nest Egg: " + file + " was needed before the page asked for it (function " + prop + ")");
  var xhr = new XMLHttpRequest();
  xhr.open("GET", file, false);
  xhr.overrideMimeType("text/plain; charset=x-user-defined");
  xhr.send(null);
  if (xhr.status !== 200 && xhr.status !== 0) throw new Error(file + ": HTTP " + xhr.status);
  var s = xhr.responseText, bytes = new Uint8Array(s.length);
  for (var i = 0; i < s.length; i++) bytes[i] = s.charCodeAt(i) & 255;
  laterTakeIn(new WebAssembly.Module(bytes));
};
Module["load_later"] = function () {
  if (laterAsked === null) {
    laterAsked = (async function () {
      try {
        var r = await fetch(locateFile("nestegg.deferred.wasm"));
        if (!r.ok) throw new Error("HTTP " + r.status);
        laterTakeIn(await WebAssembly.compile(await r.arrayBuffer()));
        return true;
      } catch (e) {
        console.warn("Nest Egg: nestegg.deferred.wasm could not be loaded (" + (e && e.message || e) + "); it is read when needed");
        return false;
      }
    })();
  }
  return laterAsked;
};
