#include "save/web_convert.h"

#include "save/origin_record.h"
#include "save/replaced_game.h"

#include <cmath>
#include <exception>
#include <vector>

#include "lang/project_texts.h"
#include "platform/fs.h"
#include "platform/log.h"
#include "platform/numfmt.h"
#include "platform/prefs.h"
#include "save/game_data.h"
#include "save/record_complete.h"
#include "save/save_game.h"
#include "save/save_file.h"
#include "save/saved_objects.h"

namespace {

// Far beyond any real save (a few kilobytes), small enough to read at once.
constexpr size_t kLargest = 16u << 20;


// A message of the converter in the chosen language (English without one).
std::string said(const ne::Prefs* lang, std::string key, std::vector<ne::Wording::Mark> marks = {}) {
    return ne::project_text(lang, ne::Wording::of(std::move(key), std::move(marks)));
}

// What stopped a conversion that threw; the words never throw in turn (the
// English text stands in).
std::string unreadable(const ne::Prefs* lang, const char* what) noexcept {
    try {
        return what != nullptr ? said(lang, "ne_convert_unreadable", {{"reason", what}})
                               : said(lang, "ne_convert_unreadable_plain");
    } catch (...) {
    }
    try {
        return std::string(ne::english_text("ne_convert_unreadable_plain"));
    } catch (...) {
    }
    return {};
}

// Runs one conversion; whatever it throws becomes its message, never the caller's.
template <class F>
bool converting(const ne::Prefs* lang, std::string& error, F&& body) {
    try {
        return body();
    } catch (const std::exception& e) {
        error = unreadable(lang, e.what());
    } catch (...) {
        error = unreadable(lang, nullptr);
    }
    return false;
}

bool blank(std::string_view t) { return t.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// JSON has no infinity or NaN, so neither store can carry such a value to the
// other; no game reaches one. The field is named as the record names it.
void note_float(std::vector<std::string>& out, const ne::Prefs* lang, const char* name, float v) {
    if (!std::isfinite(v)) out.push_back(said(lang, "ne_convert_not_finite", {{"name", name}}));
}
std::vector<std::string> non_finite(const Game_data& d, const ne::Prefs* lang) {
    std::vector<std::string> out;
    for (size_t row : kRecordRows)
        if (kSavedFields[row].type == SavedType::F32)
            note_float(out, lang, kSavedFields[row].name, *static_cast<const float*>(record_value(d, row)));
    return out;
}

// "{count} values ... : a, b, c, ..." with the first few names.
std::string missing_keys_text(const ne::Prefs* lang, const std::vector<std::string>& missing) {
    constexpr size_t kNamed = 6;
    std::string names;
    for (size_t i = 0; i < missing.size() && i < kNamed; ++i) names += (i ? ", " : "") + missing[i];
    if (missing.size() > kNamed) names += ", …";
    return said(lang, "ne_record_missing", {{"count", std::to_string(missing.size())}, {"names", names}});
}

}  // namespace

bool save_file_to_web_record(std::string_view file_text, std::string& record, std::string& error,
                             const ne::Prefs* lang) {
    if (file_text.size() > kLargest) {
        error = said(lang, "ne_convert_file_too_large");
        return false;
    }
    if (blank(file_text)) {
        error = said(lang, "ne_convert_file_empty");
        return false;
    }
    return converting(lang, error, [&] {
        Saved_objects o;
        SaveRefs r = o.refs();
        SaveFileRead res = read_save_file(file_text, r, lang);
        std::vector<std::string> problems;
        if (!res.complete) problems.push_back(res.error);
        problems.insert(problems.end(), res.notes.begin(), res.notes.end());
        auto fixed = bring_loaded_values_into_range(r, lang);
        problems.insert(problems.end(), fixed.begin(), fixed.end());
        // The reader takes a short or garbled file as zeros; a file brought in
        // from elsewhere must hold every line of a game, each a value.
        if (problems.empty()) {
            std::string_view body = file_text;
            if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
            std::vector<std::string> lines = ne::split_lines(std::string(body));
            size_t want = ne::split_lines(save_file_text(r)).size();
            if (lines.size() < want) {
                problems.push_back(said(lang, "ne_convert_file_cut_short",
                                        {{"lines", std::to_string(lines.size())}, {"want", std::to_string(want)}}));
            } else {
                for (size_t i = 0; i < want; ++i)
                    if (!ne::parse_int(lines[i]) && !ne::parse_float(lines[i]) && !ne::parse_bool(lines[i])) {
                        problems.push_back(said(lang, "ne_convert_line_no_value", {{"line", std::to_string(i + 1)}}));
                        break;
                    }
            }
        }
        Game_data d = game_data_from(r);
        if (problems.empty()) problems = non_finite(d, lang);
        if (!problems.empty()) {
            error = said(lang, "ne_convert_file_unusable", {{"problems", joined_problems(problems)}});
            return false;
        }
        record = game_data_to_json(d);
        return true;
    });
}

bool web_record_to_save_file(std::string_view record_text, std::string& file_text, std::string& error,
                             const ne::Prefs* lang) {
    if (record_text.size() > kLargest) {
        error = said(lang, "ne_convert_record_too_large");
        return false;
    }
    return converting(lang, error, [&] {
        std::string why;
        auto data = game_data_from_json(record_text, &why, nullptr, lang);
        if (!data) {
            error = blank(record_text) ? said(lang, "ne_convert_no_game")
                                        : said(lang, "ne_convert_not_a_game", {{"reason", why}});
            return false;
        }
        auto fixed = non_finite(*data, lang);
        Saved_objects o;
        SaveRefs r = o.refs();
        game_data_restore(std::move(*data), r);
        auto range = bring_loaded_values_into_range(r, lang);
        fixed.insert(fixed.end(), range.begin(), range.end());
        if (!fixed.empty()) {
            error = said(lang, "ne_convert_record_damaged", {{"problems", joined_problems(fixed)}});
            return false;
        }
        // A record from elsewhere must hold every value: a missing one would come in as a zero.
        auto missing = record_missing_keys(record_text);
        if (!missing.empty()) {
            error = said(lang, "ne_convert_not_a_game", {{"reason", missing_keys_text(lang, missing)}});
            return false;
        }
        file_text = save_file_text(r);
        return true;
    });
}

bool stored_record_to_save_file(const ne::Prefs& prefs, std::string& file_text, std::string& error) {
    auto record = prefs.GetString(Save_game::save_key);
    if (!record || blank(*record)) {
        error = said(&prefs, "ne_convert_no_game");
        return false;
    }
    return web_record_to_save_file(*record, file_text, error, &prefs);
}

bool save_file_into_stored_record(ne::Prefs& prefs, std::string_view file_text, std::string& error) {
    std::string record;
    if (!save_file_to_web_record(file_text, record, error, &prefs)) return false;
    std::string replaced = stored_record(prefs);
    // Under a key no later replacement takes.
    bool kept = blank(replaced) || prefs.SetString(free_replaced_key(prefs), replaced);
    if (!kept || !prefs.SetString(Save_game::save_key, record)) {
        // The browser's own words (a quota's name) go to the log, not to the player.
        if (!prefs.last_error().empty()) ne::warn("the import could not be stored: " + prefs.last_error());
        error = said(&prefs, "ne_convert_not_stored",
                     {prefs.last_error().empty() ? ne::Wording::Mark{"reason", "ne_convert_store_unwritable", true}
                                                 : ne::Wording::Mark{"reason", "ne_store_failed", true}});
        return false;
    }
    // An imported game is an ordinary one: the day of the game it replaces
    // no longer belongs to the save.
    prefs.DeleteKey(origin_record::kKey);
    return true;
}

std::string stored_record(const ne::Prefs& prefs) { return prefs.GetString(Save_game::save_key, ""); }
