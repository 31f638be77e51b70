/*
 * Carries the player's start choice from the title screen to the game screen, and keeps the
 * volume, tablet-key and store-link settings. A difficulty or Continue sets the thread's static
 * values and requests the switch; the game screen's own copy then reads them in Awake and either
 * loads the save or starts a new game. Because the two screens hold separate objects, only the
 * statics, the services and the preferences survive the switch. Volumes are clamped both when read
 * and when stored.
 */
#include "menu/start_scene_contoler.h"

#include <cmath>

#include "core/logic.h"
#include "lang/text_manager.h"
#include "menu/game_link_open.h"
#include "platform/clock.h"
#include "platform/app.h"
#include "platform/fs.h"
#include "platform/prefs.h"
#include "save/load_game.h"
#include "save/save_file.h"
#include "save/life_history.h"
#include "save/save_game.h"
#include "save/platform_setter.h"

// 0 starts a new game and 1 loads the saved one; Awake acts on it only on the game screen's copy.
thread_local int32_t Start_scene_contoler::mon = 0;
thread_local int32_t Start_scene_contoler::_start_money = 0;
thread_local int32_t Start_scene_contoler::_age_limit = 0;

namespace {

float clamp_volume(float v) {
    // NaN compares false with everything, so without this test it would pass both range checks and
    // be returned.
    if (std::isnan(v)) return 1.0f;
    if (v < 0) return 0;
    if (v > 1) return 1;
    return v;
}

bool web() { return Platform_setter::platform == Platform_setter::Platforms::web; }

}  // namespace

float stored_volume(const ne::Prefs& prefs, const std::string& key) {
    auto v = prefs.GetFloat(key);
    return v ? clamp_volume(*v) : 1.0f;
}

std::optional<int> stored_language(const ne::Prefs& prefs) {
    auto v = prefs.GetInt("Language");
    if (!v || *v < 0 || *v >= static_cast<int>(Text_manager::Lang().size())) return std::nullopt;
    return v;
}

void Start_scene_contoler::Awake() {
    auto& sv = app->services();
    path = save_file_path(sv.data_dir);
    // A stored index that names no language counts as none: the player chooses again.
    if (!stored_language(*sv.prefs) && Select_lang) Select_lang->Show();
    // Copied from the statics before Load or Start_Game runs below, so this screen's copy already
    // holds the chosen difficulty's values.
    start_money = _start_money;
    age_limit = _age_limit;
    music_volume = stored_volume(*sv.prefs, kMusicVolumeKey);
    sound_volume = stored_volume(*sv.prefs, kSoundVolumeKey);
    if (on_logic_node) {
        if (mon == 1 && load) load->Load();
        if (mon == 0 && logic) {
            // A new game: a daily or seeded one records its moves from here.
            sv.moves.clear();
            // Recording is set, and the old moves cleared, before Start_Game, so the record covers
            // the new game from its beginning.
            sv.moves.recording = sv.origin.shared_market();
            sv.save_not_a_game = false;
            // Its id, for the picture and the record of its day (the lab keeps neither).
            sv.game_id = sv.keep_records || sv.origin.shared_market() ? new_game_id() : std::string();
            logic->Start_Game();
        }
    }
}

void Start_scene_contoler::FirstFrame() {
    // Only the title screen of the web build is changed; the game screen's copy and the native
    // builds leave here.
    if (on_logic_node || !web()) return;
    if (menu_cont) menu_cont->set_y_offset(menu_cont->y_offset() - 1.0f);
    if (game_banner) game_banner->Hide();
    if (more_games_btn) more_games_btn->Show();
    if (rate_game_btn) rate_game_btn->Hide();
    if (quit_btn) quit_btn->Hide();
    for (ui::Widget* w : {rus_lang_btn, ukr_lang_btn, geo_lang_btn})
        if (w) w->Hide();
    if (header) header->Show();
    // The more-games control shown above still needs its page.
    hide_unlinked_controls();
}

