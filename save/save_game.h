#pragma once
// Writes the game at the end of every month, to the save file or the web record.
#include <string>

#include "platform/ui.h"
#include "save/save_refs.h"

namespace ne {
class App;
}

class Save_game : public SaveRefs {
public:
    static constexpr const char* save_key = "Save_string";
    ne::App* app = nullptr;
    // Notice shown when a month could not be saved, and its text.
    ui::Widget* save_failed = nullptr;
    ui::Label* save_failed_txt = nullptr;

    void Save();
    void Save_andr();
    void Save_web();
    void Delete_Save();

private:
    // The notice, the warning and the services' last error; never throws.
    void report_failure(const std::string& why) noexcept;
};
