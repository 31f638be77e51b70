#pragma once
// Sits on the title screen's new-game button: warns about an existing save
// file before the difficulty panel starts a new game over it.
#include <string>

#include "platform/ui.h"

namespace ne {
class App;
}

class new_game_start_msg {
public:
    ui::Button* mybutton = nullptr;
    ui::Widget* saves_message = nullptr;
    ui::Widget* difficulty_table = nullptr;
    std::string path;

    ne::App* app = nullptr;
    ui::Widget* node = nullptr;  // the object this sits on

    void Start();  // first frame
    void Click();
};
