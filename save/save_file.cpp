#include "save/save_file.h"

#include <algorithm>
#include <array>
#include <deque>
#include <string>
#include <type_traits>

#include "bank/banking.h"
#include "business/business.h"
#include "charts/graph_set.h"
#include "core/date.h"
#include "core/logic.h"
#include "lang/project_texts.h"
#include "news/news_display.h"
#include "person/person.h"
#include "platform/fs.h"
#include "platform/numfmt.h"

namespace {

enum class Ty { I32, I64, F32, Bool };
struct Scalar {
    Ty ty;
    void* p;
};
Scalar S(int32_t& v) { return {Ty::I32, &v}; }
Scalar S(int64_t& v) { return {Ty::I64, &v}; }
Scalar S(float& v) { return {Ty::F32, &v}; }
Scalar S(bool& v) { return {Ty::Bool, &v}; }

constexpr size_t kScalarLines = 113;

// Lines 1..113 in file order. The order is the file's contract: the holdings
// put sugar after steel, the news counters put oil after Gold, and the btc
// trend pair appears twice.
std::array<Scalar, kScalarLines> scalars(const SaveRefs& r) {
    Logic& l = *r.log;
    Date& d = *r.date;
    Banking& b = *r.bank;
    Business& u = *r.bus;
    Person& p = *r.pers;
    news_display& n = *r.news;
    return {{
        S(l.gold), S(l.btc), S(l.cotton), S(l.Gold), S(l.barley), S(l.oil), S(l.steel), S(l.sugar), S(l.it),
        S(l.logistics), S(l.production), S(l.finance), S(l.bankrupcy_counter), S(l.e_index), S(l.e_count),
        S(l.btc_price), S(l.cotton_price), S(l.Gold_price), S(l.sugar_price), S(l.barley_price), S(l.oil_price),
        S(l.steel_price), S(l.stock_it_price), S(l.stock_logistics_price), S(l.stock_production_price),
        S(l.stock_finance_price), S(l.btc_news), S(l.cotton_news), S(l.Gold_news), S(l.sugar_news),
        S(l.barley_news), S(l.oil_news), S(l.steel_news), S(l.it_news), S(l.logistics_news), S(l.production_news),
        S(l.finance_news), S(l.loan_percent), S(l.lend_percent), S(l.btc_average), S(l.cotton_average),
        S(l.Gold_average), S(l.sugar_average), S(l.barley_average), S(l.oil_average), S(l.steel_average),
        S(l.it_average), S(l.logistics_average), S(l.production_average), S(l.finance_average),
        S(l.IT_dividends), S(l.Logistics_dividends), S(l.production_dividends), S(l.finance_dividends),
        S(d.year), S(d.mon),
        S(b.rating), S(b.rating_count), S(b.maxloan), S(b.loaned), S(b.lended), S(b.lend_count),
        S(u.business_open), S(u.revenue_base), S(u.invest), S(u._invest), S(u.max_rev), S(u.max_los),
        S(u.stability), S(u.max_rev_percent), S(u.max_los_percent), S(u.stability_up_cost), S(u.max_rev_up_cost),
        S(u.max_los_up_cost), S(u.invested), S(u.earned), S(u.sell_price), S(u.revenue),
        S(p.health), S(p.happiness), S(p.age), S(p.health_drop), S(p.happiness_drop), S(p.happiness_increase),
        S(p.health_increase), S(p.food_count), S(p.healthcare_count), S(p.housing_count), S(p.leisure_count),
        S(p.total_spent), S(p.maxhealth), S(p.maxhappy), S(p.job), S(p.job_tried), S(p.position_count),
        S(p.job_exp),
        S(n.btc_news_count), S(n.cotton_news_count), S(n.Gold_news_count), S(n.oil_new_count),
        S(n.sugar_news_count), S(n.barley_news_count), S(n.steel_news_count), S(n.it_news_count),
        S(n.log_news_count), S(n.prod_news_count), S(n.fin_news_count),
        S(l.limit_age), S(l.btc_insider), S(l._btc_insider), S(l.btc_insider), S(l._btc_insider),
        S(l.forecast_tried),
    }};
}

std::array<GraphSet::History*, 11> histories(const SaveRefs& r) {
    GraphSet& g = *r.graph;
    return {&g.btc_prices,      &g.cotton_prices,         &g.Gold_prices,          &g.sugar_prices,
            &g.barley_prices,   &g.oil_prices,            &g.steel_prices,         &g.it_stock_prices,
            &g.logistics_stock_prices, &g.production_stock_prices, &g.finance_stock_prices};
}

struct LotList {
    const char* name;
    std::vector<int32_t>* list;
};
std::array<LotList, 22> lot_lists(const SaveRefs& r) {
    Logic& l = *r.log;
    return {{{"btc_av_price", &l.btc_av_price},
             {"btc_av_count", &l.btc_av_count},
             {"cotton_av_price", &l.cotton_av_price},
             {"cotton_av_count", &l.cotton_av_count},
             {"Gold_av_price", &l.Gold_av_price},
             {"Gold_av_count", &l.Gold_av_count},
             {"sugar_av_price", &l.sugar_av_price},
             {"sugar_av_count", &l.sugar_av_count},
             {"barley_av_price", &l.barley_av_price},
             {"barley_av_count", &l.barley_av_count},
             {"oil_av_price", &l.oil_av_price},
             {"oil_av_count", &l.oil_av_count},
             {"steel_av_price", &l.steel_av_price},
             {"steel_av_count", &l.steel_av_count},
             {"it1_av_price", &l.it1_av_price},
             {"it1_av_count", &l.it1_av_count},
             {"logistics_av_price", &l.logistics_av_price},
             {"logistics_av_count", &l.logistics_av_count},
             {"production_av_price", &l.production_av_price},
             {"production_av_count", &l.production_av_count},
             {"finance_av_price", &l.finance_av_price},
             {"finance_av_count", &l.finance_av_count}}};
}

void put_line(std::string& out, const std::string& s) {
    out += s;
    out.push_back('\n');
}

// Reads the lines of a file in order; a line past the end reads as missing.
class LineReader {
public:
    explicit LineReader(std::string_view text) {
        if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
        lines_ = ne::split_lines(std::string(text));
    }
    const std::string* next() { return at_ < lines_.size() ? &lines_[at_++] : nullptr; }
    size_t left() const { return lines_.size() - at_; }
    size_t number() const { return at_; }  // of the line last read, 1-based

private:
    std::vector<std::string> lines_;
    size_t at_ = 0;
};

// A damaged line as the error panel can show it: short, printable ASCII.
std::string shown_text(const std::string& line) {
    std::string out;
    for (char c : line.substr(0, 40)) out.push_back(c >= 0x20 && c < 0x7f ? c : '?');
    return out;
}

// One list: a strict count line, then that many element lines of which the
// unparsable ones are dropped. False when the count line stops the read.
template <class List>
bool read_list(LineReader& in, const char* name, List& list, SaveFileRead& res, const ne::Prefs* prefs) {
    const std::string* line = in.next();
    int32_t count = 0;
    if (line != nullptr) {
        auto c = ne::parse_i32(*line);
        if (!c) {
            res.complete = false;
            res.error = ne::project_text(prefs, ne::Wording::of("ne_list_count_bad", {{"line", std::to_string(in.number())},
                                                                                      {"list", name},
                                                                                      {"text", shown_text(*line)}}));
            return false;
        }
        count = *c;
    }
    list.clear();
    if (count < 0) {
        res.notes.push_back(ne::project_text(prefs, ne::Wording::of("ne_list_negative", {{"line", std::to_string(in.number())},
                                                                                      {"list", name},
                                                                                      {"count", std::to_string(count)}})));
        return true;
    }
    // A count past the end is a short file, which is not an error. Lines past
    // the cap are still consumed, so the next list starts where the file says.
    size_t claimed = static_cast<size_t>(count);
    size_t count_line = in.number();
    size_t n = std::min(claimed, in.left());
    if constexpr (std::is_same_v<List, std::vector<int32_t>>) list.reserve(std::min(n, kMaxLots));
    for (size_t k = 0; k < n; ++k) {
        const std::string* element = in.next();
        if (list.size() == kMaxLots) continue;
        if (auto v = ne::parse_i32(*element)) list.push_back(*v);
    }
    if (claimed > kMaxLots)
        res.notes.push_back(ne::project_text(prefs, ne::Wording::of("ne_list_cut_at_line",
                                                                    {{"line", std::to_string(count_line)},
                                                                     {"list", name},
                                                                     {"count", std::to_string(count)},
                                                                     {"kept", std::to_string(list.size())}})));
    return true;
}

}  // namespace

