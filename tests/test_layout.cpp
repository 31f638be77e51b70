// Layout helpers and the panels whose arrangement a player noticed.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "frontends/console.h"
#include "platform/log.h"
#include "screens/gameplay.h"
#include "screens/widgets.h"

namespace {

// Each visible control costs its caption's characters plus a fixed frame, and a control starts a
// new line when the running sum would pass the limit. The cases hold for a frame of 3: two
// captions of 7 make 10 + 10 = 20 and just fit in 20, while 7 and 8 make 21 and break.
TEST(LayoutFlow, StartsANewLineWhereTheNextCaptionNoLongerFits) {
    // At 6 a caption three of these fill a line of 18 exactly. Counted in bytes each would cost
    // 12, and the second would already break.
    const std::string georgian = "\xE1\x83\xA5\xE1\x83\x90\xE1\x83\xA0";  // three letters, nine bytes
    const struct {
        const char* what;
        std::vector<std::string> captions;  // "-" marks a hidden control
        size_t line;
        std::vector<bool> beside;  // same_line of each control
    } cases[] = {
        {"all fit", {"a", "b", "c"}, 20, {false, true, true}},
        {"exactly full", {"abcdefg", "abcdefg"}, 20, {false, true}},
        {"one over", {"abcdefg", "abcdefgh"}, 20, {false, false}},
        {"wider than a line", {std::string(30, 'x'), "y", "z"}, 20, {false, false, true}},
        {"hidden ones take no room", {"abcdefg", "-", "abcdefg"}, 20, {false, false, true}},
        {"letters, not bytes", {georgian, georgian, georgian}, 18, {false, true, true}},
        {"three lines", {"aaaaa", "bbbbb", "ccccc", "ddddd", "eeeee"}, 16, {false, true, false, true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui::Widget row(ui::Kind::Node, "row");
        for (size_t i = 0; i < c.captions.size(); ++i) {
            auto* b = row.add<ui::Button>("b" + std::to_string(i), "b_txt", c.captions[i]);
            b->set_same_line(!c.beside[i]);  // the flow must set every one
            if (c.captions[i] == "-") b->Hide();
        }
        layout::flow(row, c.line);
        // A hidden control's own flag is left unchecked; it matters only that its neighbours are
        // placed as if it were absent.
        for (size_t i = 0; i < c.captions.size(); ++i)
            if (c.captions[i] != "-") {
                EXPECT_EQ(row.children()[i]->same_line(), c.beside[i]) << i;
            }
    }
}

// A game screen in a language, after its first frame.
GameplayScreen* start_game(ne::App& app, const std::filesystem::path& dir, int lang) {
    ne::set_log_quiet(true);
    ne::ConsoleOptions opt;
    opt.data_dir = dir.string();
    opt.memory_prefs = true;
    // An empty string means setup succeeded. Failures come back as nullptr, which callers must
    // check before using the screen.
    if (!ne::setup_app(app, opt).empty()) return nullptr;
    // Set after setup, when the preferences are there, and before the start, so that the screen is
    // built with the language already chosen.
    app.services().prefs->SetInt("Language", lang);
    // Shared by the whole process, so a value left by another test would otherwise carry over into
    // this game.
    Start_scene_contoler::mon = 0;
    if (!app.start("gameplay")) return nullptr;
    app.frame();
    return dynamic_cast<GameplayScreen*>(app.screen());
}

// The process id keeps parallel runs apart, and the removal clears what an earlier run with the
// same id left. The path is returned without creating the directory.
std::filesystem::path temp_dir(const std::string& what) {
    auto d = std::filesystem::temp_directory_path() / ("nestegg-layout-" + std::to_string(::getpid()) + "-" + what);
    std::filesystem::remove_all(d);
    return d;
}

// The start help in each language: its text, then the shortcut controls in
// lines that fit under it, then OK.
TEST(StartHelpPanel, TextThenShortcutLinesThenOk) {
    for (int lang = 0; lang < 13; ++lang) {
        SCOPED_TRACE("language " + std::to_string(lang));
        auto dir = temp_dir("help-" + std::to_string(lang));
        ne::App app;
        GameplayScreen* g = start_game(app, dir, lang);
        ASSERT_NE(g, nullptr);
        ui::Widget& help = *g->logic.start_help;
        ASSERT_TRUE(help.shown());

        const auto& kids = help.children();
        ASSERT_EQ(kids.size(), 3u);
        EXPECT_EQ(kids[0]->name(), "start_help");
        EXPECT_EQ(ui::text_of(kids[0].get()), g->text.start_help_text);
        ui::Widget& shortcuts = *kids[1];
        EXPECT_FALSE(shortcuts.same_line());
        EXPECT_EQ(kids[2]->kind(), ui::Kind::Button);
        EXPECT_EQ(kids[2]->role(), ui::Role::Close);

        const char* keys[] = {"to_btc", "to_goods", "to_stocks", "to_news", "to_assets"};
        ASSERT_EQ(shortcuts.children().size(), 5u);
        // Line widths are added up again from the flags the panel really has, with the same cost
        // per control as the flow uses.
        size_t line = 0, controls = 0;
        for (size_t i = 0; i < 5; ++i) {
            ui::Widget* b = shortcuts.children()[i].get();
            EXPECT_EQ(ui::text_of(b), *g->text.find(keys[i])) << keys[i];
            size_t w = layout::text_chars(ui::text_of(b)) + layout::kFlowFrameChars;
            if (!b->same_line()) {
                line = 0;
                controls = 0;
            }
            line += w;
            ++controls;
            // A control alone on its line may be wider than the limit, because the flow cannot
            // split a caption. Only lines shared by two or more must fit.
            if (controls > 1) {
                EXPECT_LE(line, kStartHelpLineChars) << keys[i];
            }
        }
        EXPECT_FALSE(shortcuts.children()[0]->same_line());
        std::filesystem::remove_all(dir);
    }
}

// Out-of-range fills stop at the ends, infinities included, and NaN reads as empty. Within the
// range the percentage is rounded: 0.375 is 37.5 and shows 38%, 0.004 is 0.4 and shows 0%.
TEST(PersonBars, PercentOfTheFillLimitedLikeTheBar) {
    const struct {
        float fill;
        const char* shown;
    } cases[] = {
        {1.0f, "100%"}, {0.55f, "55%"}, {0.375f, "38%"}, {0.004f, "0%"}, {0.0f, "0%"},
        {-0.4f, "0%"},  {1.7f, "100%"}, {std::nanf(""), "0%"}, {-INFINITY, "0%"}, {INFINITY, "100%"},
    };
    for (const auto& c : cases) EXPECT_EQ(bar_percent(c.fill), c.shown) << c.fill;
}

// Each bar of the person window: its symbol before it, its percentage after
// it on the same line, and a name for readers that cannot see the symbol.
TEST(PersonBars, EachBarHasItsSymbolPercentageAndName) {
    auto dir = temp_dir("bars");
    ne::App app;
    GameplayScreen* g = start_game(app, dir, 0);
    ASSERT_NE(g, nullptr);
    Person& p = g->pers;
    const struct {
        ui::FillBar* bar;
        ui::Icon icon;
        float* value;
    } bars[] = {{p.health_bar, ui::Icon::Heart, &p.health}, {p.happiness_bar, ui::Icon::Smile, &p.happiness}};
    std::set<std::string> names;
    for (const auto& b : bars) {
        SCOPED_TRACE(ui::icon_name(b.icon));
        ASSERT_NE(b.bar, nullptr);
        ui::Widget& win = *b.bar->parent();
        size_t at = 0;
        while (win.children()[at].get() != b.bar) ++at;
        // The symbol and the percentage are found by position, one before and one after the bar,
        // so both neighbours must exist before they are indexed.
        ASSERT_GT(at, 0u);
        ASSERT_LT(at + 1, win.children().size());
        auto* icon = dynamic_cast<ui::Image*>(win.children()[at - 1].get());
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->icon(), b.icon);
        EXPECT_FALSE(icon->same_line());
        EXPECT_TRUE(b.bar->same_line());
        auto* percent = dynamic_cast<ui::Label*>(win.children()[at + 1].get());
        ASSERT_NE(percent, nullptr);
        EXPECT_TRUE(percent->same_line());
        EXPECT_FALSE(b.bar->access_name().empty());
        // A set, so a name used for both bars would leave one entry and fail the count at the end.
        names.insert(b.bar->access_name());

        // The percentage follows the bar from the next frame on; a low one says so in words.
        for (float v : {100.0f, 45.0f, -10.0f}) {
            *b.value = v;
            p.Change_Bars();
            app.frame();
            // The expected text comes from the bar's own fill rather than from the value set, so
            // label and bar must agree. For -10 it is 0% in the low wording.
            const std::string pct = bar_percent(b.bar->fill());
            EXPECT_EQ(percent->text(), b.bar->fill() < kLowState ? g->project("ne_a11y_low", pct) : pct) << v;
        }
    }
    EXPECT_EQ(names.size(), 2u);  // two bars, two names
    std::filesystem::remove_all(dir);
}

}  // namespace
