// Every panel of both screens opened in each language, read back through the
// console's snapshot: no text the player sees may be blank where a word
// belongs, or show an internal name instead of a word.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "frontends/console.h"
#include "lang/text_manager.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/xml.h"
#include "save/platform_setter.h"

namespace {

using nlohmann::json;

struct Language {
    const char* op;  // the title screen's language control
    int index;
};
const Language kLanguages[] = {
    {"English", 0}, {"Russian", 1}, {"Ukranian", 2}, {"Deutsch", 3},    {"Georgian", 4},  {"Turkish", 5}, {"Polish", 6},
    {"French", 7},  {"Spanish", 8}, {"Potugese", 9}, {"Indonesian", 10}, {"Italian", 11}, {"Uzbek", 12},
};

// The panel that tells of a saved game that could not be read, opened by
// continuing a broken save.
const char* const kOpenedByContinue = "error_tbl";

void walk(ui::Widget& w, const std::function<void(ui::Widget&)>& f) {
    f(w);
    for (auto& c : w.children()) walk(*c, f);
}

class VisibleTexts : public ::testing::TestWithParam<Language> {
protected:
    // The title screen of a build in the language under test.
    void begin(const std::string& platform) {
        ne::set_log_quiet(true);
        dir = std::filesystem::temp_directory_path() /
              ("nestegg-texts-" + std::to_string(::getpid()) + "-" + GetParam().op + "-" + platform);
        std::filesystem::remove_all(dir);
        ne::ConsoleOptions opt;
        opt.data_dir = dir.string();
        opt.memory_prefs = true;
        opt.platform = platform;
        ASSERT_EQ(ne::setup_app(app, opt), "");
        app.start("title");
        app.frame();
        ASSERT_EQ(run("call Start_scene_lang." + std::string(GetParam().op)), "ok");
        // Every text of the chosen file is a word of the language, even when
        // it happens to be spelled like a widget ("Continue", "Food").
        auto text = ne::text_resource(language_resource(GetParam().index));
        ASSERT_TRUE(text.has_value());
        ne::xml_visit(*text, [this](std::string_view, std::optional<std::string_view> name) {
            if (name) words.insert(std::string(*name));
        });
    }
    void TearDown() override {
        Platform_setter::platform = Platform_setter::Platforms::android;
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string run(const std::string& line) {
        auto out = console.run(line);
        std::string s;
        for (size_t i = 0; i < out.size(); ++i) s += (i ? "\n" : "") + out[i];
        return s;
    }

    // A text the player sees: blank where a word belongs, or an internal name.
    void check_text(const std::string& where, const std::string& what, const std::string& text, bool word_expected) {
        if (text.empty()) {
            if (word_expected) faults.emplace(where + " " + what, "empty (seen with " + panel_ + " open)");
            return;
        }
        if (names.count(text) && !words.count(text))
            faults.emplace(where + " " + what, "shows the name \"" + text + "\" (seen with " + panel_ + " open)");
    }

    void check_node(const json& n) {
        const std::string name = n.value("name", "");
        const std::string kind = n.value("kind", "");
        const std::string where = screen + ": " + name;
        if (kind == "label") {
            check_text(where, "text", n.value("text", ""), true);
        } else if (kind == "button") {
            bool icon = false;
            for (const auto& c : n.value("children", json::array()))
                if (c.value("kind", "") == "image") icon = true;
            check_text(where, "caption", n.value("text", ""), !icon);
        } else if (kind == "toggle") {
            std::string caption = n.value("text", "");
            for (const auto& c : n.value("children", json::array()))
                if (caption.empty() && c.value("kind", "") == "label") caption = c.value("text", "");
            check_text(where, "caption", caption, true);
        } else if (kind == "dropdown") {
            for (const auto& o : n.value("options", json::array()))
                check_text(where, "option", o.get<std::string>(), true);
        }
        if (n.contains("title")) check_text(where, "title", n["title"].get<std::string>(), false);
        for (const auto& c : n.value("children", json::array())) check_node(c);
    }

    // Opens one panel (with the panels it sits in), reads the snapshot, and
    // hides again every panel that was hidden before.
    void open_and_check(ui::Widget& root, ui::Widget& panel, const std::function<void()>& how) {
        std::vector<std::pair<ui::Widget*, bool>> before;
        walk(root, [&](ui::Widget& w) {
            if (w.kind() == ui::Kind::Panel) before.emplace_back(&w, w.shown());
        });
        if (how) {
            how();
        } else {
            // A panel inside a window that has its own way of opening: that
            // way first, then the panel itself.
            std::vector<ui::Widget*> chain;
            for (ui::Widget* w = &panel; w != nullptr; w = w->parent()) chain.push_back(w);
            for (ui::Widget* w : chain)
                if (const Opening* o = opening_of(w->name()); o && w != &panel) {
                    o->how(*this);
                    break;
                }
            for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Show();
        }
        app.frame();
        EXPECT_TRUE(panel.visible()) << screen << ": " << panel.name() << " did not open";
        panel_ = panel.name();
        check_node(json::parse(run("snapshot")));
        for (auto it = before.rbegin(); it != before.rend(); ++it)
            if (!it->second) it->first->Hide();
        app.frame();
    }

    // A panel whose texts are written by the operation that opens it is
    // opened that way; any other panel is simply shown. The ones listed here
    // come last, in this order, since they change the game.
    struct Opening {
        const char* panel;
        std::function<void(VisibleTexts&)> how;
    };
    static void calls(VisibleTexts& t, std::initializer_list<const char*> ops) {
        for (const char* op : ops) EXPECT_EQ(t.run(std::string("call ") + op), "ok") << op;
    }
    static const std::vector<Opening>& openings() {
        static const std::vector<Opening> table = {
            {"btc_table", [](VisibleTexts& t) { calls(t, {"SellButtons.Sell_Btc"}); }},
            {"goods_table", [](VisibleTexts& t) { calls(t, {"SellButtons.Sell_Cotton"}); }},
            {"stock_table", [](VisibleTexts& t) { calls(t, {"SellButtons.Sell_It"}); }},
            {"btc_forecast_table",
             [](VisibleTexts& t) {
                 // The analysts only answer in some months: play on until one.
                 for (int m = 0; m < 48 && !(t.run("get Logic.forecast_tried") == "false" &&
                                              std::stof(t.run("get Logic.btc_temp")) >= 0.5f);
                      ++m) {
                     calls(t, {"Logic.NextMove"});
                     t.app.frame();
                 }
                 calls(t, {"Logic.BTC_Forecast_Show"});
             }},
            {"business_container", [](VisibleTexts& t) { calls(t, {"business_table_open.Open_Table"}); }},
            {"open_table", [](VisibleTexts& t) { calls(t, {"business_table_open.Open_Table"}); }},
            {"manage_table",
             [](VisibleTexts& t) {
                 calls(t, {"business_table_open.Open_Table", "Business.Call_Open_Business", "business_table_open.Open_Table"});
             }},
            {"save_failed",
             [](VisibleTexts& t) {
                 // A directory where the save file belongs: the month cannot be saved.
                 std::filesystem::path save = t.run("get Start_scene_contoler.path");
                 std::filesystem::remove_all(save);
                 std::filesystem::create_directories(save / "blocked");
                 calls(t, {"Save_game.Save"});
                 std::filesystem::remove_all(save);
             }},
            {"life_notice",
             [](VisibleTexts& t) {
                 // A directory where the game's picture belongs: it cannot be stored.
                 std::filesystem::path blocked =
                     std::filesystem::path(t.run("get Start_scene_contoler.path")).parent_path() / "LifeHistory.json";
                 std::filesystem::remove_all(blocked);
                 std::filesystem::create_directories(blocked / "blocked");
                 calls(t, {"Save_game.Save"});
                 std::filesystem::remove_all(blocked);
             }},
            {"past_notice",
             [](VisibleTexts& t) {
                 // Past games that are not a list of them, in either store.
                 std::ofstream(t.dir / "PastGames.json", std::ios::trunc) << "not a list";
                 t.app.services().prefs->SetString("Past_games", "not a list");
                 EXPECT_EQ(t.run("show Past_games.past_games_panel"), "ok");
             }},
            {"win", [](VisibleTexts& t) { calls(t, {"Logic.Win_Game"}); }},
            {"loose", [](VisibleTexts& t) { calls(t, {"Logic.Lose_Game"}); }},
        };
        return table;
    }

    static const Opening* opening_of(const std::string& name) {
        for (const auto& o : openings())
            if (name == o.panel) return &o;
        return nullptr;
    }

    void check_screen() {
        ne::Screen* s = app.screen();
        ASSERT_NE(s, nullptr);
        screen = s->name();
        names.clear();
        std::vector<ui::Widget*> panels;
        walk(s->root(), [&](ui::Widget& w) {
            names.insert(w.name());
            if (w.kind() == ui::Kind::Panel) panels.push_back(&w);
        });
        ASSERT_FALSE(panels.empty());
        for (ui::Widget* p : panels)
            if (!opening_of(p->name()) && p->name() != kOpenedByContinue) open_and_check(s->root(), *p, nullptr);
        for (const auto& o : openings())
            for (ui::Widget* p : panels)
                if (p->name() == o.panel) open_and_check(s->root(), *p, [this, &o] { o.how(*this); });
    }

    std::filesystem::path dir;
    ne::App app;
    ne::Console console{app};
    std::set<std::string> words, names;
    std::map<std::string, std::string> faults;  // the first sighting of each fault
    std::string screen, panel_;
};

std::string report(const std::map<std::string, std::string>& faults) {
    std::string all;
    for (const auto& [where, what] : faults) all += "\n  " + where + ": " + what;
    return all;
}

TEST_P(VisibleTexts, EveryPanelOfBothScreens) {
    begin("android");
    check_screen();
    ASSERT_EQ(run("call Start_scene_contoler.Easy_Start"), "ok");
    app.frame();
    app.frame();
    ASSERT_EQ(run("screen"), "gameplay");
    // A month played, so the summary and the figures have something to show.
    ASSERT_EQ(run("call Logic.NextMove"), "ok");
    app.frame();
    check_screen();

    ASSERT_EQ(run("call Start_scene_contoler.Goto_Menu"), "ok");
    app.frame();
    ASSERT_EQ(run("screen"), "title");
    {
        // Lines where numbers belong: the read stops at the first list.
        std::ofstream broken(run("get Start_scene_contoler.path"), std::ios::trunc);
        for (int i = 0; i < 2000; ++i) broken << "not a number\n";
    }
    ASSERT_EQ(run("call Start_scene_contoler.Continue"), "ok");
    app.frame();
    app.frame();
    ASSERT_EQ(run("screen"), "gameplay");
    ui::Widget* error = app.screen()->root().find(kOpenedByContinue);
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->visible());
    panel_ = kOpenedByContinue;
    check_node(json::parse(run("snapshot")));

    EXPECT_TRUE(faults.empty()) << GetParam().op << ":" << report(faults);
}

// The web build's title screen shows controls of its own (more games).
TEST_P(VisibleTexts, TitleScreenOfTheWebBuild) {
    begin("web");
    check_screen();
    EXPECT_TRUE(faults.empty()) << GetParam().op << ":" << report(faults);
}

INSTANTIATE_TEST_SUITE_P(Languages, VisibleTexts, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<Language>& i) { return std::string(i.param.op); });

}  // namespace
