#include "save/game_data.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <map>
#include <unordered_map>

#include "bank/banking.h"
#include "business/business.h"
#include "charts/graph_set.h"
#include "core/date.h"
#include "core/asset_members.h"
#include "core/logic.h"
#include "lang/project_texts.h"
#include "platform/log.h"
#include "news/news_display.h"
#include "person/person.h"
#include "save/float_texts.h"
#include "save/text_room.h"

namespace {

using json = nlohmann::json;

// The record's places of each asset's values and lists, in asset order.
// Its members go in the order of a row's cells.
struct RecordAsset {
    int32_t Game_data::*holding = nullptr;
    int32_t Game_data::*price = nullptr;
    int32_t Game_data::*average = nullptr;
    std::vector<int32_t> Game_data::*lot_values = nullptr;
    std::vector<int32_t> Game_data::*lot_counts = nullptr;
    int32_t Game_data::*news = nullptr;
    int32_t Game_data::*news_count = nullptr;
    std::vector<int32_t> Game_data::*history = nullptr;
    int32_t Game_data::*dividends = nullptr;  // a stock's
};
#define NE_ROW_BEGIN RecordAsset{
#define NE_ROW_END },
#define NE_CELL_holding(field) .holding = &Game_data::field,
#define NE_CELL_price(field) .price = &Game_data::field,
#define NE_CELL_average(field) .average = &Game_data::field,
#define NE_CELL_lot_values(field) .lot_values = &Game_data::field,
#define NE_CELL_lot_counts(field) .lot_counts = &Game_data::field,
#define NE_CELL_news(field) .news = &Game_data::field,
#define NE_CELL_news_count(field) .news_count = &Game_data::field,
#define NE_CELL_history(field) .history = &Game_data::field,
#define NE_CELL_dividends(field) .dividends = &Game_data::field,
constexpr RecordAsset kRecordAssets[kAssetCount] = {
#include "core/asset_rows.h"
};

// A plain row's place in the record, by row of the field table (none for the
// asset rows and the file-only ones).
using RecordAt = const void* (*)(const Game_data&);
constexpr std::array<RecordAt, kSavedFieldCount> kRecordAt = [] {
    std::array<RecordAt, kSavedFieldCount> t{};
    size_t i = 0;
#define NE_SAVED(owner, type, name) t[i++] = [](const Game_data& d) -> const void* { return &d.name; };
#define NE_SAVED_RANGE(owner, type, name, lo, hi, key, n) NE_SAVED(owner, type, name)
#define NE_SAVED_FILE_ONLY(owner, type, name) t[i++] = nullptr;
#define NE_SAVED_ASSETS(column, order) i += saved_fields_detail::rows_of(AssetColumn::column);
#define NE_SAVED_ASSETS_RANGE(column, order, lo, hi, n) NE_SAVED_ASSETS(column, order)
#include "save/fields.def"
#undef NE_SAVED_ASSETS_RANGE
#undef NE_SAVED_ASSETS
#undef NE_SAVED_FILE_ONLY
#undef NE_SAVED_RANGE
#undef NE_SAVED
    return t;
}();

const void* record_address(const Game_data& d, size_t row) {
    if (kRecordAt[row] != nullptr) return kRecordAt[row](d);
    const SavedField& f = kSavedFields[row];
    const RecordAsset& a = kRecordAssets[f.asset - 1];
    switch (f.column) {
        case AssetColumn::Holding: return &(d.*a.holding);
        case AssetColumn::Price: return &(d.*a.price);
        case AssetColumn::News: return &(d.*a.news);
        case AssetColumn::Average: return &(d.*a.average);
        case AssetColumn::Dividends: return &(d.*a.dividends);
        case AssetColumn::NewsCount: return &(d.*a.news_count);
        case AssetColumn::None: break;
    }
    return nullptr;
}

// An asset row's value: in the record, and in the game's objects.
int32_t Game_data::*record_member(const RecordAsset& a, AssetColumn c) {
    switch (c) {
        case AssetColumn::Holding: return a.holding;
        case AssetColumn::Price: return a.price;
        case AssetColumn::News: return a.news;
        case AssetColumn::Average: return a.average;
        case AssetColumn::Dividends: return a.dividends;
        case AssetColumn::NewsCount: return a.news_count;
        case AssetColumn::None: break;
    }
    return a.holding;
}
const char* column_name(const AssetRow& a, AssetColumn c) {
    switch (c) {
        case AssetColumn::Holding: return a.holding_name;
        case AssetColumn::Price: return a.price_name;
        case AssetColumn::News: return a.news_name;
        case AssetColumn::Average: return a.average_name;
        case AssetColumn::Dividends: return a.dividends_name;
        case AssetColumn::NewsCount: return a.news_count_name;
        case AssetColumn::None: break;
    }
    return a.holding_name;
}
// Each record value in record order, spelled out by the compiler from the
// field table (a month's save goes through here): f(name, length, value in
// the record, value in the objects; the record's own again without objects).
template <bool kObjects, AssetColumn c, const AssetOrder& order, class D, class F>
void visit_assets(D& d, const SaveRefs& r, F& f) {
    for (int32_t n : order) {
        const AssetRow& a = kAssetTable[static_cast<size_t>(n - 1)];
        if (c == AssetColumn::Dividends && a.kind != AssetKind::Stock) continue;
        const char* name = column_name(a, c);
        auto& v = d.*record_member(kRecordAssets[n - 1], c);
        if constexpr (kObjects) f(name, std::strlen(name), v, saved_asset_value(r, a, c));
        else f(name, std::strlen(name), v, v);
    }
}
template <bool kObjects, class D, class F>
void visit_values(D& d, const SaveRefs& r, F&& f) {
#define NE_VISIT(owner, name)                                            \
    if constexpr (kObjects) f(#name, sizeof(#name) - 1, d.name, r.owner->name); \
    else f(#name, sizeof(#name) - 1, d.name, d.name);
#define NE_SAVED(owner, type, name) NE_VISIT(owner, name)
#define NE_SAVED_RANGE(owner, type, name, lo, hi, key, n) NE_VISIT(owner, name)
#define NE_SAVED_FILE_ONLY(owner, type, name)
#define NE_SAVED_ASSETS(column, order) visit_assets<kObjects, AssetColumn::column, order>(d, r, f);
#define NE_SAVED_ASSETS_RANGE(column, order, lo, hi, n) NE_SAVED_ASSETS(column, order)
#include "save/fields.def"
#undef NE_SAVED_ASSETS_RANGE
#undef NE_SAVED_ASSETS
#undef NE_SAVED_FILE_ONLY
#undef NE_SAVED_RANGE
#undef NE_SAVED
#undef NE_VISIT
}

// The list keys in record order: each asset's history, then each asset's
// lot values and lot counts.
constexpr size_t kListCount = 3 * static_cast<size_t>(kAssetCount);
struct ListKey {
    const char* name;
    size_t length;
    std::vector<int32_t> Game_data::*list;
};
constexpr ListKey list_key(const char* name, std::vector<int32_t> Game_data::*list) {
    return {name, std::char_traits<char>::length(name), list};
}
constexpr std::array<ListKey, kListCount> kListKeys = [] {
    std::array<ListKey, kListCount> k{};
    size_t n = 0;
    for (size_t a = 0; a < kAssetTable.size(); ++a) k[n++] = list_key(kAssetTable[a].history_name, kRecordAssets[a].history);
    for (size_t a = 0; a < kAssetTable.size(); ++a) {
        k[n++] = list_key(kAssetTable[a].lot_values_name, kRecordAssets[a].lot_values);
        k[n++] = list_key(kAssetTable[a].lot_counts_name, kRecordAssets[a].lot_counts);
    }
    return k;
}();

// Where a top-level key's value goes.
struct Slot {
    enum Kind { I32, I64, F32, Bool, List } kind;
    int32_t Game_data::*i32m = nullptr;
    int64_t Game_data::*i64m = nullptr;
    float Game_data::*f32m = nullptr;
    bool Game_data::*flagm = nullptr;
    std::vector<int32_t> Game_data::*listm = nullptr;
    int32_t& i32(Game_data& d) const { return d.*i32m; }
    int64_t& i64(Game_data& d) const { return d.*i64m; }
    float& f32(Game_data& d) const { return d.*f32m; }
    bool& flag(Game_data& d) const { return d.*flagm; }
    std::vector<int32_t>& list(Game_data& d) const { return d.*listm; }
};
Slot slot_of(int32_t Game_data::*m) { return {Slot::I32, m, nullptr, nullptr, nullptr, nullptr}; }
Slot slot_of(int64_t Game_data::*m) { return {Slot::I64, nullptr, m, nullptr, nullptr, nullptr}; }
Slot slot_of(float Game_data::*m) { return {Slot::F32, nullptr, nullptr, m, nullptr, nullptr}; }
Slot slot_of(bool Game_data::*m) { return {Slot::Bool, nullptr, nullptr, nullptr, m, nullptr}; }
Slot slot_of(std::vector<int32_t> Game_data::*m) { return {Slot::List, nullptr, nullptr, nullptr, nullptr, m}; }

const std::unordered_map<std::string_view, Slot>& slots() {
    static const std::unordered_map<std::string_view, Slot> table = [] {
        std::unordered_map<std::string_view, Slot> t;
        auto assets = [&t](AssetColumn c) {
            for (const AssetRow& a : kAssetTable)
                if (c != AssetColumn::Dividends || a.kind == AssetKind::Stock)
                    t.emplace(column_name(a, c), slot_of(record_member(kRecordAssets[a.number - 1], c)));
        };
#define NE_SAVED(owner, type, name) t.emplace(#name, slot_of(&Game_data::name));
#define NE_SAVED_RANGE(owner, type, name, lo, hi, key, n) NE_SAVED(owner, type, name)
#define NE_SAVED_FILE_ONLY(owner, type, name)
#define NE_SAVED_ASSETS(column, order) assets(AssetColumn::column);
#define NE_SAVED_ASSETS_RANGE(column, order, lo, hi, n) NE_SAVED_ASSETS(column, order)
#include "save/fields.def"
#undef NE_SAVED_ASSETS_RANGE
#undef NE_SAVED_ASSETS
#undef NE_SAVED_FILE_ONLY
#undef NE_SAVED_RANGE
#undef NE_SAVED
        for (const ListKey& k : kListKeys) t.emplace(k.name, slot_of(k.list));
        return t;
    }();
    return table;
}

// Reads the text's events straight into a record, without building a tree.
// It gives the same record as reading the whole tree and then each key:
// a later duplicate key wins, a value of the wrong kind leaves the default,
// list elements that are not 32-bit integers are dropped, anything nested
// deeper is skipped.
class RecordReader {
public:
    explicit RecordReader(Game_data& d) : d_(d) {}
    bool not_object = false;
    std::string error;
    // Lists longer than any game makes: how many entries were left out.
    std::map<std::string, size_t> cut;

    bool null() { return scalar([](Game_data&, const Slot&) {}); }
    bool boolean(bool v) {
        return scalar([v](Game_data& d, const Slot& s) {
            if (s.kind == Slot::Bool) s.flag(d) = v;
        });
    }
    bool number_integer(int64_t v) { return integer(v); }
    bool number_unsigned(uint64_t v) {
        return v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) ? scalar([](Game_data&, const Slot&) {})
                                                                               : integer(static_cast<int64_t>(v));
    }
    bool number_float(double v, const std::string&) {
        return scalar([v](Game_data& d, const Slot& s) {
            if (s.kind == Slot::F32) s.f32(d) = to_float(v);
        });
    }
    bool string(std::string&) { return scalar([](Game_data&, const Slot&) {}); }
    bool binary(json::binary_t&) { return scalar([](Game_data&, const Slot&) {}); }

    bool start_object(std::size_t) {
        if (depth_ == 1) reset();
        ++depth_;
        return true;
    }
    bool end_object() {
        --depth_;
        return true;
    }
    bool start_array(std::size_t) {
        if (depth_ == 0) {
            not_object = true;
            return false;
        }
        if (depth_ == 1) {
            reset();
            in_list_ = slot_ != nullptr && slot_->kind == Slot::List;
            cut.erase(key_);
        }
        ++depth_;
        return true;
    }
    bool end_array() {
        if (--depth_ == 1) in_list_ = false;
        return true;
    }
    bool key(std::string& k) {
        if (depth_ == 1) {
            auto it = slots().find(k);
            slot_ = it == slots().end() ? nullptr : &it->second;
            key_ = k;
        }
        return true;
    }
    bool parse_error(std::size_t at, const std::string&, const nlohmann::detail::exception& e) {
        error = e.what();
        error_at = at;
        return false;
    }
    size_t error_at = 0;

private:
    static float to_float(double v) {
        // A double beyond the float range has no float value; take the infinity.
        if (v > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
        if (v < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
        return static_cast<float>(v);
    }
    void reset() {
        if (slot_ == nullptr) return;
        switch (slot_->kind) {
            case Slot::I32: slot_->i32(d_) = 0; break;
            case Slot::I64: slot_->i64(d_) = 0; break;
            case Slot::F32: slot_->f32(d_) = 0; break;
            case Slot::Bool: slot_->flag(d_) = false; break;
            case Slot::List: slot_->list(d_).clear(); break;
        }
    }
    template <class F>
    bool scalar(F assign) {
        if (depth_ == 0) {
            not_object = true;
            return false;
        }
        if (depth_ == 1 && slot_ != nullptr) {
            reset();
            assign(d_, *slot_);
        }
        return true;
    }
    bool integer(int64_t v) {
        if (depth_ == 2 && in_list_) {
            if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
                auto& list = slot_->list(d_);
                // Past any playable length the rest is counted, not kept.
                if (list.size() < kMaxLots) list.push_back(static_cast<int32_t>(v));
                else ++cut[key_];
            }
            return true;
        }
        return scalar([v](Game_data& d, const Slot& s) {
            switch (s.kind) {
                case Slot::I32:
                    if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
                        s.i32(d) = static_cast<int32_t>(v);
                    break;
                case Slot::I64: s.i64(d) = v; break;
                case Slot::F32: s.f32(d) = static_cast<float>(v); break;
                default: break;
            }
        });
    }

    Game_data& d_;
    std::string key_;
    size_t depth_ = 0;
    const Slot* slot_ = nullptr;
    bool in_list_ = false;
};

template <size_t N>
std::vector<int32_t> to_list(const std::array<int32_t, N>& a) {
    return std::vector<int32_t>(a.begin(), a.end());
}

void to_history(const std::vector<int32_t>& v, GraphSet::History& h) {
    for (size_t i = 0; i < h.size(); ++i) h[i] = i < v.size() ? v[i] : 0;
}

}  // namespace

const void* record_value(const Game_data& d, size_t row) { return record_address(d, row); }

Game_data game_data_from(const SaveRefs& r) {
    Game_data d;
    visit_values<true>(d, r, [](const char*, size_t, auto& in_record, auto& in_objects) { in_record = in_objects; });
    for (size_t a = 0; a < kAssetTable.size(); ++a) {
        const AssetRow& entry = kAssetTable[a];
        d.*kRecordAssets[a].history = to_list(r.graph->*members_of(entry).history);
        d.*kRecordAssets[a].lot_values = r.log->*members_of(entry).lot_values;
        d.*kRecordAssets[a].lot_counts = r.log->*members_of(entry).lot_counts;
    }
    d.av_revenue = r.bus->av_revenue;
    return d;
}

void game_data_restore(Game_data&& d, const SaveRefs& r) {
    visit_values<true>(d, r, [](const char*, size_t, auto& in_record, auto& in_objects) { in_objects = in_record; });
    for (size_t a = 0; a < kAssetTable.size(); ++a) {
        const AssetRow& entry = kAssetTable[a];
        to_history(d.*kRecordAssets[a].history, r.graph->*members_of(entry).history);
        r.log->*members_of(entry).lot_values = std::move(d.*kRecordAssets[a].lot_values);
        r.log->*members_of(entry).lot_counts = std::move(d.*kRecordAssets[a].lot_counts);
    }
    // The text never carries the revenue history.
    r.bus->av_revenue.clear();
}

namespace {

// The record is written straight into its text, as the JSON library would
// write it: it is saved every month, and building a tree of 144 values first
// took most of a month's time.
// A float in the library's own number form, the recent ones kept by their bits.
std::string_view float_text(float v) { return save_text::cached_float_text<save_text::record_float_text>(v); }

// A key as the text holds it after the value before it: `,"name":`. Written
// whole (a fixed-size copy), then the write goes on after its own length.
struct KeyText {
    static constexpr size_t kRoom = 40;
    std::array<char, kRoom> text{};
    size_t size = 0;
};
constexpr KeyText key_text(const char* name) {
    KeyText k;
    k.text[k.size++] = ',';
    k.text[k.size++] = '"';
    for (const char* c = name; *c != '\0'; ++c) {
        if (k.size + 3 > KeyText::kRoom) throw "a record key is longer than its room";
        k.text[k.size++] = *c;
    }
    k.text[k.size++] = '"';
    k.text[k.size++] = ':';
    return k;
}
// The scalars' keys in record order, then the lists' keys.
constexpr std::array<KeyText, kRecordFieldCount> kScalarKeys = [] {
    std::array<KeyText, kRecordFieldCount> k{};
    for (size_t i = 0; i < kRecordRows.size(); ++i) k[i] = key_text(kSavedFields[kRecordRows[i]].name);
    return k;
}();
constexpr std::array<KeyText, kListCount> kListKeyTexts = [] {
    std::array<KeyText, kListCount> k{};
    for (size_t i = 0; i < kListKeys.size(); ++i) k[i] = key_text(kListKeys[i].name);
    return k;
}();

class RecordWriter {
public:
    // Writes into this thread's scratch room, then into `out`.
    explicit RecordWriter(size_t bound) : begin_(save_text::room(bound)), p_(begin_) {}
    void key(const KeyText& k) {
        std::memcpy(p_, k.text.data(), KeyText::kRoom);
        p_ += k.size;
    }
    void key(const KeyText& k, char then) {
        key(k);
        *p_++ = then;
    }
    void value(int64_t v) { p_ = save_text::put_i64(p_, v); }
    void value(int32_t v) { p_ = save_text::put_i32(p_, v); }
    void value(bool v) { p_ = save_text::put_text(p_, v ? std::string_view("true") : "false"); }
    void value(float v) { p_ = save_text::put_text(p_, float_text(v)); }
    // List k of the record, through this thread's kept list texts.
    template <class List>
    void list(size_t k, const List& l) {
        thread_local save_text::List_texts kept(kListCount);
        p_ = kept.put(p_, k, l, ',');
        // The comma after the last entry becomes the closing bracket (an
        // empty list's opening one stays).
        if (l.empty()) *p_++ = ']';
        else p_[-1] = ']';
    }
    // The text: the first key's comma is the opening brace.
    void done(std::string& out) {
        *begin_ = '{';
        *p_++ = '}';
        out.assign(begin_, static_cast<size_t>(p_ - begin_));
    }

private:
    char* begin_;
    char* p_;
};

// The record's scalars (from a record, or with kObjects from the live
// objects) and then its lists, found by `list_at`.
template <bool kObjects, class D, class ListAt>
void write_record(D& d, const SaveRefs& r, std::string& out, ListAt list_at) {
    // Room for every key, the longest number or float text of each scalar,
    // and the longest integer of each list entry.
    size_t bound = 1 + (kRecordFieldCount + kListCount) * (KeyText::kRoom + 32);
    for (size_t k = 0; k < kListKeys.size(); ++k) bound += list_at(k, [](const auto& l) { return l.size(); }) * 12;
    RecordWriter w(bound);
    size_t row = 0;
    visit_values<kObjects>(d, r, [&w, &row](const char*, size_t, const auto&, const auto& v) {
        w.key(kScalarKeys[row++]);
        w.value(v);
    });
    for (size_t k = 0; k < kListKeys.size(); ++k) {
        w.key(kListKeyTexts[k], '[');
        list_at(k, [&w, k](const auto& l) {
            w.list(k, l);
            return size_t{0};
        });
    }
    w.done(out);
}

}  // namespace

std::string game_data_to_json(const Game_data& d) {
    std::string out;
    write_record<false>(d, SaveRefs{}, out, [&d](size_t k, auto&& use) { return use(d.*kListKeys[k].list); });
    return out;
}

// Everything it calls is inlined, so the write position and the lists'
// places stay in registers through the spelled-out visit of every value.
[[gnu::flatten]] void write_record_text(const SaveRefs& r, std::string& out) {
    // Only the live objects' values are written; the record's side of the
    // visit is a record that is never read.
    static const Game_data unread;
    // The lists in kListKeys' order: every history, then each asset's lot
    // values and lot counts.
    write_record<true>(unread, r, out, [&r](size_t k, auto&& use) {
        const size_t assets = kAssetTable.size();
        if (k < assets) return use(r.graph->*kAssetMembers[k].history);
        const AssetRow& entry = kAssetTable[(k - assets) / 2];
        return (k - assets) % 2 == 0 ? use(r.log->*members_of(entry).lot_values) : use(r.log->*members_of(entry).lot_counts);
    });
}

namespace {
uint64_t scalar_bits(SavedType type, const void* v) {
    switch (type) {
        case SavedType::I32: return static_cast<uint64_t>(*static_cast<const int32_t*>(v));
        case SavedType::I64: return static_cast<uint64_t>(*static_cast<const int64_t*>(v));
        case SavedType::F32: {
            uint32_t bits;
            std::memcpy(&bits, v, sizeof bits);
            return bits;
        }
        case SavedType::Bool: return *static_cast<const bool*>(v) ? 1 : 0;
    }
    return 0;
}
float float_of_bits(uint64_t b) {
    const auto bits = static_cast<uint32_t>(b);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}
// Each list of the live objects in the record's order, as write_record_text reads them.
template <class Use>
void for_each_record_list(const SaveRefs& r, Use&& use) {
    for (const AssetRow& a : kAssetTable) use(r.graph->*members_of(a).history);
    for (const AssetRow& a : kAssetTable) {
        use(r.log->*members_of(a).lot_values);
        use(r.log->*members_of(a).lot_counts);
    }
}

bool same_refs(const SaveRefs& a, const SaveRefs& b) {
    return a.log == b.log && a.date == b.date && a.bank == b.bank && a.bus == b.bus && a.pers == b.pers &&
           a.news == b.news && a.graph == b.graph;
}
}  // namespace

void take_record_values(const SaveRefs& r, Record_values& out) {
    if (!same_refs(out.refs, r) || out.at[0] == nullptr) {
        for (size_t i = 0; i < kRecordRows.size(); ++i) out.at[i] = saved_field_address(kSavedFields[kRecordRows[i]], r);
        out.refs = r;
    }
    // The rows' types in record order, so the loop reads one table.
    static constexpr std::array<SavedType, kRecordFieldCount> types = [] {
        std::array<SavedType, kRecordFieldCount> t{};
        for (size_t i = 0; i < kRecordRows.size(); ++i) t[i] = kSavedFields[kRecordRows[i]].type;
        return t;
    }();
    for (size_t i = 0; i < kRecordRows.size(); ++i) out.scalars[i] = scalar_bits(types[i], out.at[i]);
    size_t n = 0;
    for_each_record_list(r, [&n](const auto& l) { n += 1 + l.size(); });
    out.lists.resize(n);
    int32_t* p = out.lists.data();
    for_each_record_list(r, [&p](const auto& l) {
        *p++ = static_cast<int32_t>(l.size());
        p = std::copy(l.begin(), l.end(), p);
    });
    out.taken = true;
}

bool same_record(const SaveRefs& r, const Record_values& then) {
    if (!then.taken) return false;
    for (size_t i = 0; i < kRecordRows.size(); ++i) {
        const SavedField& f = kSavedFields[kRecordRows[i]];
        const uint64_t now = scalar_bits(f.type, saved_field_address(f, r));
        if (now == then.scalars[i]) continue;
        // Floats of other bits may still read the same (every NaN does).
        if (f.type != SavedType::F32) return false;
        const std::string a(float_text(float_of_bits(now)));
        if (a != float_text(float_of_bits(then.scalars[i]))) return false;
    }
    size_t at = 0;
    bool same = true;
    for_each_record_list(r, [&](const auto& l) {
        if (!same) return;
        if (at >= then.lists.size() || then.lists[at] != static_cast<int32_t>(l.size()) ||
            then.lists.size() - at - 1 < l.size()) {
            same = false;
            return;
        }
        same = std::equal(l.begin(), l.end(), then.lists.begin() + static_cast<std::ptrdiff_t>(at + 1));
        at += 1 + l.size();
    });
    return same;
}

std::optional<Game_data> game_data_from_json(std::string_view text, std::string* error,
                                             std::vector<std::string>* notes, const ne::Prefs* prefs) {
    auto set_error = [&](ne::Wording w) {
        if (error) *error = ne::project_text(prefs, w);
    };
    size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos) {
        set_error(ne::Wording::of("ne_record_empty"));
        return std::nullopt;
    }
    Game_data d;
    RecordReader reader(d);
    bool ok = json::sax_parse(text.begin(), text.end(), &reader);
    if (reader.not_object) {
        set_error(ne::Wording::of("ne_record_not_object"));
        return std::nullopt;
    }
    if (!ok) {
        // The parser's own words go to the log; the player hears where the text breaks.
        ne::debug_log("the saved text is not valid JSON: " + reader.error);
        std::string where = reader.error_at >= text.size()
                                ? ne::project_text(prefs, "ne_json_ends_early")
                                : ne::project_text(prefs, ne::Wording::of("ne_json_bad_at", {{"at", std::to_string(reader.error_at)}}));
        set_error(ne::Wording::of("ne_record_not_json", {{"reason", where}}));
        return std::nullopt;
    }
    if (notes != nullptr) {
        for (const auto& [name, extra] : reader.cut) {
            auto it = slots().find(name);
            if (it == slots().end() || it->second.kind != Slot::List) continue;
            if (extra == 0) continue;
            notes->push_back(ne::project_text(prefs, ne::Wording::of("ne_list_cut", {{"list", name},
                                                                                  {"count", std::to_string(kMaxLots + extra)},
                                                                                  {"kept", std::to_string(kMaxLots)}})));
        }
    }
    return d;
}
