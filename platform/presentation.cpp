/*
 * Works out panel stacking, key handling, layout hints and display text by reading the live widget
 * tree afresh on every call. No answer is remembered, so a result holds only until widgets are
 * shown, hidden, moved or removed. place_of decides from role, kind and ancestors whether a widget
 * floats; panel_stack gathers and sorts the shown floating ones, and the last entry of that stack
 * drives the modal test, Enter, Escape and dimming. The layout and text helpers need no stack and
 * look at a widget with its near relatives. presentation_json puts the stack answers and the
 * number columns of the lists into one text.
 */
#include "platform/presentation.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <tuple>

#include "platform/numfmt.h"
#include "platform/safe_math.h"

namespace ui {
namespace {

const Widget* root_of(const Widget& w) {
    const Widget* r = &w;
    while (r->parent() != nullptr) r = r->parent();
    return r;
}

bool is_modal_role(Role r) { return r == Role::Message || r == Role::Summary || r == Role::End || r == Role::Help; }

// Walks parents before children, and a hidden widget cuts off its whole subtree. The walk goes on
// inside floating panels too, so a message nested in a window gets its own place in the stack. `w`
// itself is not tested or added, which keeps the root out of the stack.
void collect(Widget& w, std::vector<Widget*>& out) {
    for (auto& up : w.children()) {
        Widget& c = *up;
        if (!c.shown()) continue;
        if (place_of(c) != Place::Inline) out.push_back(&c);
        collect(c, out);
    }
}

// Modal panels from the bottom up: help, summary, messages, end.
int modal_rank(const Widget& w) {
    switch (w.role()) {
        case Role::Help: return 0;
        case Role::Summary: return 1;
        case Role::End: return 3;
        default: return 2;
    }
}

}  // namespace

Place place_of(const Widget& w) {
    if (w.role() == Role::Window) return Place::Window;
    if (is_modal_role(w.role())) return Place::Modal;
    // A bare panel at the top of the screen, or in one of its areas, is a
    // window of its own; inside a window it is a part of that window.
    if (w.kind() == Kind::Panel && w.role() != Role::Menu && w.role() != Role::Topbar && w.parent() != nullptr) {
        const Widget* area = w.parent();
        const Widget* root = root_of(w);
        if (area == root) return Place::Window;
        if (area->parent() == root && area->kind() == Kind::Node)
            return area->role() == Role::Messages ? Place::Modal : Place::Window;
    }
    return Place::Inline;
}

std::vector<Widget*> panel_stack(Widget& root) {
    std::vector<Widget*> all;
    if (root.shown()) collect(root, all);
    // The key compares modal before rank before sequence. Windows carry (false, -1, seq), so they
    // sort below any modal panel and a later shown one ends up higher. Messages have their
    // sequence negated: shown as 5 and 9 they become -5 and -9, so 9 sorts first and 5 lies on
    // top. Equal keys keep their tree order.
    std::stable_sort(all.begin(), all.end(), [](const Widget* a, const Widget* b) {
        auto key = [](const Widget* w) {
            bool modal = place_of(*w) == Place::Modal;
            int rank = modal ? modal_rank(*w) : -1;
            // Messages wait in the order they came: the first one on top.
            int64_t seq = static_cast<int64_t>(w->shown_seq());
            if (rank == 2) seq = -seq;
            return std::make_tuple(modal, rank, seq);
        };
        return key(a) < key(b);
    });
    return all;
}

Widget* active_panel(Widget& root) {
    auto stack = panel_stack(root);
    return stack.empty() ? nullptr : stack.back();
}

bool modal_open(Widget& root) {
    Widget* top = active_panel(root);
    return top != nullptr && place_of(*top) == Place::Modal;
}

// Takes the first shown enter-key button in tree order, looking inside floating windows as well.
// An open modal panel ends the search at once, so the shortcut cannot act on the screen behind it.
Button* primary_action(Widget& root) {
    if (modal_open(root)) return nullptr;
    Button* found = nullptr;
    auto walk = [&](auto& self, Widget& w) -> void {
        if (found != nullptr || !w.shown()) return;
        if (w.kind() == Kind::Button && w.enter_key()) {
            found = static_cast<Button*>(&w);
            return;
        }
        for (auto& c : w.children()) self(self, *c);
    };
    walk(walk, root);
    return found;
}

Widget* home_control(Widget& root) {
    if (Button* b = primary_action(root)) return b;
    Widget* found = nullptr;
    auto walk = [&](auto& self, Widget& w) -> void {
        // Unlike the shortcut search, this one stays out of floating panels. The root is exempt
        // from that test, or a root that itself counts as a window would never be searched.
        if (found != nullptr || !w.shown() || (&w != &root && place_of(w) != Place::Inline)) return;
        if (w.kind() == Kind::Button && w.role() == Role::Primary) {
            found = &w;
            return;
        }
        for (auto& c : w.children()) self(self, *c);
    };
    walk(walk, root);
    return found;
}

// Searches depth first in child order, so a close button nested in an earlier child wins over a
// direct one that comes later. Floating panels inside this one are not entered, because their
// close button would close the wrong panel.
Button* close_control(Widget& panel) {
    for (auto& c : panel.children()) {
        if (!c->shown()) continue;
        if (c->kind() == Kind::Button && c->role() == Role::Close) return static_cast<Button*>(c.get());
        if (place_of(*c) == Place::Inline && c->kind() != Kind::Button)
            if (Button* b = close_control(*c)) return b;
    }
    return nullptr;
}

bool closes_by_key(Widget& panel) {
    if (panel.role() == Role::End) return false;
    return !(panel.role() == Role::Message && close_control(panel) == nullptr);
}

bool takes_enter(const Widget& w) {
    switch (w.kind()) {
        case Kind::Button:
        case Kind::Toggle:
        case Kind::Slider:
        case Kind::Dropdown: return true;
        default: return false;
    }
}

Widget* enter_target(Widget& root, const Widget* focused) {
    if (focused != nullptr && focused->visible() && takes_enter(*focused)) {
        // Beneath a modal panel a control takes nothing, not even Enter.
        Widget* top = active_panel(root);
        if (top != nullptr && place_of(*top) == Place::Modal) {
            // The focused control counts as part of the modal panel when the panel is found among
            // its ancestors, or is the control itself. The const_cast only gives back write access
            // to a widget of the tree that the caller passed in as mutable.
            for (const Widget* a = focused; a != nullptr; a = a->parent())
                if (a == top) return const_cast<Widget*>(focused);
            return nullptr;
        }
        return const_cast<Widget*>(focused);
    }
    return primary_action(root);
}

bool press_enter(Widget& root, const Widget* focused) {
    Widget* w = enter_target(root, focused);
    if (w == nullptr) return false;
    if (w->kind() == Kind::Button) static_cast<Button*>(w)->Click();
    else if (w->kind() == Kind::Toggle) static_cast<Toggle*>(w)->set_on(!static_cast<Toggle*>(w)->on());
    // A slider or a drop-down reaches this point unchanged and still reports the key as used, so
    // the caller does not go on to do something else with it.
    return true;
}

bool press_escape(Widget& root) {
    // Only the topmost panel is considered. If that one refuses the key, nothing happens, and no
    // panel beneath it is closed instead.
    Widget* top = active_panel(root);
    if (top == nullptr || !closes_by_key(*top)) return false;
    // Clicking the close control runs whatever that button does, which hiding the panel directly
    // would skip; hiding is left for panels without such a control.
    if (Button* b = close_control(*top)) b->Click();
    else top->Hide();
    return true;
}

bool lays_out_as_row(const Widget& w) {
    return w.role() == Role::Tabs || w.role() == Role::Stars || w.role() == Role::Row || w.role() == Role::Pair;
}

namespace {
bool is_container(const Widget& w) { return w.kind() == Kind::Node || w.kind() == Kind::Panel; }

// The sibling just before or after `w`, or null.
Widget* sibling(const Widget& w, int step) {
    // Finds the neighbour by address in the parent's child list. Hidden siblings count, so a
    // hidden widget between a row and its list separates the two. Only the sign of `step` matters.
    const Widget* p = w.parent();
    if (p == nullptr) return nullptr;
    const auto& kids = p->children();
    for (size_t i = 0; i < kids.size(); ++i) {
        if (kids[i].get() != &w) continue;
        if (step < 0) return i > 0 ? kids[i - 1].get() : nullptr;
        return i + 1 < kids.size() ? kids[i + 1].get() : nullptr;
    }
    return nullptr;
}
}  // namespace

bool heads_list(const Widget& w) {
    if (w.role() != Role::Row || !is_container(w)) return false;
    const Widget* next = sibling(w, 1);
    return next != nullptr && next->role() == Role::List;
}

Widget* list_header(const Widget& list) {
    if (list.role() != Role::List) return nullptr;
    Widget* before = sibling(list, -1);
    // Asks heads_list about the candidate, so both functions agree on which row belongs to which
    // list.
    return before != nullptr && heads_list(*before) ? before : nullptr;
}

bool goes_last(const Widget& w) {
    if (w.kind() != Kind::Button || (w.role() != Role::Close && w.role() != Role::HelpButton)) return false;
    const Widget* p = w.parent();
    // Without a grandparent the control sits straight on the screen and keeps its place.
    if (p == nullptr || p->parent() == nullptr) return false;
    if (p->role() == Role::Menu || p->role() == Role::Topbar || p->role() == Role::List || lays_out_as_row(*p)) return false;
    // Leaves out controls inside an entry of a list, where the parent is the entry and the list is
    // one level up.
    return p->parent()->role() != Role::List;
}

bool is_heading(const Widget& w) { return w.kind() == Kind::Label && w.role() == Role::Heading; }

// Exactly 0.3f is not low. The negated comparison matters: `fill < 0.3f` would be false for NaN
// and show such a bar as healthy.
bool is_low(const FillBar& bar) { return !(bar.fill() >= 0.3f); }  // NaN too

Caption caption_of(const Widget& control) {
    Caption c;
    c.text = text_of(&control);
    if (!c.text.empty()) return c;
    // Only direct children are looked at, and an image without an icon is passed over in favour of
    // a later one.
    if (control.kind() == Kind::Button)
        for (auto& k : control.children())
            if (k->kind() == Kind::Image && k->shown() && static_cast<const Image&>(*k).icon() != Icon::None) {
                c.icon = static_cast<const Image&>(*k).icon();
                return c;
            }
    c.text = control.name();
    return c;
}

// Looks at direct children only, so a heading inside a nested group does not title the panel.
// Empty headings are skipped.
const Widget* title_label(const Widget& panel) {
    for (auto& c : panel.children()) {
        if (!c->shown() || !is_heading(*c)) continue;
        if (!static_cast<const Label&>(*c).text().empty()) return c.get();
    }
    return nullptr;
}

std::string panel_title(const Widget& panel) {
    if (!panel.title().empty()) return panel.title();
    if (const Widget* l = title_label(panel)) return text_of(l);
    return {};
}

Widget* opens_beside(Widget& root, const Widget& panel) {
    if (place_of(panel) != Place::Window) return nullptr;
    Widget* below = nullptr;
    // Follows the stack upwards and remembers the last window passed. With windows A and B below a
    // message, B gives A and A gives null. A panel that is not in the stack, such as a hidden one,
    // gives null at the end.
    for (Widget* w : panel_stack(root)) {
        if (w == &panel) return below;
        if (place_of(*w) == Place::Window) below = w;
    }
    return nullptr;
}

Widget* dim_below(Widget& root) {
    auto stack = panel_stack(root);
    if (stack.empty()) return nullptr;
    Widget* top = stack.back();
    if (place_of(*top) == Place::Modal) return top;
    // A window inside one of the screen's areas dims nothing, since its parent is the area and not
    // the root.
    return top->parent() == &root ? top : nullptr;
}

std::string value_text(const Slider& s) {
    float v = s.value();
    // Tested before the percentage, so a whole-number slider from 0 to 1 reads 0 or 1 rather than
    // 0% or 100%.
    if (s.whole()) return ne::fmt_group0(ne::trunc_i64(v));
    // Rounding comes before the conversion to an integer: 0.746 becomes 74.6, then 75, and reads
    // 75%.
    if (s.min() == 0 && s.max() == 1) return ne::fmt_plain(ne::trunc_i64(std::round(v * 100))) + "%";
    return ne::fmt_float(v);
}

// At least one digit is required, so an empty text, "-" and "-%" all fail, while "-1,250" and
// "12.5%" pass. A leading plus sign fails.
bool is_number_text(const std::string& t) {
    size_t i = 0, n = t.size();
    if (i < n && t[i] == '-') ++i;
    if (n > i && t[n - 1] == '%') --n;
    bool digit = false;
    for (; i < n; ++i) {
        char c = t[i];
        if (c >= '0' && c <= '9') digit = true;
        else if (c != ',' && c != '.') return false;
    }
    return digit;
}

// One cell that is no number rules its column out for good, since -1 is never overwritten. Empty
// labels leave the state as it is. Rows ("Corn", "12") and ("", "-3%") give false, true; a column
// of nothing but empty labels gives false.
std::vector<bool> number_columns(const Widget& list) {
    std::vector<int> state;  // 0 nothing seen, 1 numbers only, -1 something else
    for (auto& row : list.children()) {
        if (!row->shown() || place_of(*row) != Place::Inline) continue;
        if (row->kind() != Kind::Node && row->kind() != Kind::Panel) continue;
        size_t col = 0;
        for (auto& cell : row->children()) {
            // A hidden cell does not advance `col`, so the cells after it move one column to the
            // left.
            if (!cell->shown() || place_of(*cell) != Place::Inline) continue;
            if (state.size() <= col) state.resize(col + 1, 0);
            if (cell->kind() != Kind::Label) {
                state[col] = -1;
            } else {
                const std::string& t = static_cast<const Label&>(*cell).text();
                if (!t.empty() && state[col] >= 0) state[col] = is_number_text(t) ? 1 : -1;
            }
            ++col;
        }
    }
    std::vector<bool> out;
    for (int st : state) out.push_back(st == 1);
    return out;
}

const std::vector<ChartPoint>* chart_series(const Chart& c) {
    // Falls back on the first series of the data when there is no price series. The result is null
    // for a chart without data, so callers must check it.
    if (const auto* s = c.series(Role::Price)) return s;
    return c.data().empty() ? nullptr : &c.data().begin()->second;
}

const std::vector<float>& line_dash(size_t index) {
    static const std::vector<float> dashes[] = {{}, {7, 3}, {2, 3}, {9, 3, 2, 3}};
    // The patterns repeat after the fourth: index 4 is solid again and index 5 has the dashes of
    // index 1.
    return dashes[index % (sizeof dashes / sizeof dashes[0])];
}

std::string presentation_json(Widget& root) {
    using Json = nlohmann::ordered_json;
    auto stack = panel_stack(root);
    Json j;
    Json ids = Json::array();
    for (Widget* w : stack) ids.push_back(w->id());
    j["stack"] = ids;
    j["active"] = stack.empty() ? Json(nullptr) : Json(stack.back()->id());
    j["modal"] = !stack.empty() && place_of(*stack.back()) == Place::Modal;
    Button* primary = primary_action(root);
    j["primary"] = primary ? Json(primary->id()) : Json(nullptr);
    Widget* home = home_control(root);
    j["home"] = home ? Json(home->id()) : Json(nullptr);
    Json panels = Json::object();
    for (Widget* w : stack) {
        Json p;
        p["place"] = place_of(*w) == Place::Modal ? "modal" : "window";
        p["title"] = panel_title(*w);
        // Stays null when the panel has a title of its own, because no heading label was used for
        // it and a renderer must still draw any heading it finds.
        const Widget* tl = w->title().empty() ? title_label(*w) : nullptr;
        p["title_label"] = tl ? Json(tl->id()) : Json(nullptr);
        Button* close = close_control(*w);
        p["close"] = close ? Json(close->id()) : Json(nullptr);
        p["escape"] = closes_by_key(*w);
        Widget* beside = opens_beside(root, *w);
        p["beside"] = beside ? Json(beside->id()) : Json(nullptr);
        panels[std::to_string(w->id())] = p;
    }
    j["panels"] = panels;
    Widget* dim = dim_below(root);
    j["dim"] = dim ? Json(dim->id()) : Json(nullptr);
    Json numbers = Json::object();
    // Covers every shown list in the tree, including those beneath a modal panel, since they may
    // still be drawn.
    auto lists = [&](auto& self, const Widget& w) -> void {
        if (!w.shown()) return;
        if (w.role() == Role::List) {
            Json cols = Json::array();
            for (bool b : number_columns(w)) cols.push_back(b);
            numbers[std::to_string(w.id())] = cols;
        }
        for (auto& c : w.children()) self(self, *c);
    };
    lists(lists, root);
    j["numbers"] = numbers;
    // Bytes that are not valid UTF-8 are replaced; with the default handler a single bad title
    // would make dump throw and lose the whole answer.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace ui
