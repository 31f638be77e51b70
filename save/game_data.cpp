#include "save/game_data.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

#include "bank/banking.h"
#include "business/business.h"
#include "charts/graph_set.h"
#include "core/date.h"
#include "core/logic.h"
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

ojson to_value(int32_t v) { return v; }
ojson to_value(int64_t v) { return v; }
ojson to_value(bool v) { return v; }
ojson to_value(float v) { return float_value(v); }

std::optional<int64_t> json_int(const json& v) {
    if (v.is_number_unsigned()) {
        uint64_t u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
        return static_cast<int64_t>(u);
    }
    if (v.is_number_integer()) return v.get<int64_t>();
    return std::nullopt;
}

std::optional<int32_t> json_i32(const json& v) {
    auto i = json_int(v);
    if (!i || *i < std::numeric_limits<int32_t>::min() || *i > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(*i);
}

void from_value(const json& v, int64_t& out) { out = json_int(v).value_or(0); }
void from_value(const json& v, int32_t& out) { out = json_i32(v).value_or(0); }
void from_value(const json& v, bool& out) { out = v.is_boolean() && v.get<bool>(); }
void from_value(const json& v, float& out) {
    if (!v.is_number()) {
        out = 0;
        return;
    }
    double d = v.get<double>();
    // A double beyond the float range has no float value; take the infinity.
    if (d > std::numeric_limits<float>::max()) out = std::numeric_limits<float>::infinity();
    else if (d < -std::numeric_limits<float>::max()) out = -std::numeric_limits<float>::infinity();
    else out = static_cast<float>(d);
}
void from_value(const json& v, std::vector<int32_t>& out) {
    out.clear();
    if (!v.is_array()) return;
    out.reserve(v.size());
    for (const json& e : v)
        if (auto i = json_i32(e)) out.push_back(*i);
}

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

std::string game_data_to_json(const Game_data& d) {
    ojson j = ojson::object();
#define GD_PUT(type, name, obj) j[#name] = to_value(d.name);
#define GD_PUT_LIST(name) j[#name] = d.name;
    GAME_DATA_SCALARS(GD_PUT)
    GAME_DATA_HISTORIES(GD_PUT_LIST)
    GAME_DATA_LISTS(GD_PUT_LIST)
#undef GD_PUT_LIST
#undef GD_PUT
    // No strings today, but a replacing handler keeps dump from ever throwing.
    return j.dump(-1, ' ', false, ojson::error_handler_t::replace);
}

std::optional<Game_data> game_data_from_json(std::string_view text, std::string* error) {
    auto set_error = [&](const std::string& e) {
        if (error) *error = e;
    };
    size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos) {
        set_error("the saved text is empty");
        return std::nullopt;
    }
    json j = json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) {
        set_error("the saved text is not valid JSON");
        return std::nullopt;
    }
    if (!j.is_object()) {
        set_error("the saved text is not a JSON object");
        return std::nullopt;
    }
    Game_data d;
    const json::object_t& obj = j.get_ref<const json::object_t&>();
    auto read = [&obj](const char* key, auto& field) {
        auto it = obj.find(key);
        if (it != obj.end()) from_value(it->second, field);
    };
#define GD_GET(type, name, obj) read(#name, d.name);
#define GD_GET_LIST(name) read(#name, d.name);
    GAME_DATA_SCALARS(GD_GET)
    GAME_DATA_HISTORIES(GD_GET_LIST)
    GAME_DATA_LISTS(GD_GET_LIST)
#undef GD_GET_LIST
#undef GD_GET
    return d;
}
