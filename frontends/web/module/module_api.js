// The page's calls on the module object, each one of module.cpp's ne_
// functions: its arguments by kind (t a text, n a number, b a yes or no) and
// what it answers (t, n, b, or nothing). A text goes in as UTF-8 bytes and
// their count, and comes back as the module's answer with its size.
(function () {
  var calls = {
    open_link: "tb:t", game_link: ":t", replaced_place: ":t", bots_step: "n:t", day_par: ":t",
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
            v = String(v);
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
