#pragma once
// Reads the saved game back into the live objects when a game is continued.
#include <functional>
#include <string>

#include "platform/ui.h"
#include "save/save_refs.h"

namespace ne {
class App;
}

class Load_Game : public SaveRefs {
public:
    ui::Widget* error_tbl = nullptr;
    ui::Label* err_txt = nullptr;
    ne::App* app = nullptr;
    // Called when a load is done, for what is kept beside the save.
    std::function<void()> on_loaded;

    void Load();
    void Load_android();
    void Load_web();

private:
    // After the save was read: empty when the record of the game's day belongs
    // to it, else the project-text key of why not.
    std::string origin_belongs() const;
    // The error panel with its message, also warned on standard error.
    void show_error(const std::string& message) noexcept;
};
