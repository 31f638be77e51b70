#pragma once
// The store pages the menus link to. The addresses are settings of the game,
// read from settings.json in the data directory; every one may be empty, and a
// control whose page has no address is not shown.
#include <string>

struct Store_links {
    std::string app_page;     // the store's address of an application page; the id is appended
    std::string app_id;       // this game's identifier in that store
    std::string dev_page;     // the maker's developer page
    std::string other_game;   // the first other game of the maker
    std::string second_game;  // the second other game, shown on the banner

    // This game's own page, or empty when either half is missing.
    std::string this_game() const { return app_page.empty() || app_id.empty() ? std::string() : app_page + app_id; }
};

// A missing file gives empty addresses; a damaged one also gives a warning.
Store_links load_store_links(const std::string& data_dir);

class Start_scene_contoler;

// The banner for another game of the maker on the title screen.
class Game_banner {
public:
    Start_scene_contoler* start = nullptr;
    void Download();
};
