#pragma once
// The game screen for the fuzz targets. Building a game screen costs a few
// milliseconds under the sanitizers, so one is built per process and put back
// as built before each input: the objects from copies taken at construction,
// the widgets from a record of their properties, the random source, the
// preferences and the class-level start values from fixed ones. Each input then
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
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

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

// Split as the console splits a line, so that the frame limit sees what the console runs.
inline std::vector<std::string> console_words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// The line with "#N" made absolute, or empty when it asks for more frames than are left.
inline std::string console_line(const std::string& line, uint64_t base, long& frames_left) {
    auto w = console_words(line);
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
        build();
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
        put_back();
        Start_scene_contoler::mon = 0;
        game_->start.Awake();
        left_ = false;
        step(*game_);
        return app_;
    }

    // One input: continue from it, play, and (when asked) compare with a new screen.
    void run(std::string_view input) {
        if (!check_) {
            put_back();
            continue_from(app_, *game_, input);
            play(*game_, panels_);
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
        put_back();
        continue_from(app_, *game_, input);
        play(*game_, panels_);
        std::string reused = result(*game_);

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

    // Copies of everything on the game screen that play may change.
    struct Built {
        explicit Built(GameplayScreen& g)
            : logic(g.logic), start(g.start), pers(g.pers), date(g.date), load(g.load), graph(g.graph),
              sell(g.sell), bus(g.bus), bus_table(g.bus_table), bank(g.bank), news(g.news),
              closing_news(g.closing_news), save(g.save), lang(g.lang), help_txt(g.help_txt), rate(g.rate),
              rate_txt(g.rate_txt), pers_table(g.pers_table), audio(g.audio), music(g.music), sound(g.sound),
              life(g.life) {
            for (auto& t : g.trade_captions) trade_captions.push_back(*t);
        }
        void restore(GameplayScreen& g) const {
            g.logic = logic;
            g.start = start;
            g.pers = pers;
            g.date = date;
            g.load = load;
            g.graph = graph;
            g.sell = sell;
            g.bus = bus;
            g.bus_table = bus_table;
            g.bank = bank;
            g.news = news;
            g.closing_news = closing_news;
            g.save = save;
            g.lang = lang;
            g.help_txt = help_txt;
            g.rate = rate;
            g.rate_txt = rate_txt;
            g.pers_table = pers_table;
            g.audio = audio;
            g.music = music;
            g.sound = sound;
            g.life = life;
            for (size_t i = 0; i < trade_captions.size() && i < g.trade_captions.size(); ++i)
                *g.trade_captions[i] = trade_captions[i];
        }
        Logic logic;
        Start_scene_contoler start;
        Person pers;
        Date date;
        Load_Game load;
        GraphSet graph;
        SellButtons sell;
        Business bus;
        business_table_open bus_table;
        Banking bank;
        news_display news;
        Closing_news closing_news;
        Save_game save;
        Language_scene_contr lang;
        help help_txt;
        Rate_game_offer rate;
        Rate_offer_txt rate_txt;
        Person_table_control pers_table;
        gameplay_audio_control audio;
        ne::AudioSource music, sound;
        Life_record life;
        std::vector<Sell_btn_translate> trade_captions;
    };

    // What code may change on a widget of the layout.
    struct Widget_rec {
        ui::Widget* w = nullptr;
        bool shown = true;
        std::string title;
        float y_offset = 0;
        std::string text;
        ui::Color color = ui::Color::Black;
        float min = 0, max = 0, value = 0;
        bool on = false;
        std::vector<std::string> options;
        int choice = 0;
        ui::Icon icon = ui::Icon::None;
        std::map<std::string, std::vector<ui::ChartPoint>> chart;
    };

    // A game screen with the objects at their construction values (neither a
    // new game nor a continue), recorded as the state to put back.
    void build() {
        game_ = nullptr;
        built_.reset();
        widgets_.clear();
        panels_.clear();
        reset_services();
        Start_scene_contoler::mon = 2;
        if (!app_.start("gameplay")) std::abort();
        game_ = dynamic_cast<GameplayScreen*>(app_.screen());
        if (game_ == nullptr) std::abort();
        game_built_ = app_.screens_built();
        built_ = std::make_unique<Built>(*game_);
        record_widgets(game_->root());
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

    void record_widgets(ui::Widget& w) {
        Widget_rec r;
        r.w = &w;
        r.shown = w.shown();
        r.title = w.title();
        r.y_offset = w.y_offset();
        switch (w.kind()) {
            case ui::Kind::Label: {
                auto& l = static_cast<ui::Label&>(w);
                r.text = l.text();
                r.color = l.color();
                break;
            }
            case ui::Kind::Slider: {
                auto& s = static_cast<ui::Slider&>(w);
                r.min = s.min();
                r.max = s.max();
                r.value = s.value();
                break;
            }
            case ui::Kind::Toggle: r.on = static_cast<ui::Toggle&>(w).on(); break;
            case ui::Kind::Dropdown: {
                auto& d = static_cast<ui::Dropdown&>(w);
                r.options = d.options();
                r.choice = d.value();
                break;
            }
            case ui::Kind::FillBar: r.value = static_cast<ui::FillBar&>(w).fill(); break;
            case ui::Kind::Image: r.icon = static_cast<ui::Image&>(w).icon; break;
            case ui::Kind::Chart: r.chart = static_cast<ui::Chart&>(w).data(); break;
            default: break;
        }
        if (w.kind() == ui::Kind::Panel) panels_.push_back(&w);
        widgets_.push_back(std::move(r));
        for (auto& c : w.children()) record_widgets(*c);
    }

    // The widgets as the layout built them, without running their handlers.
    void restore_widgets() {
        for (Widget_rec& r : widgets_) {
            ui::Widget& w = *r.w;
            auto shown_handlers = std::move(w.on_shown);
            auto hidden_handlers = std::move(w.on_hidden);
            w.set_shown(r.shown);
            w.on_shown = std::move(shown_handlers);
            w.on_hidden = std::move(hidden_handlers);
            if (w.title() != r.title) w.set_title(r.title);
            if (w.y_offset() != r.y_offset) w.set_y_offset(r.y_offset);
            switch (w.kind()) {
                case ui::Kind::Label: {
                    auto& l = static_cast<ui::Label&>(w);
                    if (l.text() != r.text) l.set_text(r.text);
                    l.set_color(r.color);
                    break;
                }
                case ui::Kind::Slider: {
                    auto& s = static_cast<ui::Slider&>(w);
                    auto handlers = std::move(s.on_change);
                    // Widest first, so that neither limit clamps the other.
                    s.set_min(-3.0e38f);
                    s.set_max(3.0e38f);
                    s.set_value(r.value);
                    s.set_min(r.min);
                    s.set_max(r.max);
                    s.on_change = std::move(handlers);
                    break;
                }
                case ui::Kind::Toggle: {
                    auto& t = static_cast<ui::Toggle&>(w);
                    auto handlers = std::move(t.on_change);
                    t.set_on(r.on);
                    t.on_change = std::move(handlers);
                    break;
                }
                case ui::Kind::Dropdown: {
                    auto& d = static_cast<ui::Dropdown&>(w);
                    if (d.options() != r.options) d.set_options(r.options);
                    d.set_value_silent(r.choice);
                    break;
                }
                case ui::Kind::FillBar: static_cast<ui::FillBar&>(w).set_fill(r.value); break;
                case ui::Kind::Image: static_cast<ui::Image&>(w).icon = r.icon; break;
                case ui::Kind::Chart: {
                    auto& c = static_cast<ui::Chart&>(w);
                    if (c.data().empty() && r.chart.empty()) break;
                    c.StartBatch();
                    for (auto& [cat, pts] : c.data()) c.ClearCategory(cat);
                    for (auto& [cat, pts] : r.chart)
                        for (auto& p : pts) c.AddPointToCategory(cat, p.x, p.y, p.size);
                    c.EndBatch();
                    break;
                }
                default: break;
            }
        }
    }

    // The screen as built: the last input's rows go with their panels first.
    // When the last input left the game screen, a new one is built. Counted,
    // not compared by address: a screen built since may lie where the game
    // screen lay, with none of the widgets recorded.
    void put_back() {
        if (app_.screens_built() != game_built_) build();
        GameplayScreen& g = *game_;
        for (Widget_rec& r : widgets_)
            if (!r.shown && r.w->shown()) r.w->Hide();
        g.frame();
        app_.request_switch("");
        restore_widgets();
        built_->restore(g);
        reset_services();
        (void)ui::take_changes();
        g.rerun_first_frame_steps();
    }

    // The random source, the preferences and the class-level start values as
    // at the program's start.
    void reset_services() {
        remove_save();
        auto& sv = app_.services();
        sv.random = ne::Random(1);
        std::vector<std::string> keys;
        for (auto& [k, v] : sv.prefs->all()) keys.push_back(k);
        for (auto& k : keys) sv.prefs->DeleteKey(k);
        sv.quit_requested = false;
        sv.last_save_error.clear();
        Platform_setter::platform =
            source_ == Source::WebRecord ? Platform_setter::Platforms::web : Platform_setter::Platforms::android;
        Start_scene_contoler::_start_money = 30000;
        Start_scene_contoler::_age_limit = 65;
    }

    // No save file is left from the last input.
    void remove_save() {
        // The picture of the game and the past games too: each input is a game of its own.
        for (const char* f : {"/Save.txt", "/Save.txt.tmp", "/LifeHistory.json", "/PastGames.json"})
            std::remove((dir_ + f).c_str());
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
    GameplayScreen* game_ = nullptr;
    uint64_t game_built_ = 0;  // the app's count of screens built when game_ was
    std::unique_ptr<Built> built_;
    std::vector<Widget_rec> widgets_;
    std::vector<ui::Widget*> panels_;  // of the layout, in tree order
    bool check_ = false;
    bool left_ = false;
};

}  // namespace fuzz