void Start_scene_contoler::Music_Change(float music) {
    // The clamped value is both used and stored: 1.4 is kept as 1.0, and NaN as 1.0 too.
    music_volume = clamp_volume(music);
    app->services().prefs->SetFloat(kMusicVolumeKey, music_volume);
}

void Start_scene_contoler::Sound_Change(float sound) {
    sound_volume = clamp_volume(sound);
    app->services().prefs->SetFloat(kSoundVolumeKey, sound_volume);
}

void Start_scene_contoler::NewGame(ne::Difficulty d) {
    // The flag set by Daily is used up by one start, so the next difficulty chosen gives an
    // ordinary game again. The day is taken in UTC, so it does not depend on the player's time
    // zone.
    if (daily_choice) {
        ne::GameOrigin o;
        o.kind = ne::GameKind::daily;
        o.day = ne::utc_today();
        o.difficulty = d;
        daily_choice = false;
        start_game_of(*app, o);
        return;
    }
    // Resets the origin of an earlier daily or linked game; otherwise Awake would treat this
    // ordinary game as a shared-market one and record its moves.
    app->services().origin = {};
    mon = 0;
    _start_money = ne::difficulty_start_money(d);
    _age_limit = ne::difficulty_age_limit(d);
    app->request_switch("gameplay");
    // The switch happens after this returns, so the old web save is gone first.
    if (web()) app->services().prefs->DeleteKey(Save_game::save_key);
}

void Start_scene_contoler::Daily() { daily_choice = true; }
void Start_scene_contoler::Easy_Start() { NewGame(ne::Difficulty::easy); }
void Start_scene_contoler::Normal() { NewGame(ne::Difficulty::normal); }
void Start_scene_contoler::Hard() { NewGame(ne::Difficulty::hard); }

void Start_scene_contoler::Continue() {
    // Anything under the save's name is offered: if it is not a readable
    // save, the game screen's error panel says what is wrong with it.
    bool saved = web() ? app->services().prefs->GetString(Save_game::save_key).has_value() : ne::path_exists(path);
    if (!saved) {
        if (no_saves) no_saves->Show();
        return;
    }
    // Set only once a save was found, so a refused Continue leaves the start switch as it was.
    mon = 1;
    app->request_switch("gameplay");
}

void Start_scene_contoler::Quit() { app->Quit(); }
void Start_scene_contoler::Goto_Menu() { app->request_switch("title"); }

void Start_scene_contoler::RateUs() { open_page(store_links().this_game()); }
void Start_scene_contoler::Dev_page() { open_page(store_links().dev_page); }
void Start_scene_contoler::Other_game() { open_page(store_links().other_game); }
void Start_scene_contoler::More_games() { open_page(store_links().dev_page); }

void Start_scene_contoler::Set_planshet(bool setter) {
    // Res_scaler tests only whether the key is present, so switching off has to delete it; storing
    // another word would still count as on.
    if (setter) app->services().prefs->SetString("planshet", "OK");
    else app->services().prefs->DeleteKey("planshet");
}

const Store_links& Start_scene_contoler::store_links() {
    // Loaded once and kept, so later changes to the data directory are not seen by this object.
    // The returned reference lives as long as the object does.
    if (!store_) store_ = load_store_links(app->services().data_dir);
    return *store_;
}

void Start_scene_contoler::open_page(const std::string& url) {
    if (!url.empty()) app->services().links->open(url);
}

void Start_scene_contoler::hide_unlinked_controls() {
    const Store_links& s = store_links();
    struct Control {
        ui::Widget* w;
        const std::string& url;
    };
    // Control holds its address by reference, so this string needs a name that lasts until the
    // loop is done.
    std::string own = s.this_game();
    const Control controls[] = {
        {rate_game_btn, own}, {more_games_btn, s.dev_page}, {dev_page_btn, s.dev_page},
        {other_game_btn, s.other_game}, {game_banner, s.second_game},
    };
    // Controls are only hidden here, never shown, so this must run after any step that shows one,
    // as in FirstFrame. Widgets that are null on a screen are skipped.
    for (const Control& c : controls)
        if (c.w && c.url.empty()) c.w->Hide();
}
