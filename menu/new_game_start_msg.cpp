#include "menu/new_game_start_msg.h"

#include "platform/app.h"
#include "platform/fs.h"
#include "save/save_file.h"

void new_game_start_msg::Start() {
    mybutton = dynamic_cast<ui::Button*>(node);
    if (mybutton) mybutton->on_click.push_back([this] { Click(); });
    path = save_file_path(app->services().data_dir);
}

void new_game_start_msg::Click() {
    // Only the file counts, so the web build always goes straight to the difficulties.
    ui::Widget* w = ne::file_exists(path) ? saves_message : difficulty_table;
    if (w) w->Show();
}
