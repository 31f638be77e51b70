// Splits the linked module in two. What the title never runs (the day's bots,
// carrying games in and out of the browser, the game screen's panels) goes
// into nestegg.deferred.wasm, which the page fetches once the title is up and
// before any press on it is answered; the rest stays in nestegg.wasm, each
// function moved out called through a placeholder that loads the later
// module should it run first. The link keeps the functions' names for this
// step; neither output keeps them.
//   node split.mjs LINKED.wasm PRIMARY.wasm DEFERRED.wasm
import { spawnSync } from "node:child_process";

// What moves out, by the function's name (as the module names it, unmangled).
const LATER = [
  // The day's bots: the lab's players and policies, and the par they reach.
  /(^|[^A-Za-z_])lab::/, /bots_step/, /day_par\(\)/,
  // A saved game as the phone's file, both ways (Export, Import).
  /save_file_to_web_record/, /web_record_to_save_file/, /stored_record_to_save_file/,
  /not_a_save_file/, /read_save_file/, /write_save_file_text/, /export_save/, /import_save/,
  // The past games carried in and out, and merged with the player's own.
  /PastGames::merge/, /export_past_games/, /import_past_games/,
  // The game screen's panels and commands, built when a game starts (a press
  // on the title waits for this module).
  /build_core_panels/, /build_bank_panels/, /build_business_panels/, /build_person_panels/, /build_life_panels/,
  /build_news_panels/, /build_guides/, /build_access/, /issue_command/,
  // Links and races, opened once the page has this module.
  /open_game_link/, /races_json/, /races_from_json/, /keep_race/, /race_from/,
  // The native programs' Licences (the page shows its own).
  /build_licences\([^)]*\)::/,
];

const [linked, primary, later] = process.argv.slice(2);
if (!later) throw new Error("usage: node split.mjs LINKED.wasm PRIMARY.wasm DEFERRED.wasm");
const FEATURES = ["--enable-exception-handling", "--enable-mutable-globals", "--enable-sign-ext"];

function run(tool, args) {
  const r = spawnSync(tool, args, { encoding: "utf8", maxBuffer: 1 << 30 });
  if (r.error) throw new Error(`${tool}: ${r.error.message} (Debian's binaryen, which emscripten brings)`);
  if (r.status !== 0) throw new Error(`${tool} failed:\n${r.stderr}`);
  return r.stdout;
}

// Names as binaryen writes them, with "\hh" for each character a name cannot hold.
const names = [...run("wasm-dis", [...FEATURES, linked]).matchAll(/^ \(func \$(\S+)/gm)].map((m) => m[1]);
const plain = (n) => n.replace(/\\([0-9a-f]{2})/g, (_, h) => String.fromCharCode(parseInt(h, 16)));
// The small pieces (a vector's size, a callback's copy, a destructor) are
// shared between everything of the same shape, the title's too, under one of
// their names: they stay. A callback's body is its own.
const own = (n) => !n.startsWith("byn$") && !/::~|\$_\d+::\$_\d+\(/.test(n) &&
  (!n.startsWith("std::") || /^std::__2::__function::__func<.*>::operator\(\)\(/.test(n));
const moved = names.filter((n) => own(plain(n)) && LATER.some((re) => re.test(plain(n))));
const unused = LATER.filter((re) => !names.some((n) => re.test(plain(n))));
if (names.length === 0) throw new Error(`${linked} has no function names: link it with --profiling-funcs`);
if (unused.length > 0) console.warn(`split.mjs: no function matches ${unused.join(" ")}; it stays in the first module`);
// NE_SPLIT_NAMES=FILE lists every function of the linked module, for choosing what moves.
if (process.env.NE_SPLIT_NAMES) (await import("node:fs")).writeFileSync(process.env.NE_SPLIT_NAMES, names.map(plain).join("\n") + "\n");
if (process.env.NE_SPLIT_KEEP) (await import("node:fs")).copyFileSync(linked, process.env.NE_SPLIT_KEEP);
const list = `${later}.functions`;
(await import("node:fs")).writeFileSync(list, moved.join("\n") + "\n");
run("wasm-split", ["--split", ...FEATURES, "--quiet", `--split-funcs=@${list}`, "--export-prefix=%", ...(process.env.NE_PLACEHOLDERS ? ["--placeholdermap"] : []), linked,
  "-o1", primary, "-o2", later]);
(await import("node:fs")).rmSync(list);
