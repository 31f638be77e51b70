#pragma once
// Puts the title screen into the chosen language and offers the thirteen
// language controls. It keeps no catalogue: each text goes straight into the
// labels its key names (lang/title_keys.def).
#include <string>
#include <utility>
#include <vector>

#include "platform/ui.h"

namespace ne {
class Prefs;
}

class Start_scene_lang {
public:
    Start_scene_lang();

    ui::Toggle* planshet_toggle = nullptr;
    // Per thread: each game running on its own thread reads its own language.
    static thread_local std::string filename;
    std::vector<std::string> Lang;

    ui::Label* NewGame = nullptr;
    ui::Label* Continue = nullptr;
    ui::Label* Options = nullptr;
    ui::Label* Credits = nullptr;
    ui::Label* Quit = nullptr;
    ui::Label* Close_btn = nullptr;
    ui::Label* Rate_us = nullptr;
    ui::Label* difficulty_header = nullptr;
    ui::Label* easy_text = nullptr;
    ui::Label* norm_text = nullptr;
    ui::Label* hard_text = nullptr;
    ui::Label* sound_text = nullptr;
    ui::Label* music_text = nullptr;
    ui::Label* close_options_btn = nullptr;
    ui::Label* language = nullptr;
    ui::Label* start_text = nullptr;
    ui::Label* start_game_btn = nullptr;
    ui::Label* close_start_msg_btn = nullptr;
    ui::Label* prog_design = nullptr;
    ui::Label* auth_music = nullptr;
    ui::Label* auth_button = nullptr;
    ui::Label* auth_slider = nullptr;
    ui::Label* auth_icons = nullptr;
    ui::Label* auth_graphs = nullptr;
    ui::Label* auth_close = nullptr;
    ui::Label* msg_no_saves = nullptr;
    ui::Label* close_no_saves = nullptr;
    ui::Label* geo_translation = nullptr;
    ui::Label* special_thanks = nullptr;
    ui::Label* turk_transl = nullptr;
    ui::Label* my_new_game = nullptr;
    ui::Label* planshet_opt = nullptr;
    ui::Label* more_games = nullptr;

    ne::Prefs* prefs = nullptr;
    // The language chooser, closed once a language is chosen.
    ui::Widget* Select_lang = nullptr;

    void FirstFrame();
    void LoadText();
    // Reads one language file into the labels (the layout's own texts come from English).
    void Read(const std::string& resource);

    void English();
    void Russian();
    void Ukranian();
    void Deutsch();
    void Georgian();
    void Turkish();
    void Polish();
    void French();
    void Spanish();
    void Potugese();
    void Indonesian();
    void Italian();
    void Uzbek();

    // The key table: each title key with the labels it fills, by name.
    using LabelField = ui::Label* Start_scene_lang::*;
    struct Key {
        const char* key;
        std::vector<std::pair<const char*, LabelField>> labels;
    };
    static const std::vector<Key>& keys();

private:
    void choose(int index);
};
