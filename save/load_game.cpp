// Reading the saved game back when a game is continued.
#include "save/load_game.h"

#include <exception>
#include <new>

#include "bank/banking.h"
#include "core/date.h"
#include "core/logic.h"
#include "lang/project_texts.h"
#include "platform/app.h"
#include "platform/fs.h"
#include "platform/log.h"
#include "platform/safe_math.h"
#include "save/game_data.h"
#include "save/life_history.h"
#include "save/origin_record.h"
#include "save/platform_setter.h"
#include "save/save_game.h"
#include "save/save_file.h"

namespace {


// What the panel says of an error no check foresaw; the details go to the log.
template <class Read>
void guarded(std::vector<std::string>& problems, const ne::Prefs* prefs, Read read) {
    try {
        read();
    } catch (const std::bad_alloc&) {
        problems.push_back(ne::project_text(prefs, "ne_load_out_of_memory"));
    } catch (const std::exception& e) {
        ne::warn(std::string("loading the saved game: ") + e.what());
        problems.push_back(ne::project_text(prefs, "ne_load_unknown"));
    } catch (...) {
        problems.push_back(ne::project_text(prefs, "ne_load_unknown"));
    }
}

}  // namespace

void Load_Game::Load() {
    const bool web = Platform_setter::platform != Platform_setter::Platforms::android;
    std::string origin_why;
    if (app != nullptr) {
        try {
            origin_record::read(app->services(), web, origin_why);
        } catch (...) {
            app->services().origin = {};
            origin_why = "ne_origin_damaged";
        }
    }
    if (web) Load_web();
    else Load_android();
    if (app == nullptr) return;
    ne::Services& sv = app->services();
    if (origin_why.empty() && sv.origin.shared_market()) {
        try {
            origin_why = origin_belongs();
        } catch (...) {
            origin_why = "ne_origin_other_game";
        }
        if (!origin_why.empty()) {
            ne::warn("the record of the saved game's day is another game's: it goes on as an ordinary game");
            sv.origin = {};
            sv.moves.clear();
        }
    }
    if (!origin_why.empty()) {
        // The game itself is whole: it goes on, as an ordinary game.
        std::string msg = ne::project_text(sv.prefs.get(), origin_why.c_str());
        if (sv.keep_damaged_origin) {
            // Built apart, not in a conditional of two temporaries, which GCC's
            // optimiser takes for a string that may be destroyed unmade.
            const ne::Wording where = web ? ne::Wording::of("ne_kept_as_key", {{"key", origin_record::kept_place(sv, web)}})
                                          : ne::Wording::of("ne_kept_as_file", {{"file", origin_record::kept_place(sv, web)}});
            msg += " " + ne::project_text(sv.prefs.get(), where);
        }
        if (error_tbl != nullptr && error_tbl->shown() && err_txt != nullptr) err_txt->set_text(err_txt->text() + " " + msg);
        else show_error(msg);
    }
    // The continued game's moves go on from where the record left them; the
    // return to the title is one of them, so a replay rebuilds the screen too.
    sv.moves.recording = sv.origin.shared_market();
    sv.moves.note({ne::CommandKind::resume});
    if (on_loaded) on_loaded();
}

std::string Load_Game::origin_belongs() const {
    ne::Services& sv = app->services();
    if (log == nullptr || date == nullptr) return "ne_origin_other_game";
    std::optional<ne::Difficulty> difficulty;
    for (ne::Difficulty d : {ne::Difficulty::easy, ne::Difficulty::normal, ne::Difficulty::hard})
        if (ne::difficulty_age_limit(d) == log->limit_age) difficulty = d;
    // Without the pictures kept beside saves (the balance lab) only the difficulty can be told.
    if (!sv.keep_records) return difficulty == sv.origin.difficulty ? std::string() : "ne_origin_other_difficulty";
    const int32_t month = ne::sat_i32((static_cast<int64_t>(date->year) - 2018) * 12 + date->mon);
    std::optional<LifeHistory> own = own_life_history(sv, month, log->gold);
    return origin_record::mismatch(sv.origin, sv.game_id, difficulty, own ? &*own : nullptr);
}

