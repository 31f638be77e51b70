#pragma once
// The game screen for the fuzz targets. Building a game screen costs a few
// milliseconds under the sanitizers, so one is built per process and put back
// as built before each input (headless/gameplay_reset.h). Each input then
// continues a game from its save, plays three months, opens every panel with a
// frame after each and asks for the order of the panels, as a renderer does.
//
// NESTEGG_FUZZ_CHECK_RESET=1 plays every input (console input too) a second
// time on a newly built screen and stops when the two games differ: a reused screen that is not put
// back completely would make findings that do not reproduce.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <dirent.h>
#include <unistd.h>

#include "frontends/console.h"
#include "menu/start_scene_contoler.h"
#include "platform/app.h"
#include "platform/log.h"
#include "platform/numfmt.h"
#include "platform/presentation.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "platform/ui_snapshot.h"
#include "save/platform_setter.h"
#include "save/save_game.h"
#include "screens/app_setup.h"
#include "screens/gameplay.h"
#include "headless/gameplay_reset.h"

namespace fuzz {

// A scratch data directory, in memory where the machine offers one: every month
// writes the save file.
inline std::string scratch_dir() {
    std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string tmpl = base + "/nestegg-fuzz-XXXXXX";
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (mkdtemp(buf.data()) == nullptr) std::abort();
    return buf.data();
}

// The widget tree's JSON without the ids, which differ between two screens.
inline std::string without_ids(const std::string& json) {
    std::string out;
    out.reserve(json.size());
    for (size_t i = 0; i < json.size();) {
        if (json.compare(i, 5, "\"id\":") == 0) {
            i += 5;
            while (i < json.size() && json[i] >= '0' && json[i] <= '9') ++i;
            if (i < json.size() && json[i] == ',') ++i;
            continue;
        }
        out.push_back(json[i++]);
    }
    return out;
}

// Console input, one command per line. "#N" names a widget by its id counted
// from the current screen's root, so that an input means the same widget in
// every process. Frames and lines are limited per input: a long run of them is
// slow, not wrong.
constexpr long kConsoleFrames = 40;
constexpr size_t kConsoleLines = 200;

// The line with "#N" made absolute, or empty when it asks for more frames than are left.
inline std::string console_line(const std::string& line, uint64_t base, long& frames_left) {
    auto w = ne::console_words(line);
    if (w.empty()) return line;
    if (w[0] == "frame") {
        long n = 1;
        if (w.size() >= 2) {
            auto v = ne::parse_int(w[1]);
            n = v ? static_cast<long>(*v) : 0;
        }
        if (n > frames_left) return {};
        if (n > 0) frames_left -= n;
        return line;
    }
    std::string out;
    for (const auto& word : w) {
        if (!out.empty()) out += ' ';
        if (word.size() > 1 && word[0] == '#') {
            auto v = ne::parse_int(std::string_view(word).substr(1));
            if (v && *v > 0 && *v < 1000000) {
                out += "#" + std::to_string(base + static_cast<uint64_t>(*v));
                continue;
            }
        }
        out += word;
    }
    return out;
}

inline void run_console_lines(ne::App& app, std::string_view text) {
    ne::Console console(app);
    long frames_left = kConsoleFrames;
    size_t lines = 0;
    while (!text.empty() && lines++ < kConsoleLines) {
        size_t end = text.find('\n');
        std::string line(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (app.screen() == nullptr) break;
        std::string cmd = console_line(line, app.screen()->root().id(), frames_left);
        if (cmd.empty()) continue;
        (void)console.run(cmd);
        if (app.services().quit_requested) break;
    }
}

// Where a continued game comes from (the phone's save file or the web's record).
enum class Source { SaveFile, WebRecord };

class GameSession {
public:
    explicit GameSession(Source source) : source_(source), dir_(scratch_dir()) {
        ne::set_log_quiet(true);
        if (scratch().empty())
            std::atexit([] {
                for (const std::string& d : scratch()) {
                    for (const char* f : {"/Save.txt", "/Save.txt.tmp", "/prefs.json"}) std::remove((d + f).c_str());
                    rmdir(d.c_str());
                }
            });
        scratch().push_back(dir_);
        set_up(app_);
        reset_ = std::make_unique<GameplayReset>(app_, [this] { fuzz_values(); });
        reset_->serve_the_title();
        check_ = std::getenv("NESTEGG_FUZZ_CHECK_RESET") != nullptr;
    }
    // Made once per process and never destroyed: the widgets' change log is
    // gone by the time static objects are destroyed. Only the scratch files go.
    static GameSession& instance(Source source) {
        static GameSession* file = nullptr;
        static GameSession* record = nullptr;
        GameSession*& session = source == Source::WebRecord ? record : file;
        if (session == nullptr) session = new GameSession(source);
        return *session;
    }
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;
    bool checking() const { return check_; }

    // A new game on the screen put back as built, its first frame run; for
    // input that drives the program itself.
    ne::App& new_game() {
        GameplayScreen& g = reset_->put_back();
        Start_scene_contoler::mon = 0;
        g.save_at_start = true;  // as a newly built screen's new game does in its first frame
        g.start.Awake();
        left_ = false;
        step(g);
        return app_;
    }

    // One input: continue from it, play, and (when asked) compare with a new screen.
    void run(std::string_view input) {
        if (!check_) {
            GameplayScreen& g = reset_->put_back();
            continue_from(app_, g, input);
            play(g, reset_->panels());
            return;
        }
        std::string diff = differs_from_new(input);
        if (diff.empty()) return;
        std::fprintf(stderr, "%s\n", diff.c_str());
        std::abort();
    }

    // Console input on a new game on this screen and on a newly built one:
    // empty when both end alike, else where they part.
    std::string console_differs_from_new(std::string_view input) {
        ne::App& app = new_game();
        run_console_lines(app, input);
        std::string reused = app.screen() ? result(*app.screen()) : "none";

        ne::App fresh;
        remove_save();
        set_up(fresh);
        Start_scene_contoler::mon = 0;
        if (!fresh.start("gameplay")) std::abort();
        fresh.frame();
        run_console_lines(fresh, input);
        std::string built = fresh.screen() ? result(*fresh.screen()) : "none";
        return difference(reused, built);
    }

    // Plays the input on this screen and on a newly built one: empty when the
    // two games end alike, else where they part.
    std::string differs_from_new(std::string_view input) {
        GameplayScreen& g_reused = reset_->put_back();
        continue_from(app_, g_reused, input);
        play(g_reused, reset_->panels());
        std::string reused = result(g_reused);

        ne::App fresh;
        set_up(fresh);
        remove_save();
        store(fresh, input);
        Start_scene_contoler::mon = 1;
        if (!fresh.start("gameplay")) std::abort();
        auto* g = dynamic_cast<GameplayScreen*>(fresh.screen());
        if (g == nullptr) std::abort();
        std::vector<ui::Widget*> panels;
        collect_panels(g->root(), panels);
        left_ = false;
        step(*g);
        play(*g, panels);
        std::string built = result(*g);
        return difference(reused, built);
    }

    static std::string difference(const std::string& reused, const std::string& built) {
        if (reused == built) return {};
        size_t at = 0;
        while (at < reused.size() && at < built.size() && reused[at] == built[at]) ++at;
        size_t from = at > 300 ? at - 300 : 0;
        return "reused screen differs from a new one at " + std::to_string(at) + ":\nreused: " +
               reused.substr(from, 600) + "\nnew:    " + built.substr(from, 600);
    }

private:
    static std::vector<std::string>& scratch() {
        static auto* dirs = new std::vector<std::string>;
        return *dirs;
    }

    void set_up(ne::App& app) {
        ne::AppOptions opt;
        opt.data_dir = dir_;
        opt.platform = source_ == Source::WebRecord ? "web" : "android";
        opt.memory_prefs = true;
        if (!ne::setup_app(app, opt).empty()) std::abort();
        Start_scene_contoler::_start_money = 30000;
        Start_scene_contoler::_age_limit = 65;
    }

    // What the reuse puts back besides the screen: no files of the last input,
    // and this session's start values.
    void fuzz_values() {
        remove_save();
        Start_scene_contoler::_start_money = 30000;
        Start_scene_contoler::_age_limit = 65;
    }

    // No save file is left from the last input.
    void remove_save() {
        // The picture of the game and the past games too: each input is a game of its own.
        for (const char* f : {"/Save.txt", "/Save.txt.tmp", "/LifeHistory.json", "/PastGames.json"})
            std::remove((dir_ + f).c_str());
        // And what a damaged input left kept aside: the next input would see
        // its name taken (".bad-2") where a new program sees it free.
        if (DIR* d = opendir(dir_.c_str())) {
            std::vector<std::string> kept;
            while (dirent* e = readdir(d))
                if (std::string_view(e->d_name).find(".bad") != std::string_view::npos) kept.push_back(e->d_name);
            closedir(d);
            for (const std::string& k : kept) std::remove((dir_ + "/" + k).c_str());
        }
    }

    // The input as the saved game: the save file, or the web record.
    void store(ne::App& app, std::string_view input) {
        if (source_ == Source::WebRecord) {
            app.services().prefs->SetString(Save_game::save_key, std::string(input));
            return;
        }
        std::ofstream out(dir_ + "/Save.txt", std::ios::binary | std::ios::trunc);
        out.write(input.data(), static_cast<std::streamsize>(input.size()));
    }

    // The creation step with the start switch set to continue, then the first frame.
    void continue_from(ne::App& app, GameplayScreen& g, std::string_view input) {
        left_ = false;
        store(app, input);
        Start_scene_contoler::mon = 1;
        g.start.Awake();
        step(g);
    }

    // One frame; a switch to another screen ends the game here, as the screen
    // stays for the next input.
    bool step(GameplayScreen& g) {
        if (left_) return false;
        g.frame();
        if (!g.app().pending_switch().empty() || g.app().services().quit_requested) {
            g.app().request_switch("");
            left_ = true;
        }
        return !left_;
    }

    void play(GameplayScreen& g, const std::vector<ui::Widget*>& panels) {
        for (int m = 0; m < 3; ++m) {
            if (const auto* op = g.registry().find_op("Logic.NextMove")) op->none();
            if (!step(g)) return;
        }
        // Every panel, its hidden ancestors shown with it.
        for (ui::Widget* p : panels) {
            std::vector<ui::Widget*> opened;
            for (ui::Widget* a = p; a != nullptr; a = a->parent())
                if (!a->shown()) opened.push_back(a);
            for (auto it = opened.rbegin(); it != opened.rend(); ++it) (*it)->Show();
            if (!step(g)) return;
            for (ui::Widget* a : opened) a->Hide();
        }
        if (!step(g)) return;
        (void)ui::presentation_json(g.root());
    }

    static void collect_panels(ui::Widget& w, std::vector<ui::Widget*>& out) {
        if (w.kind() == ui::Kind::Panel) out.push_back(&w);
        for (auto& c : w.children()) collect_panels(*c, out);
    }

    // The game, its widgets and the order of its panels, by name.
    static std::string result(ne::Screen& g) {
        std::string stack;
        for (ui::Widget* p : ui::panel_stack(g.root())) stack += p->name() + ",";
        ui::Button* primary = ui::primary_action(g.root());
        return g.state_json() + "\n" + without_ids(ui::tree_json(g.root())) + "\n" + stack + "\n" +
               (primary ? primary->name() : std::string("-"));
    }

    Source source_;
    std::string dir_;
    ne::App app_;
    std::unique_ptr<GameplayReset> reset_;
    bool check_ = false;
    bool left_ = false;
};

}  // namespace fuzz
