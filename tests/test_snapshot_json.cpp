// The widget tree's JSON, written straight into a string, against the same
// tree built as an nlohmann-json value and dumped: the page and the tests read
// it, so it must stay the same bytes. On the real screens, their texts made
// odd (quotes, control characters, non-ASCII, damaged UTF-8, empty) and their
// numbers too (fractions, huge, not finite).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/presentation.h"
#include "platform/ui_snapshot.h"
#include "tests/game_fixture.h"

namespace {

// The JSON as it was made before it was written directly.
namespace reference {
using namespace ui;
using Json = nlohmann::ordered_json;

// Compares addresses, so a second label under the same button or toggle is not a caption. The
// parent's kind is tested before each cast, because the casts themselves check nothing.
bool is_caption(const ui::Widget& w) {
    const Widget* p = w.parent();
    if (p == nullptr || w.kind() != Kind::Label) return false;
    if (p->kind() == Kind::Button) return static_cast<const Button*>(p)->caption() == &w;
    if (p->kind() == Kind::Toggle) return static_cast<const Toggle*>(p)->caption() == &w;
    return false;
}

// What a control without a caption of its own shows instead (a renderer
// reads the text only when the caption is empty).
void caption_json(const Widget& w, Json& j) {
    Caption c = caption_of(w);
    // An icon wins over a text, and a text equal to text_of is left out, so at most one of the two
    // keys is written.
    if (c.icon != Icon::None) j["caption_icon"] = icon_name(c.icon);
    else if (c.text != text_of(&w)) j["caption"] = c.text;
}

// The widget's own state, without its children.
Json own(const Widget& w, bool with_shown) {
    // Json is ordered_json, which keeps keys in the order they are first assigned. The order of
    // the statements below is therefore part of the expected bytes: moving one breaks the
    // comparison even though the values stay equal.
    Json j;
    j["id"] = w.id();
    j["kind"] = kind_name(w.kind());
    j["name"] = w.name();
    if (w.role() != Role::None) j["role"] = role_name(w.role());
    // True for the full tree, false for the snapshot of shown widgets, which leaves out these keys
    // and the other with_shown ones below.
    if (with_shown) {
        j["shown"] = w.shown();
        if (!w.title().empty()) j["title"] = w.title();
        if (!w.access_name().empty()) j["access"] = w.access_name();
        if (w.announce()) j["announce"] = true;
        if (w.same_line()) j["same_line"] = true;
        if (w.enter_key()) j["enter_key"] = true;
        // Zero, negative and NaN sizes fail the comparison and write no key. The offset's test
        // differs: -0.0 equals 0 and is left out, while NaN is unequal to 0 and is written, as
        // null, since JSON has no such number.
        if (w.width() > 0) j["width"] = w.width();
        if (w.height() > 0) j["height"] = w.height();
        if (w.y_offset() != 0) j["y_offset"] = w.y_offset();
        // The presentation policy's layout answers, so that no renderer writes its own.
        if (lays_out_as_row(w)) j["row"] = true;
        if (heads_list(w)) j["header"] = true;
        if (goes_last(w)) j["last"] = true;
    }
    switch (w.kind()) {
        case Kind::Label: {
            const auto& l = static_cast<const Label&>(w);
            j["text"] = l.text();
            if (l.color() == Color::Red) j["color"] = "red";
            if (with_shown && is_heading(l)) j["heading"] = true;
            break;
        }
        case Kind::Button:
            j["text"] = text_of(&w);
            if (with_shown) caption_json(w, j);
            // Always written for tabs, so a change list also tells a choice that ended.
            if (w.role() == Role::Tab) j["selected"] = static_cast<const Button&>(w).selected();
            break;
        case Kind::Slider: {
            const auto& s = static_cast<const Slider&>(w);
            j["min"] = s.min();
            j["max"] = s.max();
            j["value"] = s.value();
            if (with_shown) j["whole"] = s.whole();
            j["value_text"] = value_text(s);
            break;
        }
        case Kind::Toggle:
            j["on"] = static_cast<const Toggle&>(w).on();
            if (with_shown) {
                j["text"] = text_of(&w);
                caption_json(w, j);
            }
            break;
        case Kind::Dropdown: {
            const auto& d = static_cast<const Dropdown&>(w);
            j["options"] = d.options();
            j["value"] = d.value();
            break;
        }
        case Kind::FillBar:
            j["fill"] = static_cast<const FillBar&>(w).fill();
            // Always written, so a change list also tells a bar that is low no more.
            if (with_shown) j["low"] = is_low(static_cast<const FillBar&>(w));
            break;
        case Kind::Image:
            if (with_shown) j["icon"] = icon_name(static_cast<const Image&>(w).icon());
            break;
        case Kind::Chart: {
            const auto& c = static_cast<const Chart&>(w);
            // Made an object explicitly, so that a chart without categories gives {} and not null;
            // the arrays below start as [] for the same reason.
            Json cats = Json::object();
            for (const auto& [name, points] : c.data()) {
                Json ys = Json::array();
                for (const auto& p : points) ys.push_back(p.y);
                cats[name] = ys;
            }
            j["categories"] = cats;
            if (with_shown) {
                // Without a price series both stay empty and are still written, as [].
                Json xs = Json::array(), ys = Json::array();
                if (const auto* pts = c.series(Role::Price))
                    for (const auto& p : *pts) {
                        xs.push_back(p.x);
                        ys.push_back(p.y);
                    }
                j["series"] = ys;
                j["x"] = xs;
                // Marks, mark names and years_from are nested in this branch, so a chart without
                // lines writes none of them, even when they are set.
                if (!c.lines().empty()) {
                    Json lines = Json::array();
                    size_t index = 0;
                    for (const auto& [cat, label] : c.lines()) {
                        Json lx = Json::array(), ly = Json::array();
                        // A line may name a category that has no data; it is still listed, with
                        // empty x and y.
                        auto it = c.data().find(cat);
                        if (it != c.data().end())
                            for (const auto& p : it->second) {
                                lx.push_back(p.x);
                                ly.push_back(p.y);
                            }
                        Json dash = Json::array();
                        // The index advances for each line, with or without points, so the dash
                        // pattern follows the line's place in lines(), beginning with
                        // line_dash(0).
                        for (float d : line_dash(index++)) dash.push_back(d);
                        // A braced list of pairs that each begin with a string becomes a JSON
                        // object, not an array of arrays.
                        lines.push_back({{"name", cat}, {"label", label}, {"x", lx}, {"y", ly}, {"dash", dash}});
                    }
                    j["lines"] = lines;
                    Json marks = Json::array();
                    for (const auto& m : c.marks()) marks.push_back({{"x", m.x}, {"kind", m.kind}});
                    j["marks"] = marks;
                    j["mark_names"] = c.mark_names();
                    if (c.years_from() != 0) j["years_from"] = c.years_from();
                }
            }
            break;
        }
        default: break;
    }
    return j;
}

// The widget's own shown() is not tested here, only its children's, so the caller must deal with a
// hidden root. Under a button every label is dropped, caption or not, while a toggle keeps its
// labels. An empty child list writes no key.
Json shown_node(const Widget& w) {
    Json j = own(w, false);
    Json kids = Json::array();
    for (const auto& c : w.children())
        if (c->shown() && !(c->kind() == Kind::Label && w.kind() == Kind::Button)) kids.push_back(shown_node(*c));
    if (!kids.empty()) j["children"] = kids;
    return j;
}

// Hidden widgets are kept and only captions are skipped. Unlike in shown_node, "children" is
// written even when it is [].
Json full_node(const Widget& w) {
    Json j = own(w, true);
    Json kids = Json::array();
    for (const auto& c : w.children())
        if (!is_caption(*c)) kids.push_back(full_node(*c));
    j["children"] = kids;
    return j;
}

// Compact, with non-ASCII text left as it is. The replace handler turns damaged UTF-8 into U+FFFD;
// the default handler would throw on the odd texts.
std::string dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace reference

// The explicit length 11 keeps the NUL in the middle and takes in the literal's closing NUL too.
// The e after \x9f is written \x65 because a plain e is a hex digit and would be read as part of
// the escape.
const std::vector<std::string> kOddTexts = {
    "",
    "say \"hi\"",
    "back\\slash and /",
    std::string("nul\0inside", 11),
    "\x01\x08\x09\x0a\x0b\x0c\x0d\x1f\x7f",
    "Gr\xc3\xbc\xc3\x9f\x65 \xe2\x80\x94 \xe6\x97\xa5\xe6\x9c\xac \xf0\x9f\x98\x80",
    "\xff lone byte",
    "cut \xc3",
    "\xed\xa0\x80 surrogate",
    "\xf4\x90\x80\x80 past the last",
    "\xe0\x80\xaf overlong \xc0\xaf",
    "\xc3\xa9\x80\xe2\x82 mixed",
};

const std::vector<float> kOddNumbers = {0.1f, -0.0f, 1e-7f, 3.0e38f, -123456.75f, 30000.f,
                                        std::numeric_limits<float>::quiet_NaN(),
                                        std::numeric_limits<float>::infinity()};

// Visits a parent before its children, in child order, which decides the odd value each widget
// gets in make_odd.
void each(ui::Widget& w, const std::function<void(ui::Widget&)>& f) {
    f(w);
    for (auto& c : w.children()) each(*c, f);
}

// Every label, option, title and number of the tree made odd, in turn.
void make_odd(ui::Widget& root) {
    size_t i = 0;
    each(root, [&](ui::Widget& w) {
        const std::string& odd = kOddTexts[i % kOddTexts.size()];
        float num = kOddNumbers[i % kOddNumbers.size()];
        // Raised after the picks and before the remainder tests: the fifth widget takes text 4 and
        // number 4 (-123456.75), then has i == 5 and gets a title as well.
        ++i;
        if (i % 5 == 0) w.set_title(odd);
        if (i % 13 == 0) w.set_access_name(odd);
        if (i % 7 == 0) w.set_width(num);
        if (i % 11 == 0) w.set_y_offset(num);
        switch (w.kind()) {
            case ui::Kind::Label: static_cast<ui::Label&>(w).set_text(odd); break;
            case ui::Kind::Dropdown: static_cast<ui::Dropdown&>(w).set_options(kOddTexts); break;
            case ui::Kind::Slider: {
                auto& s = static_cast<ui::Slider&>(w);
                // The range is set before the value, and its bounds hold every finite entry of
                // kOddNumbers.
                s.set_min(-3.0e38f);
                s.set_max(3.0e38f);
                s.set_value(num);
                break;
            }
            case ui::Kind::FillBar: static_cast<ui::FillBar&>(w).set_fill(num); break;
            case ui::Kind::Chart: {
                auto& c = static_cast<ui::Chart&>(w);
                c.StartBatch();
                // The category name becomes an object key, so keys are tested for escaping as well
                // as values.
                c.AddPointToCategory("odd \"cat\"\n", 1.5, static_cast<double>(num), 1);
                c.AddPointToCategory("odd \"cat\"\n", 1e300, -0.3, 1);
                c.EndBatch();
                break;
            }
            default: break;
        }
    });
}

// Call it before and after make_odd, which changes the tree in place.
void expect_as_before(ui::Widget& root, const std::string& what) {
    EXPECT_EQ(ui::tree_json(root), reference::dump(reference::full_node(root))) << what;
    // A hidden root has no snapshot, and the expected text is then the word null.
    std::string shown = root.shown() ? reference::dump(reference::shown_node(root)) : "null";
    EXPECT_EQ(ui::snapshot_json(root), shown) << what;
    // A change list is the same nodes: it must read as nlohmann writes it.
    std::string changes = ui::changes_json(root);
    // Parsing and dumping again proves the format only: escapes, number style and spacing. A
    // widget missing from the change list would not be noticed here.
    EXPECT_EQ(reference::dump(reference::Json::parse(changes)), changes) << what;
}

class SnapshotJson : public GameFixture {};

TEST_F(SnapshotJson, TheTreesOfRealScreensAreTheBytesNlohmannWrites) {
    expect_as_before(app.screen()->root(), "title");
    make_odd(app.screen()->root());
    expect_as_before(app.screen()->root(), "title, odd");

    GameplayScreen& g = start();
    g.logic.NextMove();
    app.frame();
    // shown_node passes over hidden children, so a hidden Banking would be missing from the
    // snapshot comparison.
    g.root().find("Banking")->Show();
    expect_as_before(g.root(), "game");
    (void)ui::changes_json(g.root());
    make_odd(g.root());
    expect_as_before(g.root(), "game, odd (a change list of the odd widgets)");
}

TEST(SnapshotJsonChart, AChartOfLinesAndMarksIsTheBytesNlohmannWrites) {
    ui::Widget root(ui::Kind::Node, "root");
    auto* c = root.add<ui::Chart>("wealth");
    c->add_category("price", ui::Role::Price);
    c->set_label("cash", "Cash \"in hand\"");
    // This category gets a label but no points.
    c->set_label("empty", "");
    c->StartBatch();
    for (int m = 0; m < 5; ++m) {
        // The values are awkward on purpose to print: at m = 3 the product is 0.30000000000000004
        // in double, and the cash value below is -0.0 at m = 0.
        c->AddPointToCategory("price", m, 0.1 * m, 1);
        c->AddPointToCategory("cash", m + 0.5, -1e-9 * m, 1);
    }
    c->set_marks({{2, 0}, {3.25, 1}});
    c->EndBatch();
    c->set_mark_names({"loan", "\xe2\x82\xac"});
    c->set_years_from(2024);
    expect_as_before(root, "chart");
    auto* bare = root.add<ui::Chart>("bare");
    // Not zero, yet bare is given no labels or points here; years_from is written only beside
    // lines.
    bare->set_years_from(-3);
    expect_as_before(root, "chart without data");
}

}  // namespace
