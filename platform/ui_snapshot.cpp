/*
 * Writes a widget tree as JSON in three forms: the shown widgets with their state, the whole tree
 * with its layout answers, and the changes since the last call. They share own_members for a
 * widget's own fields and differ in its with_shown flag and in how they walk the children. The
 * text grows in one Out, whose first_ flag places the commas, so its calls must follow the
 * nesting: open, then key or item before each value, then close. Between calls only the last
 * root's id is kept, per thread, to tell a new tree from a known one.
 */
#include "platform/ui_snapshot.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "platform/presentation.h"

namespace ui {
namespace {

// The JSON written straight into a string, byte for byte as nlohmann-json's
// dump(-1, ' ', false, replace) writes the same tree: the page and the tests
// read it, and a tree built first and dumped after cost the console's `tree`
// answer several times what the rest of a fuzz input costs.
class Out {
public:
    std::string s;

    // Opening sets first_ so that the first member gets no comma. Closing clears it, because the
    // finished container is itself a value and what comes next beside it needs one, as in
    // {"a":[],"b":1}.
    void open() { s += '{', first_ = true; }
    void close() { s += '}', first_ = false; }
    void open_array() { s += '[', first_ = true; }
    void close_array() { s += ']', first_ = false; }
    // A member's name (a literal of this file: nothing to escape).
    void key(std::string_view k) {
        char buf[48];
        size_t n = 0;
        if (!first_) buf[n++] = ',';
        // The 4 are the comma, two quotes and colon, so a name of up to 44 bytes fits. On the long
        // path buf is dropped, and item writes the comma instead.
        if (k.size() + 4 > sizeof buf) {  // longer than any name here
            item();
            value(k);
            s += ':';
            first_ = true;
            return;
        }
        buf[n++] = '"';
        std::memcpy(buf + n, k.data(), k.size());
        n += k.size();
        buf[n++] = '"';
        buf[n++] = ':';
        s.append(buf, n);
        first_ = true;  // the value that follows needs no comma
    }
    // A member's name made by the game (a chart's categories), escaped as a text.
    void key_text(std::string_view k) {
        item();
        value(k);
        s += ':';
        first_ = true;
    }
    // Before an array element.
    void item() {
        if (!first_) s += ',';
        first_ = false;
    }
    void value(bool b) { s += b ? "true" : "false", first_ = false; }
    void value(uint64_t v) { integer(v); }
    void value(int v) { integer(v); }
    // Floats as nlohmann stores them: widened to double, shortest round trip.
    void value(float v) { value(static_cast<double>(v)); }
    void value(double v) {
        first_ = false;
        // JSON has no form for infinity or NaN; nlohmann writes null for them too.
        if (!std::isfinite(v)) {
            s += "null";
            return;
        }
        char buf[64];
        // This is the library's internal routine, so look at it again when the library is updated.
        // std::to_chars would write 1.0 as 1, where this keeps 1.0. A float 0.1 comes out as
        // 0.10000000149011612, since it was widened first.
        char* end = nlohmann::detail::to_chars(buf, buf + sizeof buf, v);
        s.append(buf, end);
    }
    // Without this overload a char pointer would convert to bool ahead of string_view, and the
    // text would be written as true.
    void value(const char* v) { value(std::string_view(v)); }
    void value(const std::string& v) { value(std::string_view(v)); }
    void value(std::string_view v);
    void value(const std::vector<std::string>& v) {
        open_array();
        for (const auto& e : v) {
            item();
            value(e);
        }
        close_array();
    }
    template <class T>
    void member(std::string_view k, const T& v) {
        key(k);
        value(v);
    }

private:
    template <class T>
    void integer(T v) {
        // The longest 64-bit number has 20 characters, so to_chars cannot run out of room and its
        // error code needs no look.
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        s.append(buf, r.ptr);
        first_ = false;
    }
    bool first_ = true;
};

// Well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF):
// what nlohmann writes through unchanged.
bool well_formed(std::string_view v) {
    size_t i = 0;
    auto cont = [&](size_t at, unsigned lo, unsigned hi) {
        // A sequence cut off by the end of the text counts as badly formed.
        if (at >= v.size()) return false;
        auto c = static_cast<unsigned char>(v[at]);
        return c >= lo && c <= hi;
    };
    while (i < v.size()) {
        auto c = static_cast<unsigned char>(v[i]);
        // The length of the sequence starting here, or 0 when it is bad. A lone continuation byte,
        // C0, C1 and F5 upward match no case and keep the 0. E2 82 AC gives 3, while E0 80 80
        // gives 0, because after E0 the second byte must be at least A0.
        size_t n = 0;
        if (c < 0x80) n = 1;
        else if (c >= 0xC2 && c <= 0xDF) n = cont(i + 1, 0x80, 0xBF) ? 2 : 0;
        else if (c == 0xE0) n = cont(i + 1, 0xA0, 0xBF) && cont(i + 2, 0x80, 0xBF) ? 3 : 0;
        else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF)
            n = cont(i + 1, 0x80, 0xBF) && cont(i + 2, 0x80, 0xBF) ? 3 : 0;
        else if (c == 0xED) n = cont(i + 1, 0x80, 0x9F) && cont(i + 2, 0x80, 0xBF) ? 3 : 0;
        else if (c == 0xF0) n = cont(i + 1, 0x90, 0xBF) && cont(i + 2, 0x80, 0xBF) && cont(i + 3, 0x80, 0xBF) ? 4 : 0;
        else if (c >= 0xF1 && c <= 0xF3)
            n = cont(i + 1, 0x80, 0xBF) && cont(i + 2, 0x80, 0xBF) && cont(i + 3, 0x80, 0xBF) ? 4 : 0;
        else if (c == 0xF4) n = cont(i + 1, 0x80, 0x8F) && cont(i + 2, 0x80, 0xBF) && cont(i + 3, 0x80, 0xBF) ? 4 : 0;
        if (n == 0) return false;
        i += n;
    }
    return true;
}

// The bytes a text is written with as they are (in well-formed UTF-8).
constexpr std::array<bool, 256> plain_bytes() {
    std::array<bool, 256> t{};
    // Control characters below 0x20, the quote, the backslash and bytes from 0x80 on stay false,
    // which sends them to the slower part of Out::value. 0x7F is plain.
    for (int c = 0x20; c < 0x80; ++c) t[static_cast<size_t>(c)] = c != '"' && c != '\\';
    return t;
}
constexpr std::array<bool, 256> kPlain = plain_bytes();

// Copies plain bytes in runs and breaks a run only at a byte that needs an escape; run is the
// first byte not yet written. For a"b, the quote at index 1 appends a, then the backslash and the
// quote, and sets run to 2; the append after the loop writes b.
void Out::value(std::string_view v) {
    first_ = false;
    // Where this value begins. A badly formed text is cut back to here, opening quote included,
    // because dump writes the whole value again with its own quotes.
    const size_t at = s.size();
    s += '"';
    size_t run = 0;
    bool checked = false;  // the rest from the first byte past ASCII on
    for (size_t i = 0; i < v.size(); ++i) {
        auto c = static_cast<unsigned char>(v[i]);
        if (kPlain[c]) continue;
        if (c >= 0x80) {
            // Checking from i on is enough, as the bytes before it are all ASCII. One pass covers
            // the rest, so later bytes past ASCII simply stay in the run.
            if (!checked && !well_formed(v.substr(i))) {
                // Rare (damaged texts): nlohmann's own replacement of the bad bytes.
                s.resize(at);
                s += nlohmann::json(std::string(v)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
                return;
            }
            checked = true;
            continue;
        }
        s.append(v.data() + run, i - run);
        run = i + 1;
        s += '\\';
        switch (c) {
            case '"': s += '"'; break;
            case '\\': s += '\\'; break;
            case '\b': s += 'b'; break;
            case '\t': s += 't'; break;
            case '\n': s += 'n'; break;
            case '\f': s += 'f'; break;
            case '\r': s += 'r'; break;
            default: {
                // The backslash is already written. Byte 0x1B becomes u001b: the high half is 1,
                // the low half 11, which is the digit b.
                static const char hex[] = "0123456789abcdef";
                s += "u00";
                s += hex[c >> 4];
                s += hex[c & 0xF];
            }
        }
    }
    s.append(v.data() + run, v.size() - run);
    s += '"';
}

bool is_caption(const Widget& w) {
    const Widget* p = w.parent();
    // Only the label that the button or toggle names as its caption counts; another label inside
    // it is an ordinary child.
    if (p == nullptr || w.kind() != Kind::Label) return false;
    if (p->kind() == Kind::Button) return static_cast<const Button*>(p)->caption() == &w;
    if (p->kind() == Kind::Toggle) return static_cast<const Toggle*>(p)->caption() == &w;
    return false;
}

// What a control without a caption of its own shows instead (a renderer
// reads the text only when the caption is empty).
void caption_json(const Widget& w, Out& o) {
    Caption c = caption_of(w);
    // An icon wins over a text. A caption equal to the text member is left out, so a missing
    // caption means that the text serves.
    if (c.icon != Icon::None) o.member("caption_icon", icon_name(c.icon));
    else if (c.text != text_of(&w)) o.member("caption", c.text);
}

// The x and y of a chart's points, as two arrays.
void points_json(const std::vector<ChartPoint>* pts, std::string_view xs, std::string_view ys, Out& o, bool xs_first) {
    // Each array has to be finished before the next begins, hence two passes over the points. With
    // xs_first the first pass writes x, otherwise y. Null points still give both names, each with
    // an empty array.
    for (int pass = 0; pass < 2; ++pass) {
        bool x = (pass == 0) == xs_first;
        o.key(x ? xs : ys);
        o.open_array();
        if (pts != nullptr)
            for (const auto& p : *pts) {
                o.item();
                o.value(x ? p.x : p.y);
            }
        o.close_array();
    }
}

// The widget's own members, without its children (the object left open).
void own_members(const Widget& w, bool with_shown, Out& o) {
    o.member("id", w.id());
    o.member("kind", kind_name(w.kind()));
    o.member("name", w.name());
    if (w.role() != Role::None) o.member("role", role_name(w.role()));
    if (with_shown) {
        o.member("shown", w.shown());
        // From here on most members are left out at their default, so in a change list a missing
        // title means an empty one, and not that the title is unchanged.
        if (!w.title().empty()) o.member("title", w.title());
        if (!w.access_name().empty()) o.member("access", w.access_name());
        if (w.announce()) o.member("announce", true);
        if (w.same_line()) o.member("same_line", true);
        if (w.enter_key()) o.member("enter_key", true);
        if (w.width() > 0) o.member("width", w.width());
        if (w.height() > 0) o.member("height", w.height());
        if (w.y_offset() != 0) o.member("y_offset", w.y_offset());
        // The presentation policy's layout answers, so that no renderer writes its own.
        if (lays_out_as_row(w)) o.member("row", true);
        if (heads_list(w)) o.member("header", true);
        if (goes_last(w)) o.member("last", true);
    }
    switch (w.kind()) {
        case Kind::Label: {
            const auto& l = static_cast<const Label&>(w);
            o.member("text", l.text());
            if (l.color() == Color::Red) o.member("color", "red");
            if (with_shown && is_heading(l)) o.member("heading", true);
            break;
        }
        case Kind::Button:
            o.member("text", text_of(&w));
            if (with_shown) caption_json(w, o);
            // Always written for tabs, so a change list also tells a choice that ended.
            if (w.role() == Role::Tab) o.member("selected", static_cast<const Button&>(w).selected());
            break;
        case Kind::Slider: {
            const auto& s = static_cast<const Slider&>(w);
            o.member("min", s.min());
            o.member("max", s.max());
            o.member("value", s.value());
            if (with_shown) o.member("whole", s.whole());
            o.member("value_text", value_text(s));
            break;
        }
        case Kind::Toggle:
            o.member("on", static_cast<const Toggle&>(w).on());
            if (with_shown) {
                o.member("text", text_of(&w));
                caption_json(w, o);
            }
            break;
        case Kind::Dropdown: {
            const auto& d = static_cast<const Dropdown&>(w);
            o.member("options", d.options());
            o.member("value", d.value());
            break;
        }
        case Kind::FillBar:
            o.member("fill", static_cast<const FillBar&>(w).fill());
            // Always written, so a change list also tells a bar that is low no more.
            if (with_shown) o.member("low", is_low(static_cast<const FillBar&>(w)));
            break;
        case Kind::Image:
            if (with_shown) o.member("icon", icon_name(static_cast<const Image&>(w).icon()));
            break;
        case Kind::Chart: {
            const auto& c = static_cast<const Chart&>(w);
            o.key("categories");
            o.open();
            for (const auto& [name, points] : c.data()) {
                // Only the y values go here; the x values are written further down, and only with
                // with_shown.
                o.key_text(name);
                o.open_array();
                for (const auto& p : points) {
                    o.item();
                    o.value(p.y);
                }
                o.close_array();
            }
            o.close();
            if (with_shown) {
                points_json(c.series(Role::Price), "x", "series", o, false);
                // The marks, their names and years_from are written only for a chart that has
                // lines.
                if (!c.lines().empty()) {
                    o.key("lines");
                    o.open_array();
                    // Counts the lines in order, so a line's dash follows from its position and
                    // not from its name; adding a line in front shifts the others.
                    size_t index = 0;
                    for (const auto& [cat, label] : c.lines()) {
                        o.item();
                        o.open();
                        o.member("name", cat);
                        o.member("label", label);
                        if (c.faint(cat)) o.member("faint", true);
                        // A line whose category has no data is still written, with empty x and y
                        // arrays.
                        auto it = c.data().find(cat);
                        points_json(it != c.data().end() ? &it->second : nullptr, "x", "y", o, true);
                        o.key("dash");
                        o.open_array();
                        for (float d : line_dash(index++)) {
                            o.item();
                            o.value(d);
                        }
                        o.close_array();
                        o.close();
                    }
                    o.close_array();
                    o.key("marks");
                    o.open_array();
                    for (const auto& m : c.marks()) {
                        o.item();
                        o.open();
                        o.member("x", m.x);
                        o.member("kind", m.kind);
                        o.close();
                    }
                    o.close_array();
                    o.member("mark_names", c.mark_names());
                    if (c.years_from() != 0) o.member("years_from", c.years_from());
                }
            }
            break;
        }
        default: break;
    }
}

void own(const Widget& w, bool with_shown, Out& o) {
    o.open();
    own_members(w, with_shown, o);
    o.close();
}

void shown_node(const Widget& w, Out& o) {
    o.open();
    own_members(w, false, o);
    bool any = false;
    // The children member starts at the first child that qualifies, so a widget without one has no
    // such member. Labels directly in a button are skipped, as its text member already tells them.
    // A toggle's labels stay, since its text is not written in this form.
    for (const auto& c : w.children())
        if (c->shown() && !(c->kind() == Kind::Label && w.kind() == Kind::Button)) {
            if (!any) {
                o.key("children");
                o.open_array();
                any = true;
            }
            o.item();
            shown_node(*c, o);
        }
    if (any) o.close_array();
    o.close();
}

void full_node(const Widget& w, Out& o) {
    o.open();
    own_members(w, true, o);
    // Written even when empty: in a change list this member marks a node as a whole subtree, so a
    // widget that lost its last child still has its old children replaced. Captions are skipped,
    // as their owner carries the text.
    o.key("children");
    o.open_array();
    for (const auto& c : w.children())
        if (!is_caption(*c)) {
            o.item();
            full_node(*c, o);
        }
    o.close_array();
    o.close();
}

// 0 stands for no tree seen yet, so this counts on no root having the id 0.
thread_local uint64_t t_last_root = 0;

void index(Widget& w, std::unordered_map<uint64_t, Widget*>& out) {
    out[w.id()] = &w;
    for (auto& c : w.children()) index(*c, out);
}

}  // namespace

const Widget& owner_of(const Widget& w) { return is_caption(w) ? *w.parent() : w; }

std::string snapshot_json(const Widget& root) {
    // The JSON word null, not an empty string, so the answer still parses.
    if (!root.shown()) return "null";
    Out o;
    shown_node(root, o);
    // o.s is a member, so a plain return would copy the text; the move avoids that.
    return std::move(o.s);
}

std::string tree_json(const Widget& root) {
    Out o;
    o.s.reserve(1 << 16);  // a game screen's tree is about this size
    full_node(root, o);
    return std::move(o.s);
}

void forget_last_tree() { t_last_root = 0; }

std::string changes_json(Widget& root) {
    // Taken before the reset test, so after a reset the older changes are dropped and the next
    // call starts from the tree the renderer rebuilds.
    Changes ch = take_changes();
    Out o;
    bool reset = root.id() != t_last_root;
    t_last_root = root.id();
    o.open();
    o.member("reset", reset);
    o.key("nodes");
    o.open_array();
    if (!reset) {
        std::unordered_map<uint64_t, Widget*> by_id;
        index(root, by_id);
        // A subtree sent whole covers every change inside it.
        std::unordered_set<const Widget*> whole;
        std::vector<const Widget*> whole_order;
        // Ids no longer in this tree are passed over. A caption stands for its button or toggle,
        // since full_node never writes a caption on its own. The set answers lookups, the vector
        // keeps the order of the changes.
        for (uint64_t id : ch.structure)
            if (auto it = by_id.find(id); it != by_id.end())
                if (whole.insert(&owner_of(*it->second)).second) whole_order.push_back(&owner_of(*it->second));
        // With self false the search starts at the parent, so a widget in the set does not cover
        // itself. If panel 5 and its child 8 both changed structure, 5 is sent and 8 is skipped
        // because it finds 5 above it. This needs the set complete first, as 8 may be listed
        // before 5.
        auto covered = [&](const Widget* w, bool self) {
            for (const Widget* a = self ? w : w->parent(); a != nullptr; a = a->parent())
                if (whole.count(a)) return true;
            return false;
        };
        for (const Widget* w : whole_order)
            if (!covered(w, false)) {
                o.item();
                full_node(*w, o);
            }
        std::unordered_set<const Widget*> sent;
        for (uint64_t id : ch.props) {
            auto it = by_id.find(id);
            if (it == by_id.end()) continue;  // gone since
            const Widget* w = &owner_of(*it->second);
            // A subtree sent whole already holds this widget's properties, hence self is true. The
            // set sent keeps a button from being written twice when both it and its caption
            // changed.
            if (covered(w, true) || !sent.insert(w).second) continue;
            o.item();
            own(*w, true, o);
        }
    }
    o.close_array();
    o.close();
    return std::move(o.s);
}

}  // namespace ui
