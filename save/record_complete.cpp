/*
 * Finds which keys of a saved game a JSON text lacks or holds with the wrong kind of value.
 * record_missing_keys runs the parser with KeyKinds as its event handler, which looks each
 * top-level key up in wanted() and notes whether its value fits. The wanted keys are then walked
 * in order and those without a fitting value are returned.
 */
#include "save/record_complete.h"

#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>

#include "save/game_data.h"

namespace {

enum class Kind { Int32, Int64, Float, Bool, List };

Kind kind_of(SavedType t) {
    switch (t) {
        case SavedType::I32: return Kind::Int32;
        case SavedType::I64: return Kind::Int64;
        case SavedType::F32: return Kind::Float;
        case SavedType::Bool: return Kind::Bool;
    }
    return Kind::Int32;
}

struct Wanted {
    std::string_view key;
    Kind kind;
};

// Every key of a record in its order: the field table's record rows, then
// each asset's history, then each asset's lot values and counts.
const std::vector<Wanted>& wanted() {
    static const std::vector<Wanted> keys = [] {
        std::vector<Wanted> k;
        for (size_t row : kRecordRows) k.push_back({kSavedFields[row].name, kind_of(kSavedFields[row].type)});
        for (const auto& a : kAssetTable) k.push_back({a.history_name, Kind::List});
        for (const auto& a : kAssetTable) {
            k.push_back({a.lot_values_name, Kind::List});
            k.push_back({a.lot_counts_name, Kind::List});
        }
        return k;
    }();
    return keys;
}

// Notes, for each top-level key, whether its (last) value is of the kind the
// key needs. Nothing is built: a 100,000-deep nesting costs a counter.
class KeyKinds {
public:
    std::map<std::string, bool, std::less<>> fits;  // key -> its value fits
    bool object = false;

    bool null() { return scalar(false); }
    bool boolean(bool) { return scalar(want_ == Kind::Bool); }
    bool number_integer(int64_t v) { return integer(v >= INT32_MIN && v <= INT32_MAX, true); }
    // The parser sends non-negative integers here and negative ones to number_integer. 3000000000
    // is too large for an Int32 key but fits an Int64 one.
    bool number_unsigned(uint64_t v) {
        return integer(v <= static_cast<uint64_t>(INT32_MAX), v <= static_cast<uint64_t>(INT64_MAX));
    }
    bool number_float(double, const std::string&) { return scalar(want_ == Kind::Float); }
    bool string(std::string&) { return scalar(false); }
    bool binary(nlohmann::json::binary_t&) { return scalar(false); }
    bool start_object(std::size_t) {
        if (depth_ == 0) object = true;
        if (depth_ == 1) note(false);
        else if (depth_ == 2) list_ok_ = false;
        ++depth_;
        return true;
    }
    bool end_object() {
        --depth_;
        return true;
    }
    bool start_array(std::size_t) {
        // Stops the parse: a record must be an object, so a list at the top yields no missing
        // keys.
        if (depth_ == 0) return false;
        if (depth_ == 1) list_ok_ = want_ == Kind::List;
        else if (depth_ == 2) list_ok_ = false;
        ++depth_;
        return true;
    }
    bool end_array() {
        // A list is judged only once it closes, since any element may spoil it: [1, 2, "x"] starts
        // out fitting and ends as false. An empty list fits.
        if (--depth_ == 1 && has_key_) note(list_ok_);
        return true;
    }
    bool key(std::string& k) {
        // Keys inside nested objects are passed over, so they cannot stand in for a missing
        // top-level key.
        if (depth_ != 1) return true;
        key_ = k;
        has_key_ = false;
        want_ = Kind::Bool;
        for (const Wanted& w : wanted())
            if (w.key == k) {
                has_key_ = true;
                want_ = w.kind;
                break;
            }
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    bool scalar(bool ok) {
        if (depth_ == 0) return false;
        if (depth_ == 1) note(ok);
        else if (depth_ == 2) list_ok_ = false;
        return true;
    }
    bool integer(bool in_int32, bool in_int64) {
        if (depth_ == 2) {
            // Lists hold 32-bit integers only, and one bad element is enough to fail the whole
            // list.
            list_ok_ = list_ok_ && in_int32;
            return true;
        }
        // A whole number is accepted for a Float key, but 5.0 is not accepted for an integer key.
        bool ok = (want_ == Kind::Int32 && in_int32) || (want_ == Kind::Int64 && in_int64) || want_ == Kind::Float;
        return scalar(ok);
    }
    void note(bool ok) {
        // Assigned, not combined, so when a key occurs twice the later value decides.
        if (has_key_) fits[key_] = ok;
    }

    std::string key_;
    bool has_key_ = false;
    Kind want_ = Kind::Bool;
    bool list_ok_ = false;
    // 0 is outside the record, 1 among its top-level values, 2 inside one of them. Anything deeper
    // has already spoiled its list on the way in.
    size_t depth_ = 0;
};

}  // namespace

std::vector<std::string> record_missing_keys(std::string_view record_text) {
    KeyKinds kinds;
    bool parsed = nlohmann::json::sax_parse(record_text.begin(), record_text.end(), &kinds);
    std::vector<std::string> out;
    if (!parsed || !kinds.object) return out;
    for (const Wanted& w : wanted()) {
        auto it = kinds.fits.find(w.key);
        if (it == kinds.fits.end() || !it->second) out.emplace_back(w.key);
    }
    return out;
}
