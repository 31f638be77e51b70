/*
 * Includes save/fields.def several times with the NE_SAVED macros defined differently, so that one
 * list yields the row counts, the constant table kSavedFields and the typed walk
 * visit_saved_values. The counts come first because they size the arrays. The table and the walk
 * expand the same list and skip the same asset rows, so the nth value visited belongs to the nth
 * row. The order of the range checks is derived from the table, and static_asserts stop the build
 * on a misnumbered check, a ranged row of another type or a repeated record name.
 */
#pragma once
// The field table of a saved game (save/fields.def), expanded: one
// SavedField per saved value in the save file's order. The save file, the web
// record, the console and the load range checks all read it.
#include <array>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "bank/banking.h"
#include "business/business.h"
#include "charts/graph_set.h"
#include "core/asset_members.h"
#include "core/date.h"
#include "core/logic.h"
#include "news/news_display.h"
#include "person/person.h"
#include "save/save_refs.h"

enum class SavedType { I32, I64, F32, Bool };
// Spelled exactly like the pointers in SaveRefs, because the row macro uses one token for both.
// The graph pointer has no entry here, so a plain row naming it would not compile.
enum class SavedOwner { log, date, bank, bus, pers, news };
// What an asset row holds of its asset.
enum class AssetColumn { None, Holding, Price, News, Average, Dividends, NewsCount };

// A plain row sets `at` and leaves `column` at None; an asset row sets `column` and `asset` and
// leaves `at` null, so test which kind it is before calling `at`.
struct SavedField {
    SavedOwner owner = SavedOwner::log;
    SavedType type = SavedType::I32;
    const char* name = nullptr;
    bool in_record = true;  // false: the file repeats it, the web record does not
    void* (*at)(const SaveRefs&) = nullptr;  // a plain row's value
    AssetColumn column = AssetColumn::None;  // an asset row's value
    // Counts from 1, as the table lookup in visit_saved_assets does; 0 on a plain row.
    int32_t asset = 0;
    // A loaded game keeps it within lo..hi; fixes are listed by `check`.
    bool ranged = false;
    int32_t lo = 0, hi = 0;
    const char* range_key = nullptr;
    // Place among the range checks, counted from 1. It means something only when `ranged` is set:
    // an asset row without a range still gets a leftover number here.
    int32_t check = 0;
};

template <class T>
constexpr SavedType saved_type_of() {
    if constexpr (std::is_same_v<T, int32_t>) return SavedType::I32;
    else if constexpr (std::is_same_v<T, int64_t>) return SavedType::I64;
    else if constexpr (std::is_same_v<T, float>) return SavedType::F32;
    else {
        // The condition depends on T, so it fires only when a row is declared with some other
        // type.
        static_assert(std::is_same_v<T, bool>, "a saved value is int32, int64, float or bool");
        return SavedType::Bool;
    }
}

namespace saved_fields_detail {
// Must agree with the stock test in the table builder and in visit_saved_assets: counting too many
// would leave blank rows with a null name at the table's end, counting too few would not compile.
constexpr int32_t rows_of(AssetColumn c) { return c == AssetColumn::Dividends ? kStockCount : kAssetCount; }
}  // namespace saved_fields_detail

// Rows counted from the table; the file also has the lines of the lists.
inline constexpr size_t kSavedFieldCount = 0
#define NE_SAVED(owner, type, name) +1
#define NE_SAVED_RANGE(owner, type, name, lo, hi, key, n) +1
#define NE_SAVED_FILE_ONLY(owner, type, name) +1
#define NE_SAVED_ASSETS(column, order) +saved_fields_detail::rows_of(AssetColumn::column)
#define NE_SAVED_ASSETS_RANGE(column, order, lo, hi, n) +saved_fields_detail::rows_of(AssetColumn::column)
#include "save/fields.def"
    ;
#undef NE_SAVED
#undef NE_SAVED_RANGE
#undef NE_SAVED_FILE_ONLY
#undef NE_SAVED_ASSETS
#undef NE_SAVED_ASSETS_RANGE
// Here only the file-only rows expand to something, so two of them would make the sum 0 +1 +1 = 2.
#define NE_SAVED(owner, type, name)
#define NE_SAVED_RANGE(owner, type, name, lo, hi, key, n)
#define NE_SAVED_FILE_ONLY(owner, type, name) +1
#define NE_SAVED_ASSETS(column, order)
#define NE_SAVED_ASSETS_RANGE(column, order, lo, hi, n)
inline constexpr size_t kFileOnlyFieldCount = 0
#include "save/fields.def"
    ;
#undef NE_SAVED
#undef NE_SAVED_RANGE
#undef NE_SAVED_FILE_ONLY
#undef NE_SAVED_ASSETS
#undef NE_SAVED_ASSETS_RANGE
// The web record's values.
inline constexpr size_t kRecordFieldCount = kSavedFieldCount - kFileOnlyFieldCount;