std::string save_file_path(const std::string& data_dir) { return data_dir + "/" + kSaveFileName; }

std::string save_file_text(const SaveRefs& r) {
    std::string out;
    out.reserve(4096);
    for (const Scalar& s : scalars(r)) {
        switch (s.ty) {
            case Ty::I32: put_line(out, ne::fmt_plain(*static_cast<int32_t*>(s.p))); break;
            case Ty::I64: put_line(out, ne::fmt_plain(*static_cast<int64_t*>(s.p))); break;
            case Ty::F32: put_line(out, ne::fmt_float(*static_cast<float*>(s.p))); break;
            case Ty::Bool: put_line(out, *static_cast<bool*>(s.p) ? "True" : "False"); break;
        }
    }
    for (GraphSet::History* h : histories(r))
        for (int32_t v : *h) put_line(out, ne::fmt_plain(v));
    for (const LotList& l : lot_lists(r)) {
        put_line(out, ne::fmt_plain(static_cast<int64_t>(l.list->size())));
        for (int32_t v : *l.list) put_line(out, ne::fmt_plain(v));
    }
    put_line(out, ne::fmt_plain(static_cast<int64_t>(r.bus->av_revenue.size())));
    for (int32_t v : r.bus->av_revenue) put_line(out, ne::fmt_plain(v));
    return out;
}

