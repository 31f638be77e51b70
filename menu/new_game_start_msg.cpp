#include "menu/new_game_start_msg.h"

#include "platform/app.h"
#include "platform/fs.h"
#include "platform/prefs.h"
#include "save/platform_setter.h"
#include "save/save_file.h"
#include "save/save_game.h"

void new_game_start_msg::Start() {
    mybutton = dynamic_cast<ui::Button*>(node);
    if (mybutton) mybutton->on_click.push_back([this] { Click(); });
    path = save_file_path(app->services().data_dir);
}

void new_game_start_msg::Click() {
    // A saved game is asked about before a new one replaces it: the file, or
    // in the web build also the record in the browser's store.
    bool saved = ne::file_exists(path);
    if (!saved && Platform_setter::platform == Platform_setter::Platforms::web)
        saved = app->services().prefs->GetString(Save_game::save_key).has_value();
    ui::Widget* w = saved ? saves_message : difficulty_table;
    if (w) w->Show();
}