// Evaluated at compile time, so a write past the counted size is a build error rather than a stray
// write.
inline constexpr std::array<SavedField, kSavedFieldCount> kSavedFields = [] {
    std::array<SavedField, kSavedFieldCount> t{};
    size_t i = 0;
    // Appends one row per asset in the given order. The type stays at its default I32, which fits
    // because saved_asset_value hands out int32_t references.
    auto assets = [&](AssetColumn column, const AssetOrder& order, bool ranged, int32_t lo, int32_t hi, int32_t n) {
        for (int32_t a : order) {
            const AssetRow& entry = *asset_row(a);
            if (column == AssetColumn::Dividends && entry.kind != AssetKind::Stock) continue;
            SavedField f;
            // Must name the object that saved_asset_value reads: news counts live in the news
            // object, the other columns in Logic.
            f.owner = column == AssetColumn::NewsCount ? SavedOwner::news : SavedOwner::log;
            f.name = column == AssetColumn::Holding     ? entry.holding_name
                     : column == AssetColumn::Price     ? entry.price_name
                     : column == AssetColumn::News      ? entry.news_name
                     : column == AssetColumn::Average   ? entry.average_name
                     : column == AssetColumn::Dividends ? entry.dividends_name
                                                        : entry.news_count_name;
            f.column = column;
            f.asset = a;
            f.ranged = ranged;
            f.lo = lo;
            f.hi = hi;
            f.range_key = entry.range_key;
            // One table line numbers a whole run of checks by asset number, not by place in the
            // order: with n = 5, the asset numbered 3 gets check 5 + 3 - 1 = 7.
            f.check = n + entry.number - 1;
            t[i++] = f;
        }
    };
// The parameters end in an underscore so that the preprocessor does not replace the member names
// in f.owner, f.name and the like. The static_assert compares the declared type with the member's
// real one, so changing a member's type without its table line stops the build. The lambda
// captures nothing, which lets it become the plain function pointer `at`.
#define NE_SAVED_ROW(owner_, type_, name_, in_record_, ranged_, lo_, hi_, key_, n_)                            \
    {                                                                                                          \
        static_assert(std::is_same_v<std::remove_reference_t<decltype(std::declval<SaveRefs>().owner_->name_)>, \
                                     type_>,                                                                   \
                      #name_ " is saved as " #type_);                                                          \
        SavedField f;                                                                                          \
        f.owner = SavedOwner::owner_;                                                                          \
        f.type = saved_type_of<type_>();                                                                       \
        f.name = #name_;                                                                                       \
        f.in_record = in_record_;                                                                              \
        f.at = [](const SaveRefs& r) -> void* { return &r.owner_->name_; };                                    \
        f.ranged = ranged_;                                                                                    \
        f.lo = lo_;                                                                                            \
        f.hi = hi_;                                                                                            \
        f.range_key = key_;                                                                                    \
        f.check = n_;                                                                                          \
        t[i++] = f;                                                                                            \
    }
#define NE_SAVED(owner, type, name) NE_SAVED_ROW(owner, type, name, true, false, 0, 0, nullptr, 0)
// The key is turned into a string here, so the table writes it without quotes.
#define NE_SAVED_RANGE(owner, type, name, lo, hi, key, n) NE_SAVED_ROW(owner, type, name, true, true, lo, hi, #key, n)
#define NE_SAVED_FILE_ONLY(owner, type, name) NE_SAVED_ROW(owner, type, name, false, false, 0, 0, nullptr, 0)
#define NE_SAVED_ASSETS(column, order) assets(AssetColumn::column, order, false, 0, 0, 0);
#define NE_SAVED_ASSETS_RANGE(column, order, lo, hi, n) assets(AssetColumn::column, order, true, lo, hi, n);
#include "save/fields.def"
#undef NE_SAVED_ASSETS_RANGE
#undef NE_SAVED_ASSETS
#undef NE_SAVED_FILE_ONLY
#undef NE_SAVED_RANGE
#undef NE_SAVED
#undef NE_SAVED_ROW
    return t;
}();

// Where a row's value lives in the game's objects.
void* saved_field_address(const SavedField& f, const SaveRefs& r);
// An asset row's value in the game's objects.
inline int32_t& saved_asset_value(const SaveRefs& r, const AssetRow& a, AssetColumn c) {
    switch (c) {
        case AssetColumn::Price: return r.log->*members_of(a).price;
        case AssetColumn::News: return r.log->*members_of(a).news;
        case AssetColumn::Average: return r.log->*members_of(a).average;
        case AssetColumn::Dividends: return r.log->*members_of(a).dividends;
        case AssetColumn::NewsCount: return r.news->*members_of(a).news_count;
        // None shares the holding's return below, so passing it yields the holding and not an
        // error.
        case AssetColumn::Holding:
        case AssetColumn::None: break;
    }
    return r.log->*members_of(a).holding;
}

// Each row's value in the game's objects in file order, spelled out by the
// compiler from the table (a month's save goes through here): f(value).
template <AssetColumn c, const AssetOrder& order, class F>
void visit_saved_assets(const SaveRefs& r, F& f) {
    // Uses the same order and the same stock test as the table builder; changing one without the
    // other would shift the values against their rows.
    for (int32_t n : order) {
        const AssetRow& a = kAssetTable[static_cast<size_t>(n - 1)];
        if (c != AssetColumn::Dividends || a.kind == AssetKind::Stock) f(saved_asset_value(r, a, c));
    }
}
// f gets the members themselves, not copies, so it can write as well as read. It must accept
// int32_t, int64_t, float and bool, and the objects the table names must be set in r.
template <class F>
void visit_saved_values(const SaveRefs& r, F&& f) {
#define NE_SAVED(owner, type, name) f(r.owner->name);
#define NE_SAVED_RANGE(owner, type, name, lo, hi, key, n) NE_SAVED(owner, type, name)
// File-only rows are visited too; a caller after the record's values alone has to leave them out
// by the row's in_record.
#define NE_SAVED_FILE_ONLY(owner, type, name) NE_SAVED(owner, type, name)
#define NE_SAVED_ASSETS(column, order) visit_saved_assets<AssetColumn::column, order>(r, f);
#define NE_SAVED_ASSETS_RANGE(column, order, lo, hi, n) NE_SAVED_ASSETS(column, order)
#include "save/fields.def"
#undef NE_SAVED_ASSETS_RANGE
#undef NE_SAVED_ASSETS
#undef NE_SAVED_FILE_ONLY
#undef NE_SAVED_RANGE
#undef NE_SAVED
}
// The console's class name of an owner.
const char* saved_owner_class(SavedOwner o);

// The rows that carry a range, in the order their fixes are listed.
inline constexpr size_t kRangedFieldCount = [] {
    size_t n = 0;
    for (const SavedField& f : kSavedFields) n += f.ranged ? 1 : 0;
    return n;
}();
// Turns the numbering round, from check number to row index: if row 40 has check 3, o[2] becomes
// 40. A check of 0 or above the count indexes outside the array and fails to compile; a duplicate
// gets through here and is caught by the assertion below.
inline constexpr std::array<size_t, kRangedFieldCount> kRangeCheckOrder = [] {
    std::array<size_t, kRangedFieldCount> o{};
    for (size_t i = 0; i < kSavedFields.size(); ++i)
        if (kSavedFields[i].ranged) o[static_cast<size_t>(kSavedFields[i].check - 1)] = i;
    return o;
}();
// With n ranged rows and n numbers, seeing each number exactly once rules out gaps and duplicates
// together. Numbers 1, 2, 2 fail at k = 1, where two rows match.
constexpr bool range_checks_numbered_once() {
    for (size_t k = 0; k < kRangedFieldCount; ++k) {
        int seen = 0;
        for (const SavedField& f : kSavedFields) seen += f.ranged && f.check == static_cast<int32_t>(k) + 1 ? 1 : 0;
        if (seen != 1) return false;
    }
    return true;
}
static_assert(range_checks_numbered_once(), "save/fields.def numbers its range checks 1..n, each once");

// The bounds lo and hi are int32_t, so a wider or fractional value could not be held to them
// properly.
constexpr bool ranged_rows_are_int32() {
    for (const SavedField& f : kSavedFields)
        if (f.ranged && f.type != SavedType::I32) return false;
    return true;
}
static_assert(ranged_rows_are_int32(), "a range check holds a 32-bit integer");

namespace saved_fields_detail {
// A comparison usable at compile time. It stops at the first difference or at the end of a, so
// "ab" against "abc" ends on '\0' against 'c' and is false.
constexpr bool same_name(const char* a, const char* b) {
    while (*a != '\0' && *a == *b) ++a, ++b;
    return *a == *b;
}
}  // namespace saved_fields_detail
// The web record names its values, so a name stands for one row only.
constexpr bool record_names_unique() {
    // Pairs with a file-only row are passed over, since such a row may repeat a name the record
    // already has.
    for (size_t i = 0; i < kSavedFields.size(); ++i)
        for (size_t j = i + 1; j < kSavedFields.size(); ++j)
            if (kSavedFields[i].in_record && kSavedFields[j].in_record &&
                saved_fields_detail::same_name(kSavedFields[i].name, kSavedFields[j].name))
                return false;
    return true;
}
static_assert(record_names_unique(), "save/fields.def names a record value twice");
