// The picture of the current game: its months and their JSON form.
#include "save/life_history.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/clock.h"
#include "save/text_room.h"

const SideFile kLifeHistoryFile = {"LifeHistory.json", "Life_history", 4u << 20};

namespace {
const char* const kFormat = "nestegg-life-history";

bool same_month(const LifeMonth& a, const LifeMonth& b) {
    return a.month == b.month && a.cash == b.cash && a.net_worth == b.net_worth && a.debt == b.debt &&
           a.deposit == b.deposit && a.marks == b.marks && a.business == b.business;
}
}  // namespace

void LifeHistory::record(LifeMonth m, uint32_t extra) {
    while (!months.empty() && months.back().month >= m.month) months.pop_back();
    m.marks = extra;
    if (const LifeMonth* b = last()) {
        const bool bankrupt = (extra & kMarkBankruptcy) != 0;
        if (b->debt == 0 && m.debt > 0) m.marks |= kMarkLoanTaken;
        // A bankruptcy settles the loan: that is no repayment.
        if (b->debt > 0 && m.debt == 0 && !bankrupt) m.marks |= kMarkLoanRepaid;
        if (!b->business && m.business) m.marks |= kMarkBusinessOpened;
        if (b->business && !m.business && !bankrupt) m.marks |= kMarkBusinessSold;
    }
    months.push_back(m);
    if (months.size() > kLifeMonthsCap) months.erase(months.begin(), months.end() - kLifeMonthsCap);
}

std::string new_game_id() {
    char buf[20];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(ne::unpredictable_bits()));
    return buf;
}

std::string life_history_json(const LifeHistory& h) {
    // Written straight into its text as the JSON library writes the same
    // tree (compact, invalid UTF-8 replaced): it is written after every month,
    // and building the tree of a long life took far longer than the month.
    using Json = nlohmann::ordered_json;
    auto text = [](const std::string& s) { return Json(s).dump(-1, ' ', false, Json::error_handler_t::replace); };
    std::string out = std::string("{\"format\":\"") + kFormat + "\",\"version\":1,\"id\":" + text(h.id);
    if (!h.day.empty()) out += ",\"day\":" + text(h.day);
    if (!h.seed.empty()) out += ",\"seed\":" + text(h.seed);
    if (!h.ended.empty()) out += ",\"ended\":" + text(h.ended);
    // month, cash, net worth, debt, deposit, marks, business open (0/1)
    out += ",\"months\":[";
    // The rows' text is kept (per thread) with the months it was written
    // from: a history only gains a month at a time, so the rows of the months
    // it shares with the kept ones are copied and only the rest are written.
    struct Kept {
        std::vector<LifeMonth> months;
        std::string rows;          // each row followed by a comma
        std::vector<size_t> ends;  // where each row's text ends
    };
    thread_local Kept kept;
    size_t same = 0;
    const size_t shared = std::min(kept.months.size(), h.months.size());
    while (same < shared && same_month(kept.months[same], h.months[same])) ++same;
    kept.months.resize(same);
    kept.ends.resize(same);
    kept.rows.resize(same == 0 ? 0 : kept.ends.back());
    const size_t added = h.months.size() - same;
    char* const begin = save_text::room(added * (2 + 7 * 21));
    char* p = begin;
    for (size_t i = same; i < h.months.size(); ++i) {
        const LifeMonth& m = h.months[i];
        *p++ = '[';
        for (int64_t v : {int64_t{m.month}, m.cash, m.net_worth, m.debt, m.deposit, int64_t{m.marks}}) {
            p = save_text::put_i64(p, v);
            *p++ = ',';
        }
        *p++ = m.business ? '1' : '0';
        *p++ = ']';
        *p++ = ',';
        kept.ends.push_back(kept.rows.size() + static_cast<size_t>(p - begin));
        kept.months.push_back(m);
    }
    kept.rows.append(begin, static_cast<size_t>(p - begin));
    out.reserve(out.size() + kept.rows.size() + 3);
    out.append(kept.rows, 0, kept.rows.empty() ? 0 : kept.rows.size() - 1);  // no comma after the last row
    out += "]}\n";
    return out;
}

std::optional<LifeHistory> life_history_from_json(const std::string& text, ne::Wording& why) {
    auto fail = [&](std::string reason) {
        why = ne::Wording::as_is(std::move(reason));
        return std::nullopt;
    };
    nlohmann::json j;
    if (!side_json(text, kFormat, "it is not a game's picture", j, why)) return std::nullopt;
    LifeHistory h;
    auto str = [&](const char* k, std::string& v) {
        auto it = j.find(k);
        if (it == j.end()) return true;
        if (!it->is_string() || it->get_ref<const std::string&>().size() > 64) return false;
        v = it->get<std::string>();
        return true;
    };
    if (!str("id", h.id) || h.id.empty() || !str("day", h.day) || !str("seed", h.seed) || !str("ended", h.ended))
        return fail("its marks are not texts");
    if (!j.contains("months") || !j["months"].is_array()) return fail("it holds no months");
    if (j["months"].size() > kLifeMonthsCap) return fail("it holds more months than a game can have");
    size_t n = 0;
    for (const auto& r : j["months"]) {
        ++n;
        const std::string at = "month " + std::to_string(n);
        if (!r.is_array() || r.size() != 7) return fail(at + " is not a row of seven figures");
        for (const auto& v : r)
            if (!v.is_number_integer() || (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)))
                return fail(at + " holds a figure that is not a whole number");
        LifeMonth m;
        const int64_t month = r[0].get<int64_t>(), marks = r[5].get<int64_t>(), bus = r[6].get<int64_t>();
        if (month < 0 || month > INT32_MAX || marks < 0 || marks > kMarkAll || (bus != 0 && bus != 1))
            return fail(at + " holds a figure out of range");
        if (!h.months.empty() && month <= h.months.back().month) return fail(at + " is out of order");
        m.month = static_cast<int32_t>(month);
        m.cash = r[1].get<int64_t>();
        m.net_worth = r[2].get<int64_t>();
        m.debt = r[3].get<int64_t>();
        m.deposit = r[4].get<int64_t>();
        m.marks = static_cast<uint32_t>(marks);
        m.business = bus == 1;
        h.months.push_back(m);
    }
    return h;
}

std::optional<LifeHistory> own_life_history(const ne::Services& sv, int32_t month, int64_t cash) {
    SideRead r = side_read(sv, kLifeHistoryFile);
    if (!r.text) return std::nullopt;
    ne::Wording why;
    std::optional<LifeHistory> h = life_history_from_json(*r.text, why);
    if (!h) return std::nullopt;
    while (!h->months.empty() && h->months.back().month > month) h->months.pop_back();
    const LifeMonth* last = h->last();
    if (last == nullptr || last->month != month || last->cash != cash) return std::nullopt;
    return h;
}
