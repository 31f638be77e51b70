// Saving at the end of every month: the save file on phones, the web record
// in the preference store on the web.
#include "save/save_game.h"

#include <exception>

#include "lang/project_texts.h"
#include "platform/app.h"
#include "platform/fs.h"
#include "platform/log.h"
#include "save/game_data.h"
#include "save/origin_record.h"
#include "save/platform_setter.h"
#include "save/save_file.h"

void Save_game::Save() {
    // A month that cannot be saved must not end the turn: the player is told
    // and plays on, and the previous save stays as it was.
    try {
        if (Platform_setter::platform == Platform_setter::Platforms::web) Save_web();
        else Save_andr();
    } catch (const std::exception& e) {
        report_failure(ne::Wording::as_is(e.what()));
    } catch (...) {
        report_failure(ne::Wording::of("ne_save_unknown"));
    }
    if (on_saved) on_saved();
}

void Save_game::Month_end() {
    if (save_every <= 0) return;
    if (++months_unsaved_ < save_every) return;
    months_unsaved_ = 0;
    Save();
}

void Save_game::Save_andr() {
    if (app == nullptr) return;
    const std::string path = save_file_path(app->services().data_dir);
    ne::Wording why;
    if (!keep_damaged(path, why)) {
        report_failure(why);
        return;
    }
    write_save_file_text(static_cast<const SaveRefs&>(*this), file_text_);
    // Written beside the old file and renamed over it, so a failure half-way
    // leaves the previous month's save whole.
    if (!ne::write_file_atomic(path, file_text_, nullptr, &why)) {
        report_failure(why);
        return;
    }
    app->services().last_save_error.clear();
    origin_record::write(app->services(), false);
    ne::debug_log("Saved");
}

void Save_game::Save_web() {
    if (app == nullptr) return;
    ne::Wording why;
    if (!keep_damaged_record(why)) {
        report_failure(why);
        return;
    }
    write_record_text(static_cast<const SaveRefs&>(*this), record_);
    ne::Prefs& prefs = *app->services().prefs;
    // The store takes the text and hands back last month's, whose room the
    // next month's text is written into.
    static const std::string key = save_key;
    if (!prefs.ExchangeString(key, record_)) {
        // The browser's storage names what went wrong (a full quota, storage
        // turned off) in its own words: those go to the log, the player reads
        // the game's.
        if (!prefs.last_error().empty()) ne::warn("the browser's storage refused the month: " + prefs.last_error());
        report_failure(ne::Wording::of("ne_store_failed"));
        return;
    }
    app->services().last_save_error.clear();
    origin_record::write(app->services(), true);
}

std::string Save_game::kept_record_key(const ne::Prefs& prefs) {
    return ne::kept_key(save_key, [&](const std::string& k) { return prefs.HasKey(k); });
}

bool Save_game::keep_damaged(const std::string& path, ne::Wording& why) {
    ne::Services& sv = app->services();
    if (!sv.keep_damaged_save) return true;
    std::string kept;
    if (!ne::keep_aside(path, kept, &why, "ne_keep_aside_failed")) return false;
    sv.keep_damaged_save = false;
    return true;
}

bool Save_game::keep_damaged_record(ne::Wording& why) {
    ne::Services& sv = app->services();
    if (!sv.keep_damaged_save) return true;
    if (auto old = sv.prefs->GetString(save_key)) {
        const std::string kept = kept_record_key(*sv.prefs);
        if (kept.empty() || !sv.prefs->SetString(kept, *old)) {
            why = ne::Wording::of("ne_keep_aside_failed", {{"file", kept}, {"reason", "ne_store_failed", true}});
            return false;
        }
    }
    sv.keep_damaged_save = false;
    return true;
}

void Save_game::Delete_Save() {
    if (app == nullptr) return;
    ne::remove_file(save_file_path(app->services().data_dir));  // a missing file is fine
}

void Save_game::report_failure(const ne::Wording& why) noexcept {
    try {
        const std::string english = ne::english(why);
        ne::warn("the month could not be saved: " + english);
        if (app != nullptr) app->services().last_save_error = english;
        const ne::Prefs* prefs = app ? app->services().prefs.get() : nullptr;
        if (save_failed_txt != nullptr)
            save_failed_txt->set_text(ne::project_text(prefs, "ne_save_failed", ne::project_text(prefs, why)));
        if (save_failed != nullptr) save_failed->Show();
    } catch (...) {
        // Out of memory while reporting: the turn still goes on.
    }
}
