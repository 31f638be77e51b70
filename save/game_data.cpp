#include "save/game_data.h"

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
#include "core/logic.h"
#include "lang/project_texts.h"
#include "platform/log.h"
#include "news/news_display.h"
#include "person/person.h"

namespace {

#define GD_COUNT_SCALAR(type, name, obj) +1
#define GD_COUNT_LIST(name) +1
static_assert(0 GAME_DATA_SCALARS(GD_COUNT_SCALAR) == 111, "111 scalar fields");
static_assert(0 GAME_DATA_HISTORIES(GD_COUNT_LIST) == 11, "eleven histories");
static_assert(0 GAME_DATA_LISTS(GD_COUNT_LIST) == 22, "22 lot lists");
#undef GD_COUNT_LIST
#undef GD_COUNT_SCALAR

using ojson = nlohmann::ordered_json;
using json = nlohmann::json;

// The shortest decimal that reads back to the same float, as a double, so the
// text holds 0.1 and not 0.10000000149011612.
ojson float_value(float f) {
    if (!std::isfinite(f)) return nullptr;  // JSON has no infinity or NaN
    char buf[32];
    for (int prec = 6; prec <= 9; ++prec) {
        std::snprintf(buf, sizeof buf, "%.*g", prec, static_cast<double>(f));
        if (std::strtof(buf, nullptr) == f) break;
    }
    double d = std::strtod(buf, nullptr);
    // Reading the double back as a float must give f again, not a neighbour
    // through double rounding.
    return static_cast<float>(d) == f ? d : static_cast<double>(f);
}


// Where a top-level key's value goes.
struct Slot {
    enum Kind { I32, I64, F32, Bool, List } kind;
    int32_t Game_data::*i32 = nullptr;
    int64_t Game_data::*i64 = nullptr;
    float Game_data::*f32 = nullptr;
    bool Game_data::*flag = nullptr;
    std::vector<int32_t> Game_data::*list = nullptr;
};
Slot slot_of(int32_t Game_data::*m) { return {Slot::I32, m, nullptr, nullptr, nullptr, nullptr}; }
Slot slot_of(int64_t Game_data::*m) { return {Slot::I64, nullptr, m, nullptr, nullptr, nullptr}; }
Slot slot_of(float Game_data::*m) { return {Slot::F32, nullptr, nullptr, m, nullptr, nullptr}; }
Slot slot_of(bool Game_data::*m) { return {Slot::Bool, nullptr, nullptr, nullptr, m, nullptr}; }
Slot slot_of(std::vector<int32_t> Game_data::*m) { return {Slot::List, nullptr, nullptr, nullptr, nullptr, m}; }

const std::unordered_map<std::string_view, Slot>& slots() {
    static const std::unordered_map<std::string_view, Slot> table = [] {
        std::unordered_map<std::string_view, Slot> t;
#define GD_SLOT(type, name, obj) t.emplace(#name, slot_of(&Game_data::name));
#define GD_SLOT_LIST(name) t.emplace(#name, slot_of(&Game_data::name));
        GAME_DATA_SCALARS(GD_SLOT)
        GAME_DATA_HISTORIES(GD_SLOT_LIST)
        GAME_DATA_LISTS(GD_SLOT_LIST)
#undef GD_SLOT_LIST
#undef GD_SLOT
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
            if (s.kind == Slot::Bool) d.*s.flag = v;
        });
    }
    bool number_integer(int64_t v) { return integer(v); }
    bool number_unsigned(uint64_t v) {
        return v > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) ? scalar([](Game_data&, const Slot&) {})
                                                                               : integer(static_cast<int64_t>(v));
    }
    bool number_float(double v, const std::string&) {
        return scalar([v](Game_data& d, const Slot& s) {
            if (s.kind == Slot::F32) d.*s.f32 = to_float(v);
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
            case Slot::I32: d_.*slot_->i32 = 0; break;
            case Slot::I64: d_.*slot_->i64 = 0; break;
            case Slot::F32: d_.*slot_->f32 = 0; break;
            case Slot::Bool: d_.*slot_->flag = false; break;
            case Slot::List: (d_.*slot_->list).clear(); break;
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
                auto& list = d_.*slot_->list;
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
                        d.*s.i32 = static_cast<int32_t>(v);
                    break;
                case Slot::I64: d.*s.i64 = v; break;
                case Slot::F32: d.*s.f32 = static_cast<float>(v); break;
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

Game_data game_data_from(const SaveRefs& r) {
    Game_data d;
#define GD_COPY(type, name, obj) d.name = r.obj->name;
#define GD_HIST(name) d.name = to_list(r.graph->name);
#define GD_LOTS(name) d.name = r.log->name;
    GAME_DATA_SCALARS(GD_COPY)
    GAME_DATA_HISTORIES(GD_HIST)
    GAME_DATA_LISTS(GD_LOTS)
#undef GD_LOTS
#undef GD_HIST
#undef GD_COPY
    d.av_revenue = r.bus->av_revenue;
    return d;
}

void game_data_restore(Game_data&& d, const SaveRefs& r) {
#define GD_COPY(type, name, obj) r.obj->name = d.name;
#define GD_HIST(name) to_history(d.name, r.graph->name);
#define GD_LOTS(name) r.log->name = std::move(d.name);
    GAME_DATA_SCALARS(GD_COPY)
    GAME_DATA_HISTORIES(GD_HIST)
    GAME_DATA_LISTS(GD_LOTS)
#undef GD_LOTS
#undef GD_HIST
#undef GD_COPY
    // The text never carries the revenue history.
    r.bus->av_revenue.clear();
}

namespace {

// The record is written straight into its text, as the JSON library would
// write it: it is saved every month, and building a tree of 144 values first
// took most of a month's time.
// A float in the library's own number form. Finding the shortest form takes a
// few rounds of printing and reading; the saved floats mostly keep their
// values from month to month, so recent texts are remembered (per thread, as
// games may be saved on several threads at once).
const std::string& float_text(float v) {
    struct Entry {
        uint32_t bits = 0;
        bool used = false;
        std::string text;
    };
    thread_local std::array<Entry, 64> recent;
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    Entry& e = recent[(bits * 2654435761u) >> 26];
    if (!e.used || e.bits != bits) {
        e.bits = bits;
        e.used = true;
        e.text = float_value(v).dump();
    }
    return e.text;
}

class RecordWriter {
public:
    explicit RecordWriter(size_t bound) : out_(bound, '\0'), p_(out_.data()) {}
    void key(const char* name, size_t len) {
        *p_++ = '"';
        std::memcpy(p_, name, len);
        p_ += len;
        *p_++ = '"';
        *p_++ = ':';
    }
    void value(int64_t v) { p_ = std::to_chars(p_, p_ + 24, v).ptr; }
    void value(int32_t v) { value(static_cast<int64_t>(v)); }
    void value(bool v) { text(v ? "true" : "false"); }
    void value(float v) { text(float_text(v)); }
    template <class List>
    void list(const List& l) {
        *p_++ = '[';
        bool first = true;
        for (int32_t v : l) {
            if (!first) *p_++ = ',';
            first = false;
            value(v);
        }
        *p_++ = ']';
    }
    void put(char c) { *p_++ = c; }
    std::string done() {
        out_.resize(static_cast<size_t>(p_ - out_.data()));
        return std::move(out_);
    }

private:
    void text(const std::string& t) {
        std::memcpy(p_, t.data(), t.size());
        p_ += t.size();
    }
    std::string out_;
    char* p_;
};

}  // namespace

std::string game_data_to_json(const Game_data& d) {
    // Room for every key with its quotes and colon, the longest number or
    // float text of each scalar, and the longest integer of each list entry.
    size_t bound = 2;
    size_t entries = 0;
#define GD_ROOM(type, name, obj) bound += sizeof(#name) + 3 + 32;
#define GD_ROOM_LIST(name)                   \
    bound += sizeof(#name) + 3 + 3;          \
    entries += d.name.size();
    GAME_DATA_SCALARS(GD_ROOM)
    GAME_DATA_HISTORIES(GD_ROOM_LIST)
    GAME_DATA_LISTS(GD_ROOM_LIST)
#undef GD_ROOM_LIST
#undef GD_ROOM
    bound += entries * 12;
    RecordWriter w(bound);
    w.put('{');
    const char* sep = "";
#define GD_PUT(type, name, obj)        \
    if (*sep) w.put(',');              \
    sep = ",";                         \
    w.key(#name, sizeof(#name) - 1);   \
    w.value(d.name);
#define GD_PUT_LIST(name)            \
    w.put(',');                      \
    w.key(#name, sizeof(#name) - 1); \
    w.list(d.name);
    GAME_DATA_SCALARS(GD_PUT)
    GAME_DATA_HISTORIES(GD_PUT_LIST)
    GAME_DATA_LISTS(GD_PUT_LIST)
#undef GD_PUT_LIST
#undef GD_PUT
    w.put('}');
    return w.done();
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
