#pragma once
// Carrying a game between the builds: the phone build's save file and the web
// build's record hold the same game, except the business's revenue history,
// which the record cannot hold (a record made from a file drops it, a file
// made from a record has none).
#include <string>
#include <string_view>

namespace ne {
class Prefs;
}

// Both read through the game's own readers and refuse anything those readers
// would have to repair or could read only in part; `error` says what is wrong,
// in the player's words and in the language `lang` chooses (English without
// it). Nothing is half-converted.
bool save_file_to_web_record(std::string_view file_text, std::string& record, std::string& error,
                             const ne::Prefs* lang = nullptr);
bool web_record_to_save_file(std::string_view record_text, std::string& file_text, std::string& error,
                             const ne::Prefs* lang = nullptr);

// The same for the web build's stored record ("Save_string"): the page's
// Export and Import, in the language of `prefs`. An import that fails stores
// nothing; one that replaces a stored game first keeps that record under the
// first free key of kReplacedRecordKey, "Save_string.replaced-2", ... (see
// save/replaced_game.h), and refuses when it cannot.
inline constexpr const char* kReplacedRecordKey = "Save_string.replaced";
bool stored_record_to_save_file(const ne::Prefs& prefs, std::string& file_text, std::string& error);
bool save_file_into_stored_record(ne::Prefs& prefs, std::string_view file_text, std::string& error);
// The stored record's text, "" when there is none.
std::string stored_record(const ne::Prefs& prefs);
