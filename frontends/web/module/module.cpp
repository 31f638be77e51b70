// The game as a WebAssembly module for the browser page. The page draws the
// widget tree it is given as JSON and hands input back by widget id; every
// input runs the frames it needs before it returns, so the page has no frame
// loop of its own. Nothing here knows a game class, field, widget or label:
// the screens decide everything, as they do for the desktop, and the game's
// own calls (the start, saves, past games, links, the day's bots) are
// forwarded to the page's session (headless/page_session.h).
#include <emscripten.h>

#include <cmath>
#include <cstdint>
#include <exception>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "headless/page_session.h"
#include "platform/app.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "platform/presentation.h"
#include "platform/ui.h"
#include "platform/ui_input.h"
#include "platform/ui_snapshot.h"
#include "platform/web/audio_web.h"
#include "platform/web/links_web.h"
#include "platform/web/prefs_web.h"
#include "platform/web/web_resources.h"

namespace {

// 53 random bits from the browser, for a game started without a seed.
EM_JS(double, ne_random_seed, (), {
    var a = new Uint32Array(2);
    try { crypto.getRandomValues(a); } catch (e) { a[0] = Math.random() * 4294967296; a[1] = Date.now(); }
    return (a[0] & 0x1fffff) * 4294967296 + a[1];
});

struct Session {
    // The game, with the browser's store.
    ne::PageSession game{[] { return ne::web::make_local_storage_prefs(); }};
    ne::web::WebAudio* audio = nullptr;
};

// Lives as long as the page; never torn down.
Session& session() {
    static Session* s = new Session();
    return *s;
}

ne::PageSession& game() { return session().game; }
ne::App& app() { return game().app(); }

ui::Widget* root() {
    if (!game().started() || app().screen() == nullptr) return nullptr;
    return &app().screen()->root();
}

void settle() { app().settle(); }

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
            s.audio->play_click(app().services().prefs->GetFloat(kSoundVolumeKey, 1.0f));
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
std::string worded(std::string_view key) { return game().worded(key); }

std::string error_json(const std::string& err) {
    nlohmann::json out = {{"error", err}};
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string start(const std::string& options) {
    return text_of(
        [&] {
            auto random_seed = [] { return static_cast<uint64_t>(ne_random_seed()); };
            return game().start(options, random_seed, [](ne::Services& sv) {
                auto audio = std::make_unique<ne::web::WebAudio>();
                session().audio = audio.get();
                sv.audio = std::move(audio);
                sv.links = ne::web::make_web_link_opener();
            });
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
        if (root() != nullptr) app().frame();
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
            if (!game().started()) worded(std::string_view{});
            return nlohmann::json(ne::web::wanted_resources()).dump();
        },
        "[]");
}

// A text of the game's own catalogue in the stored language ("" for a key it
// does not know), for the page's few words around the game.
std::string text(const std::string& key) {
    return text_of([&] { return worded(key); }, "");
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
                ne::Screen* scr = app().screen();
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
            ne::Screen* scr = game().started() ? app().screen() : nullptr;
            if (scr == nullptr) return std::string("{}");
            nlohmann::json j = {{"ref_width", scr->ref_width}, {"ref_height", scr->ref_height}};
            return j.dump();
        },
        "{}");
}

std::string export_save() {
    return text_of([] { return game().export_save(); }, R"({"error":"The game could not be exported."})",
                   [] { return error_json(worded("ne_convert_export_failed")); });
}

std::string import_save(const std::string& text) {
    return text_of([&] { return game().import_save(text); }, "The file could not be imported.",
                   [] { return worded("ne_convert_import_failed"); });
}

std::string export_past_games(const std::string& format) {
    return text_of([&] { return game().export_past_games(format); }, R"({"error":"The game could not be exported."})",
                   [] { return error_json(worded("ne_convert_export_failed")); });
}

std::string import_past_games(const std::string& text) {
    return text_of([&] { return game().import_past_games(text); }, R"({"error":"The file could not be imported."})",
                   [] { return error_json(worded("ne_convert_import_failed")); });
}

std::string saved_record() {
    return text_of([] { return game().saved_record(); }, "");
}

// Whether leaving the page now loses what the player did this month.
bool unsaved() {
    if (!game().started() || app().screen() == nullptr || !app().pending_switch().empty()) return false;
    try {
        return app().screen()->unsaved();
    } catch (...) {
        return false;
    }
}

// The page's calls of the game (headless/page_session.h says what each answers).
std::string open_link(const std::string& link, bool replace, const std::string& how) {
    return text_of([&] { return game().open_link(link, replace, how); },
                   R"({"refused":"The game link could not be opened."})");
}
std::string replaced_key() {
    return text_of([] { return game().replaced_key(); }, "");
}
std::string game_link() {
    return text_of([] { return game().game_link(); }, "");
}
std::string bots_step(double months) {
    return text_of([&] { return game().bots_step(months); }, R"({"playing":false})");
}
std::string day_par() {
    return text_of([] { return game().day_par(); }, "");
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
