// Puts a reused game screen back as it was built, for the next game.
#include "headless/gameplay_reset.h"

#include <string>
#include <unordered_map>

#include "lang/project_texts.h"
#include "lang/start_scene_lang.h"
#include "platform/ui_snapshot.h"
#include "headless/gameplay_reset_records.h"
#include "screens/widgets.h"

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

GameplayReset::~GameplayReset() { app_.keep_leaving = nullptr; }

// A game screen with the objects at their construction values (neither a
// new game nor a continue), recorded as the state to put back.
void GameplayReset::build() {
    game_ = nullptr;
    built_.reset();
    rec_ = Record{};
    reset_services();
    Start_scene_contoler::mon = 2;
    if (!app_.start("gameplay")) std::abort();
    record_screen(app_.screen());
}

// The game screen just built, as the state to put back.
void GameplayReset::record_screen(ne::Screen* screen) {
    game_ = dynamic_cast<GameplayScreen*>(screen);
    if (game_ == nullptr) std::abort();
    game_built_ = app_.screens_built();
    built_ = std::make_unique<Built>(*game_);
    record_widgets(game_->root());
    mark_bound();
}

// The labels the binder writes in every first frame, as the record tells.
void GameplayReset::mark_bound() {
    std::unordered_map<const ui::Widget*, size_t> at;
    for (size_t i = 0; i < rec_.widgets.size(); ++i) at.emplace(rec_.widgets[i].w, i);
    for (const auto& labels : built_->lang_bound)
        for (const ui::Label* l : labels)
            if (auto it = at.find(l); it != at.end()) rec_.widgets[it->second].bound = true;
}

void GameplayReset::record_widgets(ui::Widget& w) {
    Widget_rec r;
    r.w = &w;
    Watch watch{&w, w.edited(), w.kind() == ui::Kind::Label && static_cast<ui::Label&>(w).put_off()};
    rec_.watches.push_back(watch);
    if (!w.shown()) rec_.hidden.push_back(rec_.widgets.size());
    r.shown = w.shown();
    r.title = w.title();
    r.access_name = w.access_name();
    r.y_offset = w.y_offset();
    r.role = w.role();
    r.width = w.width();
    r.height = w.height();
    r.same_line = w.same_line();
    r.enter_key = w.enter_key();
    r.announce = w.announce();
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
        case ui::Kind::Image: r.icon = static_cast<ui::Image&>(w).icon(); break;
        case ui::Kind::Chart: {
            auto& c = static_cast<ui::Chart&>(w);
            r.chart = c.data();
            r.marks = c.marks();
            r.mark_names = c.mark_names();
            r.years_from = c.years_from();
            break;
        }
        default: break;
    }
    if (w.kind() == ui::Kind::Panel) rec_.panels.push_back(&w);
    rec_.recorded.insert(&w);
    rec_.widgets.push_back(std::move(r));
    for (auto& c : w.children()) record_widgets(*c);
}

// The widgets as the layout built them, without running their handlers.
void GameplayReset::restore_widgets() {
    for (size_t i = 0; i < rec_.watches.size(); ++i) {
        Watch& watch = rec_.watches[i];
        // What a put-off refresh owes a label is dropped, as a new screen's
        // owe nothing: the label holds what it last showed, as its stamp tells.
        if (watch.put_off) static_cast<ui::Label&>(*watch.w).drop_owed();
        // Most widgets were not changed since they were last put back.
        if (watch.w->edited() == watch.edited) continue;
        restore_widget(rec_.widgets[i]);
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
    if (w.access_name() != r.access_name) w.set_access_name(r.access_name);
    if (w.y_offset() != r.y_offset) w.set_y_offset(r.y_offset);
    w.set_role(r.role);
    w.set_width(r.width);
    w.set_height(r.height);
    w.set_same_line(r.same_line);
    w.set_enter_key(r.enter_key);
    w.set_announce(r.announce);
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
        case ui::Kind::Image: static_cast<ui::Image&>(w).set_icon(r.icon); break;
        case ui::Kind::Chart: {
            auto& c = static_cast<ui::Chart&>(w);
            c.set_mark_names(r.mark_names);
            c.set_years_from(r.years_from);
            // Its marks too: a game whose chart is never drawn again (a save
            // that is no saved game) would show the last game's months.
            if (c.data().empty() && r.chart.empty() && c.marks() == r.marks) break;
            c.StartBatch();
            for (auto& [cat, pts] : c.data()) c.ClearCategory(cat);
            for (auto& [cat, pts] : r.chart)
                for (auto& p : pts) c.AddPointToCategory(cat, p.x, p.y, p.size);
            c.set_marks(r.marks);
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
    for (size_t i : rec_.hidden)
        if (rec_.widgets[i].w->shown()) rec_.widgets[i].w->Hide();
    g.frame();
    app_.request_switch("");
    restore_widgets();
    built_->restore(g);
    g.save_at_start = false;
    for (auto& forget : g.on_reuse) forget();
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
    // The title's language file: no title has been shown.
    Start_scene_lang::filename.clear();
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
