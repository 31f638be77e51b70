#pragma once
// The rating prompt for players who got rich.
#include <cstdint>

#include "platform/ui.h"

class Logic;
struct Store_links;
namespace ne {
class App;
}

class Rate_game_offer {
public:
    Logic* log = nullptr;
    bool rate_success = false;
    ui::Widget* rate_tbl = nullptr;
    int32_t rate_count = 0;
    ne::App* app = nullptr;
    // Where this game's store page is; nothing is opened without it.
    const Store_links* store = nullptr;

    void Update();
    void Rate_check();
    void Later();
    void Never();
    void Rate();
};
