// Layout helpers and the panels whose arrangement a player noticed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "frontends/console.h"
#include "platform/log.h"
#include "screens/gameplay.h"
#include "screens/widgets.h"

namespace {

TEST(LayoutFlow, StartsANewLineWhereTheNextCaptionNoLongerFits) {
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
            b->same_line = !c.beside[i];  // the flow must set every one
            if (c.captions[i] == "-") b->Hide();
        }
        layout::flow(row, c.line);
        for (size_t i = 0; i < c.captions.size(); ++i)
            if (c.captions[i] != "-") {
                EXPECT_EQ(row.children()[i]->same_line, c.beside[i]) << i;
            }
    }
}

// The start help in each language: its text, then the shortcut controls in
// lines that fit under it, then OK.
TEST(StartHelpPanel, TextThenShortcutLinesThenOk) {
    ne::set_log_quiet(true);
    for (int lang = 0; lang < 13; ++lang) {
        SCOPED_TRACE("language " + std::to_string(lang));
        auto dir = std::filesystem::temp_directory_path() /
                   ("nestegg-layout-" + std::to_string(::getpid()) + "-" + std::to_string(lang));
        ne::App app;
        ne::ConsoleOptions opt;
        opt.data_dir = dir.string();
        opt.memory_prefs = true;
        ASSERT_EQ(ne::setup_app(app, opt), "");
        app.services().prefs->SetInt("Language", lang);
        Start_scene_contoler::mon = 0;
        ASSERT_TRUE(app.start("gameplay"));
        app.frame();
        auto* g = dynamic_cast<GameplayScreen*>(app.screen());
        ASSERT_NE(g, nullptr);
        ui::Widget& help = *g->logic.start_help;
        ASSERT_TRUE(help.shown());

        const auto& kids = help.children();
        ASSERT_EQ(kids.size(), 3u);
        EXPECT_EQ(kids[0]->name(), "start_help");
        EXPECT_EQ(ui::text_of(kids[0].get()), g->text.start_help_text);
        ui::Widget& shortcuts = *kids[1];
        EXPECT_FALSE(shortcuts.same_line);
        EXPECT_EQ(kids[2]->kind(), ui::Kind::Button);
        EXPECT_EQ(kids[2]->role, "close");

        const char* keys[] = {"to_btc", "to_goods", "to_stocks", "to_news", "to_assets"};
        ASSERT_EQ(shortcuts.children().size(), 5u);
        size_t line = 0, controls = 0;
        for (size_t i = 0; i < 5; ++i) {
            ui::Widget* b = shortcuts.children()[i].get();
            EXPECT_EQ(ui::text_of(b), *g->text.find(keys[i])) << keys[i];
            size_t w = layout::text_chars(ui::text_of(b)) + 3;
            if (!b->same_line) {
                line = 0;
                controls = 0;
            }
            line += w;
            ++controls;
            if (controls > 1) {
                EXPECT_LE(line, kStartHelpLineChars) << keys[i];
            }
        }
        EXPECT_FALSE(shortcuts.children()[0]->same_line);
        std::filesystem::remove_all(dir);
    }
}

}  // namespace
