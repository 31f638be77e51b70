#include "save/web_convert.h"

#include <cmath>
#include <exception>
#include <vector>

#include "platform/fs.h"
#include "platform/numfmt.h"
#include "platform/prefs.h"
#include "save/game_data.h"
#include "save/save_game.h"
#include "save/save_file.h"
#include "save/saved_objects.h"

namespace {

// Far beyond any real save (a few kilobytes), small enough to read at once.
constexpr size_t kLargest = 16u << 20;

std::string joined(const std::vector<std::string>& parts) {
    std::string s;
    for (const auto& p : parts) s += (s.empty() ? "" : "; ") + p;
    return s;
}

bool blank(std::string_view t) { return t.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// JSON has no infinity or NaN, so neither store can carry such a value to the
// other; no game reaches one.
void note_float(std::vector<std::string>& out, const char* name, float v) {
    if (!std::isfinite(v)) out.push_back(std::string(name) + " is not a finite number");
}
template <class T>
void note_float(std::vector<std::string>&, const char*, const T&) {}

std::vector<std::string> non_finite(const Game_data& d) {
    std::vector<std::string> out;
#define GD_NOTE(type, name, obj) note_float(out, #name, d.name);
    GAME_DATA_SCALARS(GD_NOTE)
#undef GD_NOTE
    return out;
}

}  // namespace

bool save_file_to_web_record(std::string_view file_text, std::string& record, std::string& error) {
    if (file_text.size() > kLargest) {
        error = "This file is far too large to be a saved game.";
        return false;
    }
    if (blank(file_text)) {
        error = "This file is empty: it holds no saved game.";
        return false;
    }
    try {
        Saved_objects o;
        SaveRefs r = o.refs();
        SaveFileRead res = read_save_file(file_text, r);
        std::vector<std::string> problems;
        if (!res.complete) problems.push_back(res.error);
        problems.insert(problems.end(), res.notes.begin(), res.notes.end());
        auto fixed = bring_loaded_values_into_range(r);
        problems.insert(problems.end(), fixed.begin(), fixed.end());
        // The reader takes a short or garbled file as zeros; a file brought in
        // from elsewhere must hold every line of a game, each a value.
        if (problems.empty()) {
            std::string_view body = file_text;
            if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
            std::vector<std::string> lines = ne::split_lines(std::string(body));
            size_t want = ne::split_lines(save_file_text(r)).size();
            if (lines.size() < want) {
                problems.push_back("it ends after " + std::to_string(lines.size()) + " of the " + std::to_string(want) +
                                   " lines of a saved game");
            } else {
                for (size_t i = 0; i < want; ++i)
                    if (!ne::parse_int(lines[i]) && !ne::parse_float(lines[i]) && !ne::parse_bool(lines[i])) {
                        problems.push_back("line " + std::to_string(i + 1) + " holds no value");
                        break;
                    }
            }
        }
        Game_data d = game_data_from(r);
        if (problems.empty()) problems = non_finite(d);
        if (!problems.empty()) {
            error = "This is not a usable saved game: " + joined(problems) + ".";
            return false;
        }
        record = game_data_to_json(d);
        return true;
    } catch (const std::exception& e) {
        error = std::string("This saved game could not be read: ") + e.what() + ".";
    } catch (...) {
        error = "This saved game could not be read.";
    }
    return false;
}

bool web_record_to_save_file(std::string_view record_text, std::string& file_text, std::string& error) {
    if (record_text.size() > kLargest) {
        error = "This record is far too large to be a saved game.";
        return false;
    }
    try {
        std::string why;
        auto data = game_data_from_json(record_text, &why);
        if (!data) {
            error = blank(record_text) ? "There is no saved game." : "This is not a saved game: " + why + ".";
            return false;
        }
        auto fixed = non_finite(*data);
        Saved_objects o;
        SaveRefs r = o.refs();
        game_data_restore(std::move(*data), r);
        auto range = bring_loaded_values_into_range(r);
        fixed.insert(fixed.end(), range.begin(), range.end());
        if (!fixed.empty()) {
            error = "This saved game is damaged: " + joined(fixed) + ".";
            return false;
        }
        file_text = save_file_text(r);
        return true;
    } catch (const std::exception& e) {
        error = std::string("This saved game could not be read: ") + e.what() + ".";
    } catch (...) {
        error = "This saved game could not be read.";
    }
    return false;
}

bool stored_record_to_save_file(const ne::Prefs& prefs, std::string& file_text, std::string& error) {
    auto record = prefs.GetString(Save_game::save_key);
    if (!record || blank(*record)) {
        error = "There is no saved game.";
        return false;
    }
    return web_record_to_save_file(*record, file_text, error);
}

bool save_file_into_stored_record(ne::Prefs& prefs, std::string_view file_text, std::string& error) {
    std::string record;
    if (!save_file_to_web_record(file_text, record, error)) return false;
    if (!prefs.SetString(Save_game::save_key, record)) {
        error = "The game could not be stored: " +
                (prefs.last_error().empty() ? std::string("the preference store could not be written") : prefs.last_error()) + ".";
        return false;
    }
    return true;
}

std::string stored_record(const ne::Prefs& prefs) { return prefs.GetString(Save_game::save_key, ""); }
