// The panels of saving and loading, and the web record text of a game.
#include "lang/project_texts.h"
#include "save/game_data.h"
#include "screens/gameplay.h"
#include "screens/widgets.h"

void build_save_panels(GameplayScreen& s) {
    // A saved game that could not be read as it was.
    layout::Message err = layout::message(*s.messages, "error_tbl", "err_txt");
    err.panel->set_title(ne::project_text(s.app().services().prefs.get(), "ne_load_title"));
    s.load.error_tbl = err.panel;
    s.load.err_txt = err.text;

    // A month that could not be saved; the game goes on.
    layout::Message failed = layout::message(*s.messages, "save_failed", "save_failed_txt");
    failed.panel->set_title(ne::project_text(s.app().services().prefs.get(), "ne_save_failed_title"));
    s.save.save_failed = failed.panel;
    s.save.save_failed_txt = failed.text;
}

std::string gameplay_state_json(GameplayScreen& s) {
    std::string text;
    write_record_text(s.save_refs(), text);
    return text;
}