SaveFileRead read_save_file(std::string_view text, const SaveRefs& r, const ne::Prefs* prefs) {
    SaveFileRead res;
    LineReader in(text);
    for (const Scalar& s : scalars(r)) {
        const std::string* line = in.next();
        std::string_view t = line ? std::string_view(*line) : std::string_view();
        switch (s.ty) {
            case Ty::I32: *static_cast<int32_t*>(s.p) = ne::parse_i32(t).value_or(0); break;
            case Ty::I64: *static_cast<int64_t*>(s.p) = ne::parse_int(t).value_or(0); break;
            case Ty::F32: *static_cast<float*>(s.p) = ne::parse_float(t).value_or(0.0f); break;
            case Ty::Bool: *static_cast<bool*>(s.p) = ne::parse_bool(t).value_or(false); break;
        }
    }
    for (GraphSet::History* h : histories(r)) {
        for (int32_t& v : *h) {
            const std::string* line = in.next();
            v = line ? ne::parse_i32(*line).value_or(0) : 0;
        }
    }
    for (const LotList& l : lot_lists(r))
        if (!read_list(in, l.name, *l.list, res, prefs)) return res;
    read_list(in, "av_revenue", r.bus->av_revenue, res, prefs);
    // Lines after the revenue history are not ours.
    return res;
}

namespace {

struct RangeCheck {
    const char* name;  // the key of the value's name
    int32_t* value;
    int32_t lo, hi;
};

}  // namespace

std::vector<std::string> bring_loaded_values_into_range(const SaveRefs& r, const ne::Prefs* prefs) {
    Logic& l = *r.log;
    Person& p = *r.pers;
    Business& u = *r.bus;
    // The ranges the tables and texts indexed by these values have. Business
    // levels may be 0: a game that never opened a business keeps them so.
    const RangeCheck checks[] = {
        {"ne_value_rating", &r.bank->rating, 0, 4},
        {"ne_value_food", &p.food_count, 0, 4},
        {"ne_value_healthcare", &p.healthcare_count, 0, 4},
        {"ne_value_housing", &p.housing_count, 0, 4},
        {"ne_value_leisure", &p.leisure_count, 0, 4},
        {"ne_value_position", &p.position_count, 0, 5},
        {"ne_value_profit", &u.max_rev, 0, 10},
        {"ne_value_loss", &u.max_los, 0, 10},
        {"ne_value_stability", &u.stability, 0, 10},
        {"ne_value_month", &r.date->mon, 0, 11},
        // Counted up every month, so a value near the top would overflow.
        {"ne_value_year", &r.date->year, 0, 9999},
        {"ne_value_economy_counter", &l.e_count, 0, 3},
        {"ne_value_economy_index", &l.e_index, -3, 3},
        {"ne_value_btc_news", &l.btc_news, -1, 1},
        {"ne_value_cotton_news", &l.cotton_news, -1, 1},
        {"ne_value_gold_news", &l.Gold_news, -1, 1},
        {"ne_value_sugar_news", &l.sugar_news, -1, 1},
        {"ne_value_barley_news", &l.barley_news, -1, 1},
        {"ne_value_oil_news", &l.oil_news, -1, 1},
        {"ne_value_steel_news", &l.steel_news, -1, 1},
        {"ne_value_it_news", &l.it_news, -1, 1},
        {"ne_value_logistics_news", &l.logistics_news, -1, 1},
        {"ne_value_production_news", &l.production_news, -1, 1},
        {"ne_value_finance_news", &l.finance_news, -1, 1},
    };
    std::vector<std::string> msgs;
    for (const RangeCheck& c : checks) {
        int32_t v = *c.value;
        if (v >= c.lo && v <= c.hi) continue;
        int32_t fixed = std::clamp(v, c.lo, c.hi);
        msgs.push_back(ne::project_text(prefs, ne::Wording::of("ne_value_fixed", {{"name", c.name, true},
                                                                                  {"was", std::to_string(v)},
                                                                                  {"lo", std::to_string(c.lo)},
                                                                                  {"hi", std::to_string(c.hi)},
                                                                                  {"now", std::to_string(fixed)}})));
        *c.value = fixed;
    }
    return msgs;
}

std::string joined_problems(const std::vector<std::string>& parts) {
    std::string s;
    for (const auto& p : parts) s += (s.empty() ? "" : "; ") + p;
    return s;
}
