// Reading the saved game back when a game is continued.
#include "save/load_game.h"

#include <exception>

#include "bank/banking.h"
#include "lang/project_texts.h"
#include "platform/app.h"
#include "platform/fs.h"
#include "platform/log.h"
#include "save/game_data.h"
#include "save/platform_setter.h"
#include "save/save_game.h"
#include "save/save_file.h"

namespace {

std::string joined(const std::vector<std::string>& parts) {
    std::string s;
    for (const auto& p : parts) s += (s.empty() ? "" : "; ") + p;
    return s;
}
}  // namespace

void Load_Game::Load() {
    if (Platform_setter::platform == Platform_setter::Platforms::android) Load_android();
    else Load_web();
}

void Load_Game::Load_android() {
    if (app == nullptr) return;
    const SaveRefs& r = *this;
    std::vector<std::string> problems;
    try {
        std::string err;
        auto text = ne::read_file(save_file_path(app->services().data_dir), &err);
        if (!text) {
            show_error(ne::project_text(app->services().prefs.get(), "ne_load_unreadable", err));
            return;
        }
        SaveFileRead res = read_save_file(*text, r);
        if (!res.complete) problems.push_back(res.error);
        problems.insert(problems.end(), res.notes.begin(), res.notes.end());
        // Also after a stopped read: what was read must not break the screen.
        auto fixed = bring_loaded_values_into_range(r);
        problems.insert(problems.end(), fixed.begin(), fixed.end());
        if (res.complete && bank != nullptr) bank->Change_Values();
    } catch (const std::exception& e) {
        problems.push_back(e.what());
    } catch (...) {
        problems.push_back("unknown error");
    }
    if (!problems.empty()) show_error(ne::project_text(app->services().prefs.get(), "ne_load_damaged", joined(problems)));
}

void Load_Game::Load_web() {
    if (app == nullptr) return;
    const SaveRefs& r = *this;
    std::vector<std::string> problems;
    try {
        std::string text = app->services().prefs->GetString(Save_game::save_key, "");
        std::string err;
        auto data = game_data_from_json(text, &err);
        if (!data) {
            // The web record shows no panel for a missing or unreadable text:
            // the screen keeps its defaults.
            ne::warn("the web save could not be read: " + err);
            return;
        }
        game_data_restore(std::move(*data), r);
        problems = bring_loaded_values_into_range(r);
        if (bank != nullptr) bank->Change_Values();
    } catch (const std::exception& e) {
        problems.push_back(e.what());
    } catch (...) {
        problems.push_back("unknown error");
    }
    if (!problems.empty()) show_error(ne::project_text(app->services().prefs.get(), "ne_load_damaged", joined(problems)));
}

void Load_Game::show_error(const std::string& message) noexcept {
    try {
        ne::warn(message);
        if (err_txt != nullptr) err_txt->set_text(message);
        if (error_tbl != nullptr) error_tbl->Show();
    } catch (...) {
    }
}
