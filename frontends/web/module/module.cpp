// The game as a WebAssembly module for the browser page. The page draws the
// widget tree it is given as JSON and hands input back by widget id; every
// input runs the frames it needs before it returns, so the page has no frame
// loop of its own. Nothing here knows a game class, field, widget or label:
// the screens decide everything, as they do for the desktop.
#include <emscripten.h>
#include <emscripten/bind.h>

#include <cmath>
#include <cstdint>
#include <exception>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/app.h"
#include "platform/fs.h"
#include "platform/log.h"
#include "platform/presentation.h"
#include "platform/ui.h"
#include "platform/ui_snapshot.h"
#include "platform/web/audio_web.h"
#include "platform/web/links_web.h"
#include "platform/web/prefs_web.h"
#include "platform/web/web_resources.h"
#include "save/web_convert.h"
#include "screens/app_setup.h"

namespace {

// 53 random bits from the browser, for a game started without a seed.
EM_JS(double, ne_random_seed, (), {
    var a = new Uint32Array(2);
    try { crypto.getRandomValues(a); } catch (e) { a[0] = Math.random() * 4294967296; a[1] = Date.now(); }
    return (a[0] & 0x1fffff) * 4294967296 + a[1];
});

struct Session {
    ne::App app;
    ne::web::WebAudio* audio = nullptr;
    bool started = false;
};

// Lives as long as the page; never torn down.
Session& session() {
    static Session* s = new Session();
    return *s;
}

ui::Widget* root() {
    Session& s = session();
    if (!s.started || s.app.screen() == nullptr) return nullptr;
    return &s.app.screen()->root();
}

// Runs the current frame and, after a switch of screens, the new screen's first
// frame too, so what the page reads next is settled. A screen that switches
// again at once gets a few more frames, never an endless loop.
void settle() {
    ne::App& app = session().app;
    for (int i = 0; i < 8; ++i) {
        ne::Screen* before = app.screen();
        app.frame();
        if (app.screen() == before) break;
    }
}

// Whether the player can reach the widget now: shown with all its parents and,
// while a modal panel is up, inside it.
bool reachable(ui::Widget& w) {
    ui::Widget* r = root();
    if (r == nullptr || !w.visible()) return false;
    if (!ui::modal_open(*r)) return true;
    ui::Widget* top = ui::active_panel(*r);
    for (const ui::Widget* p = &w; p != nullptr; p = p->parent())
        if (p == top) return true;
    return false;
}

ui::Widget* widget(double id, ui::Kind kind) {
    ui::Widget* r = root();
    if (r == nullptr || !(id >= 1) || id > 9007199254740991.0) return nullptr;
    ui::Widget* w = ui::find_by_id(*r, static_cast<uint64_t>(id));
    if (w == nullptr || w->kind() != kind || !reachable(*w)) return nullptr;
    return w;
}

void gesture() {
    if (session().audio) session().audio->gesture();
}

// A press as the desktop makes it: the control's own sound, or the click when
// the control has none.
void press(ui::Button& b) {
    Session& s = session();
    uint64_t before = s.audio ? s.audio->clicks() : 0;
    b.Click();
    if (s.audio && s.audio->clicks() == before)
        s.audio->play_click(s.app.services().prefs->GetFloat("SoundVolume", 1.0f));
}

// Input never throws into the page: a failing operation is logged and the
// game goes on, as the console does.
template <class F>
bool input(F&& f) {
    try {
        if (!f()) return false;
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

// Only plain file names for the data folder: no folders, nothing hidden.
bool plain_name(const std::string& n) {
    if (n.empty() || n.size() > 64 || n[0] == '.') return false;
    for (char c : n)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-'))
            return false;
    return true;
}

std::string start(const std::string& options) {
    return text_of(
        [&]() -> std::string {
            Session& s = session();
            if (s.started) return "already started";
            nlohmann::json o = options.empty() ? nlohmann::json::object() : nlohmann::json::parse(options, nullptr, false);
            if (!o.is_object()) return "the start options are not a JSON object";
            ne::AppOptions opt;
            opt.platform = "web";
            opt.memory_prefs = true;  // replaced by the browser's storage below
            auto seed = o.find("seed");
            if (seed != o.end() && seed->is_number_unsigned()) opt.seed = seed->get<uint64_t>();
            else if (seed != o.end() && seed->is_number_integer()) opt.seed = static_cast<uint64_t>(seed->get<int64_t>());
            else if (seed != o.end() && !seed->is_null()) return "seed is a whole number";
            else opt.seed = static_cast<uint64_t>(ne_random_seed());
            std::string err = ne::setup_app(s.app, opt);
            if (!err.empty()) return err;
            auto& sv = s.app.services();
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
            if (!s.app.start("title")) return "the first screen could not be built";
            s.started = true;
            settle();
            return "";
        },
        "the game could not start");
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
    return input([&] {
        auto* b = static_cast<ui::Button*>(widget(id, ui::Kind::Button));
        if (b == nullptr) return false;
        gesture();
        press(*b);
        return true;
    });
}

bool slide(double id, double value) {
    return input([&] {
        auto* sl = static_cast<ui::Slider*>(widget(id, ui::Kind::Slider));
        if (sl == nullptr || !std::isfinite(value)) return false;
        gesture();
        double v = value < sl->min() ? sl->min() : (value > sl->max() ? sl->max() : value);
        sl->set_value(static_cast<float>(v));
        return true;
    });
}

bool toggle(double id, bool on) {
    return input([&] {
        auto* t = static_cast<ui::Toggle*>(widget(id, ui::Kind::Toggle));
        if (t == nullptr) return false;
        gesture();
        t->set_on(on);
        return true;
    });
}

bool choose(double id, double index) {
    return input([&] {
        auto* d = static_cast<ui::Dropdown*>(widget(id, ui::Kind::Dropdown));
        if (d == nullptr || !(index >= 0) || index >= static_cast<double>(d->options().size())) return false;
        gesture();
        d->set_value(static_cast<int>(index));
        return true;
    });
}

// Closes a panel as its close control would; one without a control is hidden
// when the keyboard could close it.
bool close(double id) {
    return input([&] {
        ui::Widget* r = root();
        if (r == nullptr || !(id >= 1) || id > 9007199254740991.0) return false;
        ui::Widget* p = ui::find_by_id(*r, static_cast<uint64_t>(id));
        if (p == nullptr || !reachable(*p)) return false;
        gesture();
        if (ui::Button* b = ui::close_control(*p)) press(*b);
        else if (ui::closes_by_key(*p)) p->Hide();
        else return false;
        return true;
    });
}

bool raise_panel(double id) {
    return input([&] {
        ui::Widget* r = root();
        if (r == nullptr || !(id >= 1) || id > 9007199254740991.0) return false;
        ui::Widget* p = ui::find_by_id(*r, static_cast<uint64_t>(id));
        if (p == nullptr || !p->visible() || ui::place_of(*p) != ui::Place::Window) return false;
        p->raise();
        return true;
    });
}

bool enter() {
    return input([] {
        ui::Widget* r = root();
        ui::Button* b = r ? ui::primary_action(*r) : nullptr;
        if (b == nullptr) return false;
        gesture();
        press(*b);
        return true;
    });
}

bool escape() {
    return input([] {
        ui::Widget* r = root();
        ui::Widget* top = r ? ui::active_panel(*r) : nullptr;
        if (top == nullptr || !ui::closes_by_key(*top)) return false;
        gesture();
        if (ui::Button* b = ui::close_control(*top)) press(*b);
        else top->Hide();
        return true;
    });
}

void frame() {
    input([] { return root() != nullptr; });
}

std::string needs() {
    return text_of([] { return nlohmann::json(ne::web::wanted_resources()).dump(); }, "[]");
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

std::string export_save() {
    return text_of(
        [] {
            nlohmann::json out = nlohmann::json::object();
            std::string file, err;
            if (!session().started) err = "The game has not started.";
            else if (stored_record_to_save_file(*session().app.services().prefs, file, err)) {
                out["name"] = "Save.txt";
                out["text"] = file;
                return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            }
            out["error"] = err;
            return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        },
        R"({"error":"The game could not be exported."})");
}

std::string import_save(const std::string& text) {
    return text_of(
        [&]() -> std::string {
            Session& s = session();
            if (!s.started) return "The game has not started.";
            std::string err;
            if (!save_file_into_stored_record(*s.app.services().prefs, text, err)) return err;
            // Back to the first screen, from which Continue brings the imported
            // game; a game being played would overwrite it at its next month.
            s.app.request_switch("title");
            settle();
            return "";
        },
        "The file could not be imported.");
}

std::string saved_record() {
    return text_of([] { return session().started ? stored_record(*session().app.services().prefs) : std::string(); }, "");
}

}  // namespace

EMSCRIPTEN_BINDINGS(nestegg) {
    emscripten::function("start", &start);
    emscripten::function("tree", &tree);
    emscripten::function("changes", &changes);
    emscripten::function("presentation", &presentation);
    emscripten::function("click", &click);
    emscripten::function("slide", &slide);
    emscripten::function("toggle", &toggle);
    emscripten::function("choose", &choose);
    emscripten::function("close", &close);
    emscripten::function("raise", &raise_panel);
    emscripten::function("enter", &enter);
    emscripten::function("escape", &escape);
    emscripten::function("frame", &frame);
    emscripten::function("needs", &needs);
    emscripten::function("provide", &provide);
    emscripten::function("export_save", &export_save);
    emscripten::function("import_save", &import_save);
    emscripten::function("saved_record", &saved_record);
}