void Load_Game::Load_android() {
    if (app == nullptr) return;
    const SaveRefs& r = *this;
    const ne::Prefs* prefs = app->services().prefs.get();
    const std::string path = save_file_path(app->services().data_dir);
    std::vector<std::string> problems;
    bool unreadable = false;
    app->services().save_not_a_game = false;
    guarded(problems, prefs, [&] {
        ne::FileRead file = ne::read_regular_file(path, ne::kSaveFileLimit);
        if (!file.text) {
            unreadable = true;
            problems.push_back(ne::project_text(prefs, file.why));
            return;
        }
        // Something else under the save's name (a note, a web record, a
        // cut-off file) is read as the reader reads anything, but it is said,
        // kept aside and never recorded as a game that was played.
        if (auto w = not_a_save_file(*file.text, path)) {
            unreadable = true;
            app->services().save_not_a_game = true;
            problems.push_back(ne::project_text(prefs, *w));
        }
        SaveFileRead res = read_save_file(*file.text, r, prefs);
        if (!res.complete) problems.push_back(res.error);
        problems.insert(problems.end(), res.notes.begin(), res.notes.end());
        // Also after a stopped read: what was read must not break the screen.
        auto fixed = bring_loaded_values_into_range(r, prefs);
        problems.insert(problems.end(), fixed.begin(), fixed.end());
        if (res.complete && bank != nullptr) bank->Change_Values();
    });
    if (problems.empty()) return;
    std::string message = ne::project_text(prefs, unreadable ? "ne_load_unreadable" : "ne_load_damaged", joined_problems(problems));
    // Whatever is there is the player's game: the next month must not replace it.
    if (ne::path_exists(path)) {
        app->services().keep_damaged_save = true;
        message += " " + ne::project_text(prefs, ne::Wording::of("ne_kept_as_file", {{"file", Save_game::kept_path(path)}}));
    }
    if (app->services().save_not_a_game) message += " " + ne::project_text(prefs, "ne_not_recorded");
    show_error(message);
}

void Load_Game::Load_web() {
    if (app == nullptr) return;
    const SaveRefs& r = *this;
    const ne::Prefs* prefs = app->services().prefs.get();
    std::vector<std::string> problems;
    app->services().save_not_a_game = false;
    guarded(problems, prefs, [&] {
        std::string text = app->services().prefs->GetString(Save_game::save_key, "");
        // No record at all shows no panel: the screen keeps its defaults.
        if (text.find_first_not_of(" \t\r\n") == std::string::npos) return;
        std::string err;
        auto data = game_data_from_json(text, &err, &problems, prefs);
        if (!data) {
            problems.push_back(ne::project_text(prefs, ne::Wording::of("ne_record_unreadable", {{"reason", err}})));
            app->services().save_not_a_game = true;
            return;
        }
        game_data_restore(std::move(*data), r);
        auto fixed = bring_loaded_values_into_range(r, prefs);
        problems.insert(problems.end(), fixed.begin(), fixed.end());
        if (bank != nullptr) bank->Change_Values();
    });
    if (problems.empty()) return;
    app->services().keep_damaged_save = true;
    std::string message = ne::project_text(prefs, "ne_load_damaged", joined_problems(problems)) + " " +
                          ne::project_text(prefs, ne::Wording::of("ne_kept_as_key", {{"key", Save_game::kept_record_key(*app->services().prefs)}}));
    if (app->services().save_not_a_game) message += " " + ne::project_text(prefs, "ne_not_recorded");
    show_error(message);
}

void Load_Game::show_error(const std::string& message) noexcept {
    try {
        ne::warn(message);
        if (err_txt != nullptr) err_txt->set_text(message);
        if (error_tbl != nullptr) error_tbl->Show();
    } catch (...) {
    }
}
