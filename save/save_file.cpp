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
#include "save/float_texts.h"
#include "save/saved_fields.h"
#include "save/text_room.h"

namespace {

// A line read into a value (0 or false where it is not one).
void read_value(std::string_view t, int32_t& v) { v = ne::parse_i32(t).value_or(0); }
void read_value(std::string_view t, int64_t& v) { v = ne::parse_int(t).value_or(0); }
void read_value(std::string_view t, float& v) { v = ne::parse_float(t).value_or(0.0f); }
void read_value(std::string_view t, bool& v) { v = ne::parse_bool(t).value_or(false); }

// A value's line at p, its end returned: digits as ne::fmt_plain writes them,
// floats as ne::fmt_float does, switches as "True" / "False".
char* put_line(char* p, int32_t v) { return save_text::put_i32(p, v); }
char* put_line(char* p, int64_t v) { return save_text::put_i64(p, v); }
char* put_line(char* p, float v) { return save_text::put_text(p, save_text::cached_float_text<save_text::file_float_text>(v)); }
char* put_line(char* p, bool v) { return save_text::put_text(p, v ? std::string_view("True") : "False"); }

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
    write_save_file_text(r, out);
    return out;
}

// Everything it calls is inlined, so the write position and the lists'
// places stay in registers through the spelled-out visit of every value.
[[gnu::flatten]] void write_save_file_text(const SaveRefs& r, std::string& out) {
    // Room for the longest line of every scalar and every list entry.
    size_t entries = 1 + r.bus->av_revenue.size();
    for (const AssetMembers& m : kAssetMembers)
        entries += (r.graph->*m.history).size() + 2 + (r.log->*m.lot_values).size() + (r.log->*m.lot_counts).size();
    char* const begin = save_text::room(kSavedFieldCount * (save_text::kFloatTextRoom + 2) + entries * 22);
    char* p = begin;
    visit_saved_values(r, [&p](const auto& v) {
        p = put_line(p, v);
        *p++ = '\n';
    });
    // The lists through this thread's kept list texts, one slot each.
    thread_local save_text::List_texts kept(3 * kAssetTable.size() + 1);
    size_t slot = 0;
    auto list = [&p, &slot](const auto& l, bool counted) {
        if (counted) {
            p = save_text::put_u64(p, l.size());
            *p++ = '\n';
        }
        p = kept.put(p, slot++, l, '\n');
    };
    // Then each asset's history, and its purchase lots (values, then counts).
    for (const AssetRow& a : kAssetTable) list(r.graph->*members_of(a).history, false);
    for (const AssetRow& a : kAssetTable) {
        list(r.log->*members_of(a).lot_values, true);
        list(r.log->*members_of(a).lot_counts, true);
    }
    list(r.bus->av_revenue, true);
    out.assign(begin, static_cast<size_t>(p - begin));
}

SaveFileRead read_save_file(std::string_view text, const SaveRefs& r, const ne::Prefs* prefs) {
    SaveFileRead res;
    LineReader in(text);
    visit_saved_values(r, [&in](auto& v) {
        const std::string* line = in.next();
        read_value(line ? std::string_view(*line) : std::string_view(), v);
    });
    for (const AssetRow& a : kAssetTable) {
        for (int32_t& v : r.graph->*members_of(a).history) {
            const std::string* line = in.next();
            v = line ? ne::parse_i32(*line).value_or(0) : 0;
        }
    }
    for (const AssetRow& a : kAssetTable) {
        if (!read_list(in, a.lot_values_name, r.log->*members_of(a).lot_values, res, prefs)) return res;
        if (!read_list(in, a.lot_counts_name, r.log->*members_of(a).lot_counts, res, prefs)) return res;
    }
    read_list(in, "av_revenue", r.bus->av_revenue, res, prefs);
    // Lines after the revenue history are not ours.
    return res;
}

std::optional<ne::Wording> not_a_save_file(std::string_view text, const std::string& file) {
    // The head of every save: numbers, and "True" / "False" for switches.
    constexpr size_t kHead = 8;
    LineReader in(text);
    const size_t lines = in.left();
    for (size_t i = 0; i < kHead && in.left() > 0; ++i) {
        const std::string& line = *in.next();
        if (!ne::parse_int(line) && !ne::parse_float(line) && !ne::parse_bool(line))
            return ne::Wording::of("ne_save_not_values",
                                   {{"file", file}, {"line", std::to_string(in.number())}, {"text", shown_text(line)}});
    }
    if (lines < kSavedFieldCount)
        return ne::Wording::of("ne_save_too_short",
                               {{"file", file}, {"lines", std::to_string(lines)}, {"least", std::to_string(kSavedFieldCount)}});
    return std::nullopt;
}

std::vector<std::string> bring_loaded_values_into_range(const SaveRefs& r, const ne::Prefs* prefs) {
    // The ranges the tables and texts indexed by these values have.
    std::vector<std::string> msgs;
    for (size_t k : kRangeCheckOrder) {
        const SavedField& c = kSavedFields[k];
        int32_t& value = *static_cast<int32_t*>(saved_field_address(c, r));
        int32_t v = value;
        if (v >= c.lo && v <= c.hi) continue;
        int32_t fixed = std::clamp(v, c.lo, c.hi);
        msgs.push_back(ne::project_text(prefs, ne::Wording::of("ne_value_fixed", {{"name", c.range_key, true},
                                                                                  {"was", std::to_string(v)},
                                                                                  {"lo", std::to_string(c.lo)},
                                                                                  {"hi", std::to_string(c.hi)},
                                                                                  {"now", std::to_string(fixed)}})));
        value = fixed;
    }
    return msgs;
}

std::string joined_problems(const std::vector<std::string>& parts) {
    std::string s;
    for (const auto& p : parts) s += (s.empty() ? "" : "; ") + p;
    return s;
}
