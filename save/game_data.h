#pragma once
// The web build's saved game: a flat record of copies of the saved fields,
// kept as one JSON text in the preference store.
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "save/save_file.h"
#include "save/saved_fields.h"

// The record's values: the field table's rows (save/saved_fields.h) but the
// file-only ones, in table order, which is also the order of the JSON keys.
inline constexpr std::array<size_t, kRecordFieldCount> kRecordRows = [] {
    std::array<size_t, kRecordFieldCount> rows{};
    size_t n = 0;
    for (size_t i = 0; i < kSavedFields.size(); ++i)
        if (kSavedFields[i].in_record) rows[n++] = i;
    return rows;
}();

// Each saved value under its own name: the field table's plain rows, then
// per asset (in asset table order) its asset rows, history and lot lists.
class Game_data {
public:
#define NE_SAVED(owner, type, name) type name{};
#define NE_SAVED_RANGE(owner, type, name, lo, hi, key, n) type name{};
#define NE_SAVED_FILE_ONLY(owner, type, name)
#define NE_SAVED_ASSETS(column, order)
#define NE_SAVED_ASSETS_RANGE(column, order, lo, hi, n)
#include "save/fields.def"
#undef NE_SAVED_ASSETS_RANGE
#undef NE_SAVED_ASSETS
#undef NE_SAVED_FILE_ONLY
#undef NE_SAVED_RANGE
#undef NE_SAVED
#define NE_CELL_holding(field) int32_t field{};
#define NE_CELL_price(field) int32_t field{};
#define NE_CELL_average(field) int32_t field{};
#define NE_CELL_lot_values(field) std::vector<int32_t> field;
#define NE_CELL_lot_counts(field) std::vector<int32_t> field;
#define NE_CELL_news(field) int32_t field{};
#define NE_CELL_news_count(field) int32_t field{};
#define NE_CELL_history(field) std::vector<int32_t> field;
#define NE_CELL_dividends(field) int32_t field{};
#include "core/asset_rows.h"
    // Copied with the rest but never written into the text: a web save keeps
    // no revenue history.
    std::deque<int32_t> av_revenue;
};

// Where a record row of the field table (an index into kSavedFields) sits in
// a record; of the row's type.
const void* record_value(const Game_data& d, size_t row);

// Copies of the live objects' saved fields.
Game_data game_data_from(const SaveRefs& r);
// Puts a record into the live objects. Histories get 25 entries whatever the
// record holds (missing ones are 0); the revenue history becomes empty.
void game_data_restore(Game_data&& d, const SaveRefs& r);

// One line of JSON, keys in declaration order, no key for av_revenue.
std::string game_data_to_json(const Game_data& d);
// The same text straight from the live objects, into `out` (its room is
// reused): what game_data_to_json(game_data_from(r)) gives.
void write_record_text(const SaveRefs& r, std::string& out);
// The record's values at one moment, kept as values rather than as its text:
// taking them is a copy, and `same_record` tells whether the text written now
// would be the text written then. The game screen keeps the month's start so.
struct Record_values {
    std::array<uint64_t, kRecordFieldCount> scalars{};  // floats by their bits
    std::vector<int32_t> lists;                         // each list's length, then its entries
    bool taken = false;
    // Where each scalar lives for `refs`, found once rather than every month.
    SaveRefs refs;
    std::array<const void*, kRecordFieldCount> at{};
};
void take_record_values(const SaveRefs& r, Record_values& out);
bool same_record(const SaveRefs& r, const Record_values& then);
// No record for an empty text or one that is not a JSON object (`error` says
// why). Keys that are missing or hold a value of the wrong kind leave the
// field at its default; list elements that are not 32-bit integers are dropped.
// A list longer than any game makes keeps its first kMaxLots entries, and
// `notes` says which were cut. Both in the language the preferences choose.
std::optional<Game_data> game_data_from_json(std::string_view text, std::string* error = nullptr,
                                             std::vector<std::string>* notes = nullptr,
                                             const ne::Prefs* prefs = nullptr);
