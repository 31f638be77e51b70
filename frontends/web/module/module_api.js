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
