#include "save/origin_record.h"

#include "platform/app.h"
#include "platform/fs.h"
#include "play/game_link.h"
#include "platform/log.h"

namespace origin_record {

std::string file_path(const std::string& data_dir) { return data_dir + "/Game_origin.txt"; }

void write(ne::Services& sv, bool web) {
    const std::string path = file_path(sv.data_dir);
    if (!sv.origin.shared_market()) {
        if (web) {
            if (sv.prefs->HasKey(kKey)) sv.prefs->DeleteKey(kKey);
        } else if (ne::path_exists(path)) {
            ne::remove_file(path);
        }
        return;
    }
    std::string text = ne::link_text(sv.origin, sv.moves.moves);
    if (web) {
        if (sv.prefs->GetString(kKey) == text) return;
        if (!sv.prefs->SetString(kKey, text)) ne::warn("the day of the saved game could not be stored");
        return;
    }
    std::string err;
    if (!ne::write_file_atomic(path, text, &err)) ne::warn("the day of the saved game could not be stored: " + err);
}

void read(ne::Services& sv, bool web, std::string& why_key) {
    why_key.clear();
    sv.origin = {};
    sv.moves.clear();
    std::optional<std::string> text;
    if (web) {
        text = sv.prefs->GetString(kKey);
    } else {
        const std::string path = file_path(sv.data_dir);
        if (!ne::path_exists(path)) return;
        ne::FileRead f = ne::read_regular_file(path, ne::kRecordLimit);
        text = f.text;
        if (!text) {
            why_key = "ne_origin_damaged";
            return;
        }
    }
    if (!text) return;
    std::string link_why;
    auto link = ne::parse_link(*text, link_why, ne::kRecordLimit);
    if (!link) {
        ne::warn("the record of the saved game's day could not be read (" + link_why + ")");
        why_key = "ne_origin_damaged";
        return;
    }
    sv.origin = link->origin;
    sv.moves.moves = std::move(link->moves);
}

}  // namespace origin_record
