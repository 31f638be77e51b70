#pragma once
// Writes the game at the end of every month, to the save file or the web record.
#include <functional>
#include <string>

#include "platform/fs.h"
#include "platform/player_texts.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "save/save_refs.h"

namespace ne {
class App;
}

class Save_game : public SaveRefs {
public:
    static constexpr const char* save_key = "Save_string";
    // Where a saved game that could not be loaded is kept before it would be
    // replaced: beside the file, or under a second key of the store; the
    // first of ".bad", ".bad-2", ... that is free, so none kept earlier goes.
    static constexpr const char* kept_key = "Save_string.bad";
    static std::string kept_path(const std::string& save_path) { return ne::kept_name(save_path); }
    static std::string kept_record_key(const ne::Prefs& prefs);
    ne::App* app = nullptr;
    // Notice shown when a month could not be saved, and its text.
    ui::Widget* save_failed = nullptr;
    ui::Label* save_failed_txt = nullptr;
    // Called after each month that was saved, for what is kept beside the save.
    std::function<void()> on_saved;

    // Months between the saves at the ends of months: 1 (the game) saves
    // every month, N every Nth month, 0 none (the balance lab, which keeps
    // its saves in memory and never reads them back, saves once at the end).
    int save_every = 1;

    // The month's end: a save when the cadence asks for one.
    void Month_end();
    void Save();
    void Save_andr();
    void Save_web();
    void Delete_Save();

private:
    int months_unsaved_ = 0;
    // The month's texts, their room kept from month to month.
    std::string record_;     // the web record (after a save, the store's previous one)
    std::string file_text_;  // the save file
    // Keeps a save that failed to load before the first save replaces it;
    // false (with the reason) when that could not be done.
    bool keep_damaged(const std::string& path, ne::Wording& why);
    bool keep_damaged_record(ne::Wording& why);
    // The notice in the player's language, the warning and the services' last
    // error in English; never throws.
    void report_failure(const ne::Wording& why) noexcept;
};
