#include "screens/gameplay_reset.h"

#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>

#include "menu/start_scene_contoler.h"
#include "platform/ui.h"
#include "platform/ui_snapshot.h"
#include "lang/project_texts.h"
#include "lang/text_manager.h"
#include "platform/fs.h"
#include "screens/gameplay.h"
#include "screens/title.h"
#include "screens/widgets.h"

// Copies of everything on the game screen that play may change.
struct GameplayReset::Built {
    explicit Built(GameplayScreen& g)
        : logic(g.logic), start(g.start), pers(g.pers), date(g.date), load(g.load), graph(g.graph), sell(g.sell),
          bus(g.bus), bus_table(g.bus_table), bank(g.bank), news(g.news), closing_news(g.closing_news), save(g.save),
          lang(g.lang), help_txt(g.help_txt), rate(g.rate), rate_txt(g.rate_txt), pers_table(g.pers_table),
          audio(g.audio), music(g.music), sound(g.sound), life(g.life) {
        for (auto& t : g.trade_captions) trade_captions.push_back(*t);
        lang_labels = std::move(lang.labels);
        lang.labels.clear();
        lang_bound = std::move(lang.bound);
        lang.bound.clear();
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
        // The binder's labels mostly stay as built: kept, not copied again.
        auto labels = std::move(g.lang.labels);
        auto bound = std::move(g.lang.bound);
        g.lang = lang;
        if (labels == lang_labels) g.lang.labels = std::move(labels);
        else g.lang.labels = lang_labels;
        if (bound == lang_bound) g.lang.bound = std::move(bound);
        else g.lang.bound = lang_bound;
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
    Language_scene_contr lang;  // without its labels, kept apart
    Language_scene_contr::Label_map lang_labels;
    std::vector<std::vector<ui::Label*>> lang_bound;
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
struct GameplayReset::Widget_rec {
    ui::Widget* w = nullptr;
    // A label the binder fills in every game's first frame, whatever it then
    // says: its text is left for the binder to write, not put back first.
    bool bound = false;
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

// The members of a kept screen and its record, for one language.
struct GameplayReset::Spare {
    int language = 0;
    GameplayScreen* game = nullptr;
    uint64_t game_built = 0;
    std::unique_ptr<Built> built;
    std::unique_ptr<ne::Screen> kept;
    std::vector<Widget_rec> widgets;
    std::unordered_set<const ui::Widget*> recorded;
    std::vector<Watch> watches;
    std::vector<size_t> hidden;
    std::vector<ui::Widget*> panels;
};

// A title screen as built, what its construction read, and its objects.
struct GameplayReset::Title {
    struct Read {
        int language = 0;
        bool planshet = false, language_stored = false;
        float music = 0, sound = 0;
        int32_t start_money = 0, age_limit = 0;
        Platform_setter::Platforms platform{};
        std::string data_dir;
        bool operator==(const Read&) const = default;
    };
    static Read read(const ne::Services& sv) {
        return {language_index(*sv.prefs), sv.prefs->HasKey("planshet"), stored_language(*sv.prefs).has_value(),
                stored_volume(*sv.prefs, kMusicVolumeKey), stored_volume(*sv.prefs, kSoundVolumeKey),
                Start_scene_contoler::_start_money, Start_scene_contoler::_age_limit, Platform_setter::platform,
                sv.data_dir};
    }
    struct Objects {
        explicit Objects(TitleScreen& t)
            : start(t.start), lang(t.lang), new_game(t.new_game), music_slider(t.music_slider),
              sound_slider(t.sound_slider), audio(t.audio), scaler(t.scaler), banner(t.banner), music(t.music),
              buttons(t.buttons), past(t.past), ref_width(t.ref_width), ref_height(t.ref_height) {}
        void restore(TitleScreen& t) const {
            t.start = start;
            t.lang = lang;
            t.new_game = new_game;
            t.music_slider = music_slider;
            t.sound_slider = sound_slider;
            t.audio = audio;
            t.scaler = scaler;
            t.banner = banner;
            t.music = music;
            t.buttons = buttons;
            t.past = past;
            t.ref_width = ref_width;
            t.ref_height = ref_height;
        }
        Start_scene_contoler start;
        Start_scene_lang lang;
        new_game_start_msg new_game;
        OptionSliders music_slider, sound_slider;
        start_scene_audio audio;
        Res_scaler scaler;
        Game_banner banner;
        ne::AudioSource music, buttons;
        PastGames past;
        float ref_width, ref_height;
    };
    TitleScreen* screen = nullptr;
    uint64_t built = 0;
    std::unique_ptr<ne::Screen> kept;
    Read as_read;
    std::unique_ptr<Objects> objects;
    std::vector<Widget_rec> widgets;
    std::unordered_set<const ui::Widget*> recorded;
    std::vector<Watch> watches;
    std::vector<size_t> hidden;
    std::vector<ui::Widget*> panels;
};

// The title's widget record in place of the game screen's, or back.
void GameplayReset::swap_title() {
    std::swap(widgets_, title_->widgets);
    std::swap(recorded_, title_->recorded);
    std::swap(watches_, title_->watches);
    std::swap(hidden_, title_->hidden);
    std::swap(panels_, title_->panels);
}

GameplayReset::GameplayReset(ne::App& app, std::function<void()> more)
    : app_(app), more_(std::move(more)), platform_(Platform_setter::platform) {
    build();
    // Taken while it is still the screen recorded: no screen was built since.
    app_.keep_leaving = [this](std::unique_ptr<ne::Screen>& leaving) {
        const uint64_t n = app_.screens_built();
        if (!kept_ && game_ != nullptr && n == game_built_) kept_ = std::move(leaving);
        else if (spare_ && !spare_->kept && n == spare_->game_built) spare_->kept = std::move(leaving);
        else if (title_ && !title_->kept && n == title_->built) title_->kept = std::move(leaving);
    };
}

// The spare's screen and record in place of the first ones, or back.
void GameplayReset::swap_spare() {
    std::swap(game_, spare_->game);
    std::swap(game_built_, spare_->game_built);
    std::swap(built_, spare_->built);
    std::swap(kept_, spare_->kept);
    std::swap(widgets_, spare_->widgets);
    std::swap(panels_, spare_->panels);
    std::swap(recorded_, spare_->recorded);
    std::swap(watches_, spare_->watches);
    std::swap(hidden_, spare_->hidden);
}

GameplayReset::~GameplayReset() { app_.keep_leaving = nullptr; }

// A game screen with the objects at their construction values (neither a
// new game nor a continue), recorded as the state to put back.
void GameplayReset::build() {
    game_ = nullptr;
    built_.reset();
    widgets_.clear();
    recorded_.clear();
    watches_.clear();
    hidden_.clear();
    panels_.clear();
    reset_services();
    Start_scene_contoler::mon = 2;
    if (!app_.start("gameplay")) std::abort();
    game_ = dynamic_cast<GameplayScreen*>(app_.screen());
    if (game_ == nullptr) std::abort();
    game_built_ = app_.screens_built();
    built_ = std::make_unique<Built>(*game_);
    record_widgets(game_->root());
    mark_bound();
}

// The labels the binder writes in every first frame, as the record tells.
void GameplayReset::mark_bound() {
    std::unordered_map<const ui::Widget*, size_t> at;
    for (size_t i = 0; i < widgets_.size(); ++i) at.emplace(widgets_[i].w, i);
    for (const auto& labels : built_->lang_bound)
        for (const ui::Label* l : labels)
            if (auto it = at.find(l); it != at.end()) widgets_[it->second].bound = true;
}

void GameplayReset::record_widgets(ui::Widget& w) {
    Widget_rec r;
    r.w = &w;
    Watch watch{&w, w.edited(), w.kind(), w.kind() == ui::Kind::Label && static_cast<ui::Label&>(w).put_off()};
    watches_.push_back(watch);
    if (!w.shown()) hidden_.push_back(widgets_.size());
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
    recorded_.insert(&w);
    widgets_.push_back(std::move(r));
    for (auto& c : w.children()) record_widgets(*c);
}

// The widgets as the layout built them, without running their handlers.
void GameplayReset::restore_widgets() {
    for (size_t i = 0; i < watches_.size(); ++i) {
        Watch& watch = watches_[i];
        // What a put-off refresh owes a label is dropped, as a new screen's
        // owe nothing: the label holds what it last showed, as its stamp tells.
        if (watch.put_off) static_cast<ui::Label&>(*watch.w).drop_owed();
        // Most widgets were not changed since they were last put back; an
        // image's icon and a chart's categories are not all watched.
        if (watch.w->edited() == watch.edited && watch.kind != ui::Kind::Image && watch.kind != ui::Kind::Chart)
            continue;
        restore_widget(widgets_[i]);
        watch.edited = watch.w->edited();
    }
}

// A widget that may have changed: compared, and only what differs is set.
void GameplayReset::restore_widget(Widget_rec& r) {
    ui::Widget& w = *r.w;
    if (w.shown() != r.shown) {
        auto shown_handlers = std::move(w.on_shown);
        auto hidden_handlers = std::move(w.on_hidden);
        w.set_shown(r.shown);
        w.on_shown = std::move(shown_handlers);
        w.on_hidden = std::move(hidden_handlers);
    }
    if (w.title() != r.title) w.set_title(r.title);
    if (w.y_offset() != r.y_offset) w.set_y_offset(r.y_offset);
    switch (w.kind()) {
        case ui::Kind::Label: {
            auto& l = static_cast<ui::Label&>(w);
            if (!r.bound && l.text() != r.text) l.set_text(r.text);
            l.set_color(r.color);
            break;
        }
        case ui::Kind::Slider: {
            auto& s = static_cast<ui::Slider&>(w);
            if (s.min() == r.min && s.max() == r.max && s.value() == r.value) break;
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
            if (t.on() == r.on) break;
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

// The last game's rows go with their panels first. Counted, not compared by
// address: a screen built since may lie where the game screen lay, with none
// of the widgets recorded.
GameplayScreen& GameplayReset::put_back() {
    bool resumed = kept_ != nullptr;
    if (resumed) {
        // What the last game went on to goes; the screen it left is as it
        // was when it left, and is put back below as from any other game.
        // The spare's screen, when the last game ended on it, is kept again.
        const uint64_t n = app_.screens_built();
        const bool spare_current = spare_ && !spare_->kept && n == spare_->game_built;
        const bool title_current = title_ && !title_->kept && n == title_->built;
        std::unique_ptr<ne::Screen> was = app_.resume(std::move(kept_));
        if (spare_current) spare_->kept = std::move(was);
        else if (title_current) title_->kept = std::move(was);
        was.reset();
        game_built_ = app_.screens_built();
    }
    if (app_.screens_built() != game_built_) build();
    GameplayScreen& g = *game_;
    reset_screen(g);
    reset_services();
    // The dialogs' OK, as the screen's construction set it: a game screen
    // built since (in another language) set its own.
    if (resumed) layout::set_ok_caption(ne::project_text(app_.services().prefs.get(), "ne_ok"));
    (void)ui::take_changes();
    ui::forget_last_tree();
    g.rerun_first_frame_steps();
    return g;
}

void GameplayReset::reset_screen(GameplayScreen& g) {
    for (size_t i : hidden_)
        if (widgets_[i].w->shown()) widgets_[i].w->Hide();
    g.frame();
    app_.request_switch("");
    restore_widgets();
    built_->restore(g);
    g.save_at_start = false;
    for (auto& forget : g.on_reuse) forget();
}

namespace {

// What lies outside a screen that its frame may change: the services, the
// class-level start values, the files of the data directory.
struct Outside {
    ne::Random random;
    ne::GameOrigin origin;
    ne::MoveLog moves;
    ne::DayPar day_par;
    std::map<std::string, ne::Prefs::Value> prefs;
    bool quit_requested = false;
    std::string last_save_error;
    bool keep_damaged_save = false;
    int mon = 0;
    int32_t start_money = 0, age_limit = 0;
    Platform_setter::Platforms platform{};
    std::map<std::string, std::string> files;
};

std::map<std::string, std::string> files_in(const std::string& dir) {
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.is_regular_file(ec)) files[e.path().filename().string()] = ne::read_file(e.path().string()).value_or("");
    return files;
}

Outside outside(ne::Services& sv) {
    return {sv.random,         sv.origin, sv.moves, sv.day_par, sv.prefs->all(), sv.quit_requested,
            sv.last_save_error, sv.keep_damaged_save, Start_scene_contoler::mon, Start_scene_contoler::_start_money,
            Start_scene_contoler::_age_limit, Platform_setter::platform, files_in(sv.data_dir)};
}

void put_outside(ne::Services& sv, const Outside& o) {
    sv.random = o.random;
    sv.origin = o.origin;
    sv.moves = o.moves;
    sv.day_par = o.day_par;
    if (sv.prefs->all() != o.prefs) {
        std::vector<std::string> keys;
        for (auto& [k, v] : sv.prefs->all()) keys.push_back(k);
        for (auto& k : keys) sv.prefs->DeleteKey(k);
        for (auto& [k, v] : o.prefs) {
            if (const int* i = std::get_if<int>(&v)) sv.prefs->SetInt(k, *i);
            else if (const float* f = std::get_if<float>(&v)) sv.prefs->SetFloat(k, *f);
            else sv.prefs->SetString(k, std::get<std::string>(v));
        }
    }
    sv.quit_requested = o.quit_requested;
    sv.last_save_error = o.last_save_error;
    sv.keep_damaged_save = o.keep_damaged_save;
    Start_scene_contoler::mon = o.mon;
    Start_scene_contoler::_start_money = o.start_money;
    Start_scene_contoler::_age_limit = o.age_limit;
    Platform_setter::platform = o.platform;
    auto now = files_in(sv.data_dir);
    if (now == o.files) return;
    for (auto& [name, text] : now)
        if (o.files.count(name) == 0) ne::remove_file(sv.data_dir + "/" + name);
    for (auto& [name, text] : o.files) {
        auto it = now.find(name);
        if (it == now.end() || it->second != text) ne::write_file_atomic(sv.data_dir + "/" + name, text);
    }
}

}  // namespace

void GameplayReset::serve_the_title() {
    app_.register_screen("gameplay", [this](ne::App&) { return for_the_title(); });
    app_.register_screen("title", [this](ne::App&) { return title_for_the_game(); });
}

// A title screen for a game that goes to it: the kept one put back as built
// when its construction would read what it read (the language, the tablet
// layout, whether a language is stored, the volumes, the start values, the
// platform, the data directory), else a new one, recorded and kept from then
// on. Its first-frame steps run again; no frame is needed to put it back.
std::unique_ptr<ne::Screen> GameplayReset::title_for_the_game() {
    auto& sv = app_.services();
    const Title::Read now = Title::read(sv);
    if (title_ && title_->kept && title_->as_read == now) {
        TitleScreen& t = *title_->screen;
        swap_title();
        restore_widgets();
        size_t at = 0;
        const bool as_recorded = drop_rows(t.root(), at) && at == widgets_.size();
        swap_title();
        if (as_recorded) {
            title_->objects->restore(t);
            (void)ui::take_changes();
            ui::forget_last_tree();
            t.rerun_first_frame_steps();
            title_->built = app_.screens_built();
            return std::move(title_->kept);
        }
    }
    auto screen = make_title_screen(app_);
    auto* t = dynamic_cast<TitleScreen*>(screen.get());
    if (t == nullptr) return screen;
    title_ = std::make_unique<Title>();
    title_->screen = t;
    title_->built = app_.screens_built();
    title_->as_read = now;
    title_->objects = std::make_unique<Title::Objects>(*t);
    swap_title();
    record_widgets(t->root());
    swap_title();
    return screen;
}

// Called as the title's switch builds the game screen: the title is gone, and
// the screen counted. A construction reads the language (the catalogue, the
// layout's texts, the dialogs' OK), the tablet layout and the platform; the
// rest of what it does (the start switch, the first-frame steps) is done here
// as it does it. Putting the kept screen back runs a frame, whose changes
// outside the screen are undone.
std::unique_ptr<ne::Screen> GameplayReset::for_the_title() {
    auto& sv = app_.services();
    if (sv.prefs->HasKey("planshet") || Platform_setter::platform != platform_) return make_gameplay_screen(app_);
    const int language = language_index(*sv.prefs);
    if (language == 0) return kept_ ? serve(std::move(kept_)) : make_gameplay_screen(app_);
    if (spare_ && spare_->language == language && spare_->kept) {
        swap_spare();
        std::unique_ptr<ne::Screen> screen = serve(std::move(kept_));
        swap_spare();
        return screen;
    }
    // Built in that language as build() builds, then started as served.
    // The spare it replaces is dropped (its screen, when kept).
    spare_ = std::make_unique<Spare>();
    spare_->language = language;
    swap_spare();
    const int mon = Start_scene_contoler::mon;
    Start_scene_contoler::mon = 2;
    std::unique_ptr<ne::Screen> screen = make_gameplay_screen(app_);
    Start_scene_contoler::mon = mon;
    game_ = dynamic_cast<GameplayScreen*>(screen.get());
    if (game_ == nullptr) std::abort();
    game_built_ = app_.screens_built();
    built_ = std::make_unique<Built>(*game_);
    record_widgets(game_->root());
    mark_bound();
    game_->start_switch();
    game_->save_at_start = Start_scene_contoler::mon == 0;
    swap_spare();
    return screen;
}

// The rows the last game added under the layout's widgets (copies of
// templates, which a game's first frame makes again) go, as a new screen has
// none. False when the layout itself is not as recorded (a widget moved or
// gone), which a frame never undoes. `at` walks the record in tree order.
bool GameplayReset::drop_rows(ui::Widget& w, size_t& at) {
    if (at >= widgets_.size() || widgets_[at].w != &w) return false;
    ++at;
    for (size_t i = w.children().size(); i-- > 0;)
        if (recorded_.count(w.children()[i].get()) == 0) w.remove_child(w.children()[i].get());
    for (auto& c : w.children())
        if (!drop_rows(*c, at)) return false;
    return true;
}

// The kept screen put back, then started as its construction starts it; a
// new one when its layout was changed.
std::unique_ptr<ne::Screen> GameplayReset::serve(std::unique_ptr<ne::Screen> screen) {
    auto& sv = app_.services();
    GameplayScreen& g = *game_;
    const Outside before = outside(sv);
    const std::string pending = app_.pending_switch();
    reset_screen(g);
    // The binder's labels too, which put_back leaves to the first frame: a
    // screen the title is handed may be looked at before its first frame.
    for (Widget_rec& r : widgets_)
        if (r.bound) {
            auto& l = static_cast<ui::Label&>(*r.w);
            if (l.text() != r.text) l.set_text(r.text);
        }
    size_t at = 0;
    const bool as_recorded = drop_rows(g.root(), at) && at == widgets_.size();
    put_outside(sv, before);
    app_.request_switch(pending);
    if (!as_recorded) {
        screen.reset();  // put_back builds its screen again
        return make_gameplay_screen(app_);
    }
    layout::set_ok_caption(ne::project_text(sv.prefs.get(), "ne_ok"));
    (void)ui::take_changes();
    ui::forget_last_tree();
    g.start_switch();
    g.save_at_start = Start_scene_contoler::mon == 0;
    g.rerun_first_frame_steps();
    game_built_ = app_.screens_built();
    return screen;
}

// The random source, the preferences and the class-level start values as
// at the program's start.
void GameplayReset::reset_services() {
    auto& sv = app_.services();
    sv.random = ne::Random(1);
    std::vector<std::string> keys;
    for (auto& [k, v] : sv.prefs->all()) keys.push_back(k);
    for (auto& k : keys) sv.prefs->DeleteKey(k);
    sv.quit_requested = false;
    sv.last_save_error.clear();
    Platform_setter::platform = platform_;
    if (more_) more_();
}

void GameplayReset::new_game(int32_t start_money, int32_t age_limit, uint64_t seed, bool save_at_start) {
    GameplayScreen& g = *game_;
    auto& sv = app_.services();
    // What the title leaves behind it: its volume sliders store the volumes
    // they show, and its new-game control the terms of the game.
    for (const char* key : {kMusicVolumeKey, kSoundVolumeKey}) sv.prefs->SetFloat(key, stored_volume(*sv.prefs, key));
    sv.origin = {};
    Start_scene_contoler::mon = 0;
    Start_scene_contoler::_start_money = start_money;
    Start_scene_contoler::_age_limit = age_limit;
    if (Platform_setter::platform == Platform_setter::Platforms::web) sv.prefs->DeleteKey(Save_game::save_key);
    sv.random = ne::Random(seed);
    g.save_at_start = save_at_start;
    g.start_switch();
    app_.frame();
}
