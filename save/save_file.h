#pragma once
// The phone build's save file: one value per line, meaning by position only.
// 113 scalar lines, eleven 25-line price histories, 22 purchase-lot lists and
// the business's revenue history, each list a count line and its elements.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/player_texts.h"
#include "save/save_refs.h"

namespace ne {
class Prefs;
}

// More purchases of one asset than any game can make: a longer list in a
// saved game is damage, and is cut to this length with a note.
constexpr size_t kMaxLots = 100000;

// The save file's name, in the data folder and as the page's Export names it.
inline constexpr const char* kSaveFileName = "Save.txt";
// data_dir followed by "/" and the save file's name.
std::string save_file_path(const std::string& data_dir);

// The whole file text; every line, the last included, ends with "\n".
std::string save_file_text(const SaveRefs& r);
// The same text into `out`, whose room is reused (the month's save).
void write_save_file_text(const SaveRefs& r, std::string& out);

// Reads `text` into the objects line by line. A missing or unparsable scalar
// becomes 0 / false and a short file is not an error. A list count that is not
// a 32-bit integer stops the read: what was read so far stays, the rest keeps
// its values, and `error` says where. `notes` collects damage that was
// tolerated (negative or unbelievable counts). Both are in the language the
// preferences choose (English without them).
struct SaveFileRead {
    bool complete = true;
    std::string error;
    std::vector<std::string> notes;
};
SaveFileRead read_save_file(std::string_view text, const SaveRefs& r, const ne::Prefs* prefs = nullptr);

// A text that does not read as a save file at all, however the reader above
// would take it: one of its first lines is not a value, or it has fewer
// lines than the values every save begins with (a save the game writes has
// several times as many). The reason, naming `file`; none for a save file.
std::optional<ne::Wording> not_a_save_file(std::string_view text, const std::string& file);

// Loaded values that later index a table or pick a text are brought into the
// range the game can use; one message per value that was changed, in the
// language the preferences choose.
std::vector<std::string> bring_loaded_values_into_range(const SaveRefs& r, const ne::Prefs* prefs = nullptr);

// Problems found while reading, as one text for a message ("a; b; c").
std::string joined_problems(const std::vector<std::string>& parts);
