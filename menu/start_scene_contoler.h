#pragma once
// The settings controller. One copy lives on each screen; the class-level
// values carry the start switch and the difficulty to the game screen.
#include <cstdint>
#include <optional>
#include <string>

#include "core/difficulty.h"
#include "menu/store_links.h"
#include "platform/audio.h"
#include "platform/ui.h"

namespace ne {
class App;
class Prefs;
}
class Logic;
class Load_Game;

class Start_scene_contoler {
public:
    // One set per thread: several games may run side by side, each on its own
    // thread, and each carries its own start switch to its game screen.
    static thread_local int32_t mon;
    static thread_local int32_t _start_money;
    static thread_local int32_t _age_limit;

    int32_t start_money = 0;
    int32_t age_limit = 0;
    float music_volume = 1.0f;
    float sound_volume = 1.0f;
    ui::Widget* no_saves = nullptr;
    ui::Widget* Select_lang = nullptr;
    ui::Widget* menu_cont = nullptr;
    ui::Widget* game_banner = nullptr;
    ui::Widget* more_games_btn = nullptr;
    ui::Widget* rate_game_btn = nullptr;
    ui::Widget* quit_btn = nullptr;
    ui::Widget* rus_lang_btn = nullptr;
    ui::Widget* ukr_lang_btn = nullptr;
    ui::Widget* geo_lang_btn = nullptr;
    ui::Widget* header = nullptr;
    // The title screen's developer-page and other-game controls.
    ui::Widget* dev_page_btn = nullptr;
    ui::Widget* other_game_btn = nullptr;

    ne::App* app = nullptr;
    // Set on the game screen's copy, which sits on the node named "Logic".
    bool on_logic_node = false;
    Logic* logic = nullptr;
    Load_Game* load = nullptr;

    // Creation steps (both screens); on the game screen also the start switch.
    void Awake();
    void FirstFrame();  // the web build's title-screen changes

    void Music_Change(float music);
    void Sound_Change(float sound);
    // The title's "Today's market": the difficulty chosen next starts the
    // day's shared market instead of an ordinary game.
    bool daily_choice = false;
    void Daily();
    void Easy_Start();
    void Normal();
    void Hard();
    void Continue();
    void Quit();
    void Goto_Menu();
    void RateUs();
    void Dev_page();
    void Other_game();
    void More_games();
    void Set_planshet(bool setter);

    const std::string& save_path() const { return path; }
    // Read from the data directory on first use.
    const Store_links& store_links();
    // Hands a store page to the platform; an empty address opens nothing.
    void open_page(const std::string& url);
    // Hides the store-link controls whose page has no address.
    void hide_unlinked_controls();

private:
    void NewGame(ne::Difficulty d);
    std::string path;
    std::optional<Store_links> store_;
};

// A stored volume (kMusicVolumeKey, kSoundVolumeKey) brought into 0..1; absent, of another type or NaN gives 1.0.
float stored_volume(const ne::Prefs& prefs, const std::string& key);
// The stored language index when it is one of the thirteen, else nothing.
std::optional<int> stored_language(const ne::Prefs& prefs);
