#pragma once
// The title screen: the menu, its panels and the objects that run them.
#include <functional>
#include <memory>
#include <vector>

#include "lang/start_scene_lang.h"
#include "menu/audio_controls.h"
#include "menu/new_game_start_msg.h"
#include "menu/start_scene_contoler.h"
#include "menu/store_links.h"
#include "platform/app.h"
#include "platform/audio.h"
#include "platform/screen.h"
#include "save/past_games.h"

class TitleScreen : public ne::Screen {
public:
    explicit TitleScreen(ne::App& app);

    Start_scene_contoler start;
    Start_scene_lang lang;
    new_game_start_msg new_game;
    OptionSliders music_slider;
    OptionSliders sound_slider;
    start_scene_audio audio;
    Res_scaler scaler;
    Game_banner banner;
    ne::AudioSource music;
    ne::AudioSource buttons;

    // Panels that belong to no object's fields.
    ui::Widget* options_panel = nullptr;
    ui::Widget* credits_panel = nullptr;
    ui::Widget* licences_panel = nullptr;  // the native programs' (none in the web build)
    ui::Widget* difficulty_panel = nullptr;
    ui::Widget* saves_message = nullptr;
    // Refresh the texts beside the difficulty controls.
    std::vector<std::function<void()>> difficulty_terms;
    // Past games: the list, one game's result, the notice of an unreadable list.
    ui::Widget* past_games_btn = nullptr;
    ui::Widget* past_games_panel = nullptr;
    ui::Widget* past_result = nullptr;
    ui::Widget* past_notice = nullptr;
    PastGames past;  // as read when the list was last shown
    void show_past_result(const std::string& id);

private:
    void build();
    void register_console();
    void build_past_games(ui::Widget& root, ui::Widget& menu);
    void build_licences(ui::Widget& root, ui::Widget& menu);
    std::string difficulty_name(const std::string& d);
    void daily_played_notice(ui::Label& notice);
};

std::unique_ptr<ne::Screen> make_title_screen(ne::App& app);
