// The game as a WebAssembly module for the browser page. The page draws the
// widget tree it is given as JSON and hands input back by widget id; every
// input runs the frames it needs before it returns, so the page has no frame
// loop of its own. Nothing here knows a game class, field, widget or label:
// the screens decide everything, as they do for the desktop.
#include <emscripten.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <exception>
#include <nlohmann/json.hpp>
#include <string>

#include "lang/project_texts.h"
#include "menu/start_scene_contoler.h"
#include "platform/app.h"
#include "platform/fs.h"
#include "platform/log.h"
#include "platform/presentation.h"
#include "platform/ui.h"
#include "platform/ui_input.h"
#include "platform/ui_snapshot.h"
#include "platform/web/audio_web.h"
#include "platform/web/links_web.h"
#include "platform/web/prefs_web.h"
#include "platform/web/web_resources.h"
#include "save/past_games.h"
#include "save/save_file.h"
#include "save/web_convert.h"
#include "menu/game_link_open.h"
#include "play/game_origin.h"
#include "save/replaced_game.h"
#include "screens/app_setup.h"
#include "tools/lab/par.h"

namespace {

// 53 random bits from the browser, for a game started without a seed.
EM_JS(double, ne_random_seed, (), {
    var a = new Uint32Array(2);
    try { crypto.getRandomValues(a); } catch (e) { a[0] = Math.random() * 4294967296; a[1] = Date.now(); }
    return (a[0] & 0x1fffff) * 4294967296 + a[1];
});

struct Session {
    ne::App app;
    // The day's bots, played a slice at a time between the page's frames.
    lab::DayBots bots;
    ne::web::WebAudio* audio = nullptr;
    bool started = false;
    // The browser's store as read for the page's texts before the game
    // starts (the game reads it afresh at its start).
    std::unique_ptr<ne::Prefs> early_prefs;
};

// Lives as long as the page; never torn down.
Session& session() {
    static Session* s = new Session();
    return *s;
}

ne::Prefs& prefs() {
    Session& s = session();
    if (s.started) return *s.app.services().prefs;
    if (!s.early_prefs) s.early_prefs = ne::web::make_local_storage_prefs();
    return *s.early_prefs;
}

ui::Widget* root() {
    Session& s = session();
    if (!s.started || s.app.screen() == nullptr) return nullptr;
    return &s.app.screen()->root();
}

void settle() { session().app.settle(); }

void gesture() {
    if (session().audio) session().audio->gesture();
}

uint64_t id_of(double id) { return id >= 1 && id <= 9007199254740991.0 ? static_cast<uint64_t>(id) : 0; }

// One input of the player, through the same checks as every renderer's (the
// widget is there, shown, of its kind and not beneath a modal panel). A
// control without a sound of its own clicks, as on the desktop. Input never
// throws into the page: a failing operation is logged and the game goes on.
template <class F>
bool input(bool presses, F&& act) {
    Session& s = session();
    ui::Widget* r = root();
    if (r == nullptr) return false;
    try {
        gesture();
        uint64_t before = s.audio ? s.audio->clicks() : 0;
        std::string why = act(*r);
        if (!why.empty()) {
            ne::debug_log("input refused: " + why);
            return false;
        }
        if (presses && s.audio && s.audio->clicks() == before)
            s.audio->play_click(s.app.services().prefs->GetFloat(kSoundVolumeKey, 1.0f));
        settle();
        return true;
    } catch (const std::exception& e) {
        ne::warn(std::string("an input failed: ") + e.what());
    } catch (...) {
        ne::warn("an input failed");
    }
    return false;
}

template <class F>
std::string text_of(F&& f, const char* fallback) {
    try {
        return f();
    } catch (const std::exception& e) {
        ne::warn(e.what());
    } catch (...) {
    }
    return fallback;
}

// The same with a fallback for the player, in the stored language; the
// English `fallback` stands in when even that fails.
template <class F, class G>
std::string text_of(F&& f, const char* fallback, G&& worded_fallback) {
    try {
        return f();
    } catch (const std::exception& e) {
        ne::warn(e.what());
    } catch (...) {
    }
    try {
        return worded_fallback();
    } catch (...) {
    }
    return fallback;
}

// One of the game's own texts in the stored language.
std::string worded(std::string_view key) { return ne::project_text(&prefs(), key); }

std::string error_json(const std::string& err) {
    nlohmann::json out = {{"error", err}};
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Only plain file names for the data folder: no folders, nothing hidden.
bool plain_name(const std::string& n) {
    if (n.empty() || n.size() > 64 || n[0] == '.') return false;
    for (char c : n)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-'))
            return false;
    return true;
}

// The random source's seed of the address's "?seed=": a whole number that
// fits is itself, any other word of a seeded game's letters (a number too
// large for 64 bits among them) the FNV-1a hash of its text, mixed.
std::optional<uint64_t> seed_of_word(const std::string& word) {
    if (!ne::valid_seed(word)) return std::nullopt;
    uint64_t n = 0;
    bool number = true;
    for (char c : word) {
        const uint64_t d = static_cast<uint64_t>(c - '0');
        if (c < '0' || c > '9' || n > (UINT64_MAX - d) / 10) {
            number = false;
            break;
        }
        n = n * 10 + d;
    }
    if (number) return n;
    uint64_t h = 0xCBF29CE484222325ull;
    for (unsigned char c : word) {
        h ^= c;
        h *= 0x100000001B3ull;
    }
    h ^= h >> 31;
    h *= 0x94D049BB133111EBull;
    return h ^ (h >> 29);
}

std::string start(const std::string& options) {
    return text_of(
        [&]() -> std::string {
            Session& s = session();
            if (s.started) return worded("ne_start_already");
            nlohmann::json o = options.empty() ? nlohmann::json::object() : nlohmann::json::parse(options, nullptr, false);
            if (!o.is_object()) return worded("ne_start_options_bad");
            ne::AppOptions opt;
            opt.platform = "web";
            opt.memory_prefs = true;  // replaced by the browser's storage below
            auto seed = o.find("seed");
            if (seed != o.end() && seed->is_string()) {
                auto n = seed_of_word(seed->get<std::string>());
                if (!n) return worded("ne_seed_refused");
                opt.seed = *n;
            } else if (seed != o.end() && seed->is_number_unsigned()) opt.seed = seed->get<uint64_t>();
            else if (seed != o.end() && seed->is_number_integer()) opt.seed = static_cast<uint64_t>(seed->get<int64_t>());
            else if (seed != o.end() && !seed->is_null()) return worded("ne_start_seed_bad");
            else opt.seed = static_cast<uint64_t>(ne_random_seed());
            std::string err = ne::setup_app(s.app, opt);
            if (!err.empty()) return err;
            auto& sv = s.app.services();
            // Read the store again: the early copy was taken for the page's
            // texts before this tab held the game, and another tab may have
            // played months since.
            s.early_prefs.reset();
            sv.prefs = ne::web::make_local_storage_prefs();
            auto audio = std::make_unique<ne::web::WebAudio>();
            s.audio = audio.get();
            sv.audio = std::move(audio);
            sv.links = ne::web::make_web_link_opener();
            // Files the page puts into the data folder (the store addresses).
            auto files = o.find("files");
            if (files != o.end() && files->is_object())
                for (auto it = files->begin(); it != files->end(); ++it)
                    if (plain_name(it.key()) && it.value().is_string())
                        ne::write_file_atomic(sv.data_dir + "/" + it.key(), it.value().get<std::string>());
            if (!s.app.start("title")) return worded("ne_start_no_screen");
            s.started = true;
            settle();
            return "";
        },
        "the game could not start", [] { return worded("ne_start_failed"); });
}

std::string tree() {
    return text_of([] { return root() ? ui::tree_json(*root()) : std::string("{}"); }, "{}");
}
std::string changes() {
    return text_of([] { return root() ? ui::changes_json(*root()) : std::string(R"({"reset":false,"nodes":[]})"); },
                   R"({"reset":true,"nodes":[]})");
}
std::string presentation() {
    return text_of([] { return root() ? ui::presentation_json(*root()) : std::string("{}"); }, "{}");
}

bool click(double id) {
    return input(true, [&](ui::Widget& r) { return ui::input_click(r, id_of(id)); });
}
bool slide(double id, double value) {
    return input(false, [&](ui::Widget& r) {
        if (!std::isfinite(value)) return std::string("not a number");
        // Beyond a float's range is beyond every slider's: the slider clamps it.
        double v = value > 3.0e38 ? 3.0e38 : (value < -3.0e38 ? -3.0e38 : value);
        return ui::input_slide(r, id_of(id), static_cast<float>(v));
    });
}
bool toggle(double id, bool on) {
    return input(false, [&](ui::Widget& r) {
        return ui::input_toggle(r, id_of(id), on);
    });
}
bool choose(double id, double index) {
    return input(false, [&](ui::Widget& r) {
        if (!(index >= 0 && index < 2147483647.0)) return std::string("no such choice");
        return ui::input_choose(r, id_of(id), static_cast<int>(index));
    });
}
bool close(double id) {
    return input(true, [&](ui::Widget& r) { return ui::input_close(r, id_of(id)); });
}
bool enter() {
    return input(true, [](ui::Widget& r) {
        return ui::press_enter(r) ? std::string() : std::string("nothing to press");
    });
}
bool escape() {
    return input(true, [](ui::Widget& r) {
        return ui::press_escape(r) ? std::string() : std::string("nothing to close");
    });
}

// A clicked window comes to the top of the windows; no game operation runs.
bool raise_panel(double id) {
    try {
        ui::Widget* r = root();
        ui::Widget* p = r ? ui::find_by_id(*r, id_of(id)) : nullptr;
        if (p == nullptr || !p->visible() || ui::place_of(*p) != ui::Place::Window) return false;
        p->raise();
        return true;
    } catch (...) {
        return false;
    }
}

void frame() {
    try {
        if (root() != nullptr) session().app.frame();
    } catch (const std::exception& e) {
        ne::warn(std::string("a frame failed: ") + e.what());
    } catch (...) {
    }
}

std::string needs() {
    return text_of(
        [] {
            // Before the start: what the game's texts will read first, which
            // a text lookup asks for (the stored language's file).
            if (!session().started) ne::project_text(&prefs(), std::string_view{});
            return nlohmann::json(ne::web::wanted_resources()).dump();
        },
        "[]");
}

// A text of the game's own catalogue in the stored language ("" for a key it
// does not know), for the page's few words around the game.
std::string text(const std::string& key) {
    return text_of([&] { return ne::project_text(&prefs(), key); }, "");
}

// A fetched resource (ok) or the reason it could not be fetched. The current
// screen then reads its resources again.
std::string provide(const std::string& name, const std::string& text, bool ok) {
    return text_of(
        [&]() -> std::string {
            std::string why;
            if (ok) why = ne::web::provide_resource(name, text);
            else ne::web::resource_unavailable(name, text);
            if (ok && why.empty() && root() != nullptr) {
                ne::Screen* scr = session().app.screen();
                if (scr->on_resources_added) scr->on_resources_added();
                settle();
            }
            return why;
        },
        "the file could not be taken");
}

// The current screen's reference size in layout units (the tablet setting
// makes it 800 by 600 on the next screen), for the page's scaling.
std::string screen() {
    return text_of(
        [] {
            ne::Screen* scr = session().started ? session().app.screen() : nullptr;
            if (scr == nullptr) return std::string("{}");
            nlohmann::json j = {{"ref_width", scr->ref_width}, {"ref_height", scr->ref_height}};
            return j.dump();
        },
        "{}");
}

std::string export_save() {
    return text_of(
        [] {
            nlohmann::json out = nlohmann::json::object();
            std::string file, err;
            if (!session().started) err = worded("ne_convert_not_started");
            else if (stored_record_to_save_file(prefs(), file, err)) {
                out["name"] = kSaveFileName;
                out["text"] = file;
                return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            }
            return error_json(err);
        },
        R"({"error":"The game could not be exported."})", [] { return error_json(worded("ne_convert_export_failed")); });
}

std::string import_save(const std::string& text) {
    return text_of(
        [&]() -> std::string {
            Session& s = session();
            if (!s.started) return worded("ne_convert_not_started");
            std::string err;
            if (!save_file_into_stored_record(*s.app.services().prefs, text, err)) return err;
            // Back to the first screen, from which Continue brings the imported
            // game; a game being played would overwrite it at its next month.
            s.app.request_switch("title");
            settle();
            return "";
        },
        "The file could not be imported.", [] { return worded("ne_convert_import_failed"); });
}

// The games that ended, as JSON (the data folder's file, which Import reads
// back) or as CSV for a spreadsheet.
std::string export_past_games(const std::string& format) {
    return text_of(
        [&] {
            if (!session().started) return error_json(worded("ne_convert_not_started"));
            std::string problem;
            PastGames past = read_past_games(session().app.services(), problem);
            if (!problem.empty()) return error_json(problem);
            const bool csv = format == "csv";
            nlohmann::json out = {{"name", csv ? "PastGames.csv" : kPastGamesFile.file},
                                  {"text", csv ? past_games_csv(past) : past_games_json(past)}};
            return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        },
        R"({"error":"The game could not be exported."})", [] { return error_json(worded("ne_convert_export_failed")); });
}

// A list of past games brought in: the games it has that are missing here
// are added, as many as fit beside the player's own.
// {"added":N,"left_out":M,"message":"..."} or {"error":"..."}.
std::string import_past_games(const std::string& text) {
    return text_of(
        [&] {
            Session& s = session();
            if (!s.started) return error_json(worded("ne_convert_not_started"));
            ne::Services& sv = s.app.services();
            ne::Wording why;
            auto theirs = past_games_from_json(text, why);
            if (!theirs) return error_json(ne::project_text(sv.prefs.get(), "ne_past_unreadable", ne::project_text(sv.prefs.get(), why)));
            std::string problem;
            PastGames mine = read_past_games(sv, problem, PastUse::rewrite);
            const PastGames::Merged merged = mine.merge(*theirs);
            if (merged.added > 0 && !side_write(sv, kPastGamesFile, past_games_json(mine), why))
                return error_json(ne::project_text(sv.prefs.get(), "ne_past_write_failed", ne::project_text(sv.prefs.get(), why)));
            nlohmann::json out = {{"added", merged.added},
                                  {"left_out", merged.left_out},
                                  {"message", merged_text(sv.prefs.get(), merged)}};
            if (!problem.empty()) out["message"] = problem + " " + out["message"].get<std::string>();
            // The title screen shows the list afresh the next time it is opened.
            return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        },
        R"({"error":"The file could not be imported."})", [] { return error_json(worded("ne_convert_import_failed")); });
}

std::string saved_record() {
    return text_of([] { return stored_record(prefs()); }, "");
}

// Whether leaving the page now loses what the player did this month.
bool unsaved() {
    Session& s = session();
    if (!s.started || s.app.screen() == nullptr || !s.app.pending_switch().empty()) return false;
    try {
        return s.app.screen()->unsaved();
    } catch (...) {
        return false;
    }
}

// Opens a game link ("#day=...&d=..."): {"opened":true} when the game started
// (and its moves were replayed, or it races them); {"choose":TEXT} when it has
// moves and `how` is neither "replay" nor "race" (the page asks the player
// which, then opens it so); {"ask":TEXT} when it would replace a saved game
// and `replace` is not given (the page asks the player, then opens it with
// `replace`, keeping the saved game aside); else {"refused":TEXT}, which the
// screen on show says too. TEXT is in the player's language.
std::string open_link(const std::string& link, bool replace, const std::string& how) {
    return text_of(
        [&]() -> std::string {
            Session& s = session();
            if (!s.started) return nlohmann::json{{"refused", worded("ne_convert_not_started")}}.dump();
            std::string said;
            const LinkPlay play = how == "race" ? LinkPlay::race : how == "replay" ? LinkPlay::replay : LinkPlay::ask;
            std::string why = open_game_link(s.app, link, replace ? OverASave::replace : OverASave::caller_asks, &said,
                                             nullptr, play);
            settle();
            nlohmann::json out = nlohmann::json::object();
            if (why.empty()) out["opened"] = true;
            else out[why == kLinkAsksFirst ? "ask" : why == kLinkChoiceFirst ? "choose" : "refused"] = said;
            return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        },
        R"({"refused":"The game link could not be opened."})");
}

// Where the next game replaced by an import or a link is kept: its key in the store.
std::string replaced_key() {
    return text_of([] { return session().started ? replaced_place(session().app.services()) : std::string(); }, "");
}

// The link of the game being played, with its moves ("" for an ordinary game).
std::string game_link() {
    return text_of([] { return session().started ? current_game_link(session().app) : std::string(); }, "");
}

// Plays up to `months` months of the day's bots on the current game's market,
// then of the shared game it races (a slice small enough for one frame).
// Returns {"playing": bool} while there is more to play; once all have
// played, the end of a game shows where the player stands, and Your life the
// bots' and the sharer's lines.
std::string bots_step(double months) {
    return text_of(
        [&]() -> std::string {
            Session& s = session();
            if (!s.started) return R"({"playing":false})";
            int n = months >= 1 && months <= 10000 ? static_cast<int>(months) : 12;
            const int had = lab::DayBots::known(s.app.services());
            bool more = s.bots.step(s.app, n);
            if (lab::DayBots::known(s.app.services()) > had) settle();
            return more ? R"({"playing":true})" : R"({"playing":false})";
        },
        R"({"playing":false})");
}

// The day's par as the lab prints it ("" until the bots have played).
std::string day_par() {
    return text_of(
        [] {
            auto& sv = session().app.services();
            std::string out;
            for (const auto& b : sv.day_par.bots) out += b.first + " " + std::to_string(b.second) + "\n";
            return out;
        },
        "");
}

// ---- the page's calls ----
// Plain C functions, wrapped for the page by module_api.js: a text goes in as
// UTF-8 bytes and their count; one comes back as the answer below (good until
// the next call) and its size.
std::string answer;

const char* give(std::string text) {
    answer = std::move(text);
    return answer.c_str();
}

std::string take(const char* p, size_t n) { return p != nullptr ? std::string(p, n) : std::string(); }

}  // namespace

#define NE_CALL extern "C" EMSCRIPTEN_KEEPALIVE
NE_CALL size_t ne_answer_size() { return answer.size(); }
NE_CALL const char* ne_open_link(const char* p, size_t n, bool replace, const char* how, size_t how_size) {
    return give(open_link(take(p, n), replace, take(how, how_size)));
}
NE_CALL const char* ne_game_link() { return give(game_link()); }
NE_CALL const char* ne_replaced_place() { return give(replaced_key()); }
NE_CALL const char* ne_bots_step(double months) { return give(bots_step(months)); }
NE_CALL const char* ne_day_par() { return give(day_par()); }
NE_CALL const char* ne_start(const char* p, size_t n) { return give(start(take(p, n))); }
NE_CALL const char* ne_tree() { return give(tree()); }
NE_CALL const char* ne_changes() { return give(changes()); }
NE_CALL const char* ne_presentation() { return give(presentation()); }
NE_CALL bool ne_click(double id) { return click(id); }
NE_CALL bool ne_slide(double id, double value) { return slide(id, value); }
NE_CALL bool ne_toggle(double id, bool on) { return toggle(id, on); }
NE_CALL bool ne_choose(double id, double index) { return choose(id, index); }
NE_CALL bool ne_close(double id) { return close(id); }
NE_CALL bool ne_raise(double id) { return raise_panel(id); }
NE_CALL bool ne_enter() { return enter(); }
NE_CALL bool ne_escape() { return escape(); }
NE_CALL void ne_frame() { frame(); }
NE_CALL const char* ne_needs() { return give(needs()); }
NE_CALL const char* ne_provide(const char* name, size_t name_size, const char* text, size_t text_size, bool ok) {
    return give(provide(take(name, name_size), take(text, text_size), ok));
}
NE_CALL const char* ne_text(const char* p, size_t n) { return give(text(take(p, n))); }
NE_CALL const char* ne_screen() { return give(screen()); }
NE_CALL const char* ne_export_save() { return give(export_save()); }
NE_CALL const char* ne_import_save(const char* p, size_t n) { return give(import_save(take(p, n))); }
NE_CALL const char* ne_saved_record() { return give(saved_record()); }
NE_CALL bool ne_unsaved() { return unsaved(); }
NE_CALL const char* ne_export_past_games(const char* p, size_t n) { return give(export_past_games(take(p, n))); }
NE_CALL const char* ne_import_past_games(const char* p, size_t n) { return give(import_past_games(take(p, n))); }
