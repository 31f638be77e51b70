/*
 * Moves a saved game and its companion parts to numbered names, as files in the data folder or as
 * keys in the preference store, whichever the platform setting selects. One number is searched for
 * that is free for all the parts, then each part is moved under it, the save first. The save
 * decides the outcome; trouble with a later part is only logged. replaced_place runs the same
 * search without moving anything.
 */
#include "save/replaced_game.h"

#include "platform/app.h"
#include "platform/fs.h"
#include "platform/log.h"
#include "save/life_history.h"
#include "save/origin_record.h"
#include "save/platform_setter.h"
#include "save/save_file.h"
#include "save/save_game.h"

namespace {

bool on_web() { return Platform_setter::platform == Platform_setter::Platforms::web; }

// What makes up a saved game: the save first, then what is kept beside it.
struct Part {
    const char* file;
    const char* key;
};
// The order matters: entry 0 names the place reported to callers, and keep_replaced_game lets only
// the first part it moves stop the replacement.
const Part kParts[] = {{"Save.txt", Save_game::save_key},
                       {"Game_origin.txt", origin_record::kKey},
                       {"LifeHistory.json", "Life_history"}};

std::string numbered(const std::string& name, int n) {
    return name + ".replaced" + (n == 1 ? std::string() : "-" + std::to_string(n));
}

// The first number none of whose names is taken, so a kept game's parts stay together.
template <class Taken>
int free_number(Taken taken) {
    // One taken name rules the number out for every part: if only LifeHistory.json.replaced is
    // left over, the save goes to Save.txt.replaced-2.
    for (int n = 1;; ++n) {
        bool free = true;
        for (const Part& p : kParts)
            if (taken(numbered(on_web() ? p.key : p.file, n))) free = false;
        if (free || n == 1000000) return n;
    }
}

int free_number(const ne::Services& sv) {
    if (on_web()) return free_number([&](const std::string& key) { return sv.prefs->HasKey(key); });
    return free_number([&](const std::string& file) { return ne::path_exists(sv.data_dir + "/" + file); });
}

}  // namespace

bool saved_game_present(const ne::Services& sv) {
    if (on_web()) {
        // A record of nothing but white space counts as no game, whereas a save file counts by
        // existing, whatever it holds.
        auto record = sv.prefs->GetString(Save_game::save_key);
        return record && record->find_first_not_of(" \t\r\n") != std::string::npos;
    }
    return ne::path_exists(save_file_path(sv.data_dir));
}

std::string replaced_place(const ne::Services& sv) {
    // Nothing is reserved here, so the answer holds only until one of these names is taken.
    const int n = free_number(sv);
    return on_web() ? numbered(kParts[0].key, n) : sv.data_dir + "/" + numbered(kParts[0].file, n);
}

// Searches the store's keys whatever the platform setting is, where free_number would follow that
// setting.
std::string free_replaced_key(const ne::Prefs& prefs) {
    for (int n = 1;; ++n) {
        bool free = true;
        for (const Part& p : kParts)
            if (prefs.HasKey(numbered(p.key, n))) free = false;
        if (free || n == 1000000) return numbered(kParts[0].key, n);
    }
}

bool keep_replaced_game(ne::Services& sv, std::string& place, ne::Wording& why) {
    place.clear();
    // With no game to keep, the result is true and `place` stays empty.
    if (!saved_game_present(sv)) return true;
    // Chosen once, before anything moves: a new search after the save had moved would find this
    // number taken and give the other parts a different one.
    const int n = free_number(sv);
    bool first = true;
    for (const Part& p : kParts) {
        std::string to;
        std::string reason;
        bool reason_is_key = false;
        if (on_web()) {
            to = numbered(p.key, n);
            auto text = sv.prefs->GetString(p.key);
            if (!text) continue;
            // The copy is stored before the original is deleted, so a refused write leaves the
            // part under its own key.
            if (sv.prefs->SetString(to, *text)) {
                sv.prefs->DeleteKey(p.key);
            } else {
                // The browser's own words (a quota's name) go to the log, the player reads the game's.
                if (!sv.prefs->last_error().empty()) ne::warn("the browser's storage refused " + to + ": " + sv.prefs->last_error());
                // This is the key of a text, while rename_file gives plain words; the flag tells
                // the message which of the two it holds.
                reason = "ne_store_failed";
                reason_is_key = true;
            }
        } else {
            const std::string from = sv.data_dir + "/" + p.file;
            to = sv.data_dir + "/" + numbered(p.file, n);
            if (!ne::path_exists(from)) continue;
            ne::rename_file(from, to, &reason);
        }
        // On both platforms a non-empty `reason` is what marks a failed move. The save comes first
        // and is known to exist, so a failure here returns before any other part is touched. Once
        // `place` is set the result stays true, even if a later part could not be moved.
        if (first) {
            // Without its save nothing else is moved, and the game is not replaced.
            if (!reason.empty()) {
                why = ne::Wording::of("ne_replaced_keep_failed", {{"file", to}, {"reason", reason, reason_is_key}});
                return false;
            }
            place = to;
            first = false;
        } else if (!reason.empty()) {
            ne::warn("the replaced game's " + std::string(p.file) + " could not be kept as " + to + ": " + reason);
        }
    }
    return true;
}
