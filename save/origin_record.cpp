/*
 * Stores the day or seed, the difficulty and the moves of a saved game as one short text, under a
 * preferences key on the web and in a small file elsewhere, and reads it back when the game is
 * continued. read() fills the origin, moves and game id in the services, and write() builds the
 * next text from those same fields, so a continued game must be read before its first write. A
 * text that cannot be read sets keep_damaged_origin, and the next write() moves it aside before it
 * stores or removes anything. mismatch() changes nothing: it compares what was read with the
 * save's difficulty and life history.
 */
#include "save/origin_record.h"

#include <string_view>

#include "platform/app.h"
#include "platform/fs.h"
#include "play/game_link.h"
#include "platform/log.h"
#include "platform/player_texts.h"
#include "save/life_history.h"

namespace origin_record {

namespace {
// An id as the record carries it: no "&" or "=" that would end it.
bool usable_id(const std::string& id) {
    // An empty id fails too, so a text starting "id=&" counts as damaged in read(), while text()
    // simply leaves such an id out.
    return !id.empty() && id.size() <= 64 &&
           id.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_-") == std::string::npos;
}
}  // namespace

std::string file_path(const std::string& data_dir) { return data_dir + "/Game_origin.txt"; }

namespace {
// A note that could not be read is kept aside before the first save would
// remove or replace it; false (warned) when it could not be.
bool keep_damaged(ne::Services& sv, bool web, const std::string& path) {
    // The flag is cleared only once the old text is kept, so a failed attempt is tried again at
    // the next write().
    if (!sv.keep_damaged_origin) return true;
    if (web) {
        if (auto old = sv.prefs->GetString(kKey)) {
            // The copy is stored under its new key before the old key is deleted; if no key is
            // free or the store refuses, the old text stays where it was.
            const std::string kept = ne::kept_key(kKey, [&](const std::string& k) { return sv.prefs->HasKey(k); });
            if (kept.empty() || !sv.prefs->SetString(kept, *old)) {
                ne::warn("the damaged note of the game's day could not be kept aside; it is left as it is");
                return false;
            }
            sv.prefs->DeleteKey(kKey);
        }
    } else {
        std::string kept;
        ne::Wording why;
        if (!ne::keep_aside(path, kept, &why)) {
            ne::warn("the damaged note of the game's day is left as it is: " + ne::english(why));
            return false;
        }
    }
    sv.keep_damaged_origin = false;
    return true;
}
}  // namespace

// Where a damaged note would be kept, as the player is told it.
std::string kept_place(const ne::Services& sv, bool web) {
    // Only works out the name for the message; keep_damaged() does the moving at the next write().
    if (web) return ne::kept_key(kKey, [&](const std::string& k) { return sv.prefs->HasKey(k); });
    return ne::kept_name(file_path(sv.data_dir));
}

void write(ne::Services& sv, bool web) {
    const std::string path = file_path(sv.data_dir);
    // Must come first: both branches below would destroy the damaged text. When it cannot be kept,
    // this game's own record goes unwritten.
    if (!keep_damaged(sv, web, path)) return;
    // A record left over from an earlier daily or seeded game would otherwise be read beside this
    // ordinary save at the next continue.
    if (!sv.origin.shared_market()) {
        if (web) {
            if (sv.prefs->HasKey(kKey)) sv.prefs->DeleteKey(kKey);
        } else if (ne::path_exists(path)) {
            ne::remove_file(path);
        }
        return;
    }
    // Moves an earlier release wrote in a form no longer read stay unknown:
    // the record says so as it did (version 1, its moves left out).
    std::string text = origin_record::text(sv.game_id, sv.moves.complete ? ne::link_text(sv.origin, sv.moves.commands)
                                                                        : ne::link_text(sv.origin) + "&v=1&m=");
    if (web) {
        if (sv.prefs->GetString(kKey) == text) return;
        if (!sv.prefs->SetString(kKey, text)) ne::warn("the day of the saved game could not be stored");
        return;
    }
    std::string err;
    if (!ne::write_file_atomic(path, text, &err)) ne::warn("the day of the saved game could not be stored: " + err);
}

void read(ne::Services& sv, bool web, std::string& why_key) {
    // Everything is reset before the first return, so each early exit leaves an ordinary game with
    // no moves or id of the game loaded before.
    why_key.clear();
    sv.origin = {};
    sv.moves.clear();
    sv.keep_damaged_origin = false;
    sv.game_id.clear();
    std::optional<std::string> text;
    if (web) {
        text = sv.prefs->GetString(kKey);
    } else {
        const std::string path = file_path(sv.data_dir);
        // Tells a missing file, which is an ordinary game and no error, from one that is there but
        // cannot be read.
        if (!ne::path_exists(path)) return;
        ne::FileRead f = ne::read_regular_file(path, ne::kRecordLimit);
        text = f.text;
        if (!text) {
            why_key = "ne_origin_damaged";
            sv.keep_damaged_origin = true;
            return;
        }
    }
    if (!text) return;
    // "id=ID&" first; a record written before records named their game has none.
    std::string id;
    std::string_view rest = *text;
    if (rest.substr(0, 3) == "id=") {
        // "id=ab12&v=1" has its "&" at 7, so the id is the 4 characters from 3, "ab12", and "v=1"
        // is left for read_record(). With no "&" the rest is empty.
        const size_t amp = rest.find('&');
        id = std::string(rest.substr(3, amp == std::string_view::npos ? std::string_view::npos : amp - 3));
        rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
        if (!usable_id(id)) {
            ne::warn("the record of the saved game's day names no game it belongs to");
            why_key = "ne_origin_damaged";
            sv.keep_damaged_origin = true;
            return;
        }
    }
    std::string link_why;
    auto link = ne::read_record(std::string(rest), link_why);
    if (!link) {
        ne::warn("the record of the saved game's day could not be read (" + link_why + ")");
        why_key = "ne_origin_damaged";
        sv.keep_damaged_origin = true;
        return;
    }
    // The services are filled only after the whole text was accepted, so a damaged record leaves
    // no half-read origin. Skipped moves clear `complete`, which makes write() store an empty move
    // list again.
    sv.origin = link->origin;
    sv.moves.commands = std::move(link->commands);
    sv.moves.complete = !link->moves_skipped;
    sv.game_id = std::move(id);
}

std::string text(const std::string& game_id, const std::string& link) {
    return usable_id(game_id) ? "id=" + game_id + "&" + link : link;
}

std::string mismatch(const ne::GameOrigin& origin, const std::string& record_id,
                     std::optional<ne::Difficulty> save_difficulty, const LifeHistory* own) {
    // The checks go from cheap to exact. An ordinary origin fits any save; a recorded id, when
    // there is one, decides alone, and the day or seed is compared only for a record without an
    // id.
    if (!origin.shared_market()) return {};
    if (save_difficulty != origin.difficulty) return "ne_origin_other_difficulty";
    if (own == nullptr) return "ne_origin_other_game";
    if (!record_id.empty()) return own->id == record_id ? std::string() : "ne_origin_other_game";
    const bool same = origin.is_daily() ? own->day == origin.day && own->seed.empty()
                                        : own->seed == origin.seed && own->day.empty();
    return same ? std::string() : "ne_origin_other_game";
}

}  // namespace origin_record
