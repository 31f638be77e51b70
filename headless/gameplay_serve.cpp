// The screens the title asks for, served from those the reset keeps: the
// game screen (and one in another language) and the title, each put back as
// built when its construction would read what it read.
#include <map>
#include <string>

#include "lang/project_texts.h"
#include "platform/fs.h"
#include "platform/ui_snapshot.h"
#include "headless/gameplay_reset_records.h"
#include "screens/widgets.h"

// The title's widget record in place of the game screen's, or back.
void GameplayReset::swap_title() {
    std::swap(rec_, title_->rec);
}

// The spare's screen and record in place of the first ones, or back.
void GameplayReset::swap_spare() {
    std::swap(game_, spare_->game);
    std::swap(game_built_, spare_->game_built);
    std::swap(built_, spare_->built);
    std::swap(kept_, spare_->kept);
    std::swap(rec_, spare_->rec);
}

namespace {

// What lies outside a screen that its frame may change: the services, the
// class-level start values, the files of the data directory.
struct Outside {
    ne::Random random;
    ne::GameOrigin origin;
    ne::MoveLog moves;
    ne::DayPar day_par;
    ne::LinkRace race;
    std::map<std::string, ne::Prefs::Value> prefs;
    bool quit_requested = false;
    std::string last_save_error;
    bool keep_damaged_save = false;
    bool keep_damaged_origin = false;
    bool save_not_a_game = false;
    int mon = 0;
    int32_t start_money = 0, age_limit = 0;
    Platform_setter::Platforms platform{};
    std::map<std::string, std::string> files;
};

std::map<std::string, std::string> files_in(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const std::string& name : ne::regular_files_in(dir)) files[name] = ne::read_file(dir + "/" + name).value_or("");
    return files;
}

Outside outside(ne::Services& sv) {
    return {sv.random,         sv.origin, sv.moves, sv.day_par, sv.race, sv.prefs->all(), sv.quit_requested,
            sv.last_save_error, sv.keep_damaged_save, sv.keep_damaged_origin, sv.save_not_a_game, Start_scene_contoler::mon, Start_scene_contoler::_start_money,
            Start_scene_contoler::_age_limit, Platform_setter::platform, files_in(sv.data_dir)};
}

void put_outside(ne::Services& sv, const Outside& o) {
    sv.random = o.random;
    sv.origin = o.origin;
    sv.moves = o.moves;
    sv.day_par = o.day_par;
    sv.race = o.race;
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
    sv.keep_damaged_origin = o.keep_damaged_origin;
    sv.save_not_a_game = o.save_not_a_game;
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
        const bool as_recorded = drop_rows(t.root(), at) && at == rec_.widgets.size();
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
    record_screen(screen.get());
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
    if (at >= rec_.widgets.size() || rec_.widgets[at].w != &w) return false;
    ++at;
    for (size_t i = w.children().size(); i-- > 0;)
        if (rec_.recorded.count(w.children()[i].get()) == 0) w.remove_child(w.children()[i].get());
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
    for (Widget_rec& r : rec_.widgets)
        if (r.bound) {
            auto& l = static_cast<ui::Label&>(*r.w);
            if (l.text() != r.text) l.set_text(r.text);
        }
    size_t at = 0;
    const bool as_recorded = drop_rows(g.root(), at) && at == rec_.widgets.size();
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
