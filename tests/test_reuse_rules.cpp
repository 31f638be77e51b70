// The rules a reused screen relies on, checked on the real game screen. A
// refresh put off while its panel is closed writes nothing but the labels it
// was given: the reset of a reused screen drops what such a refresh owes and
// puts back only those labels, so a refresh that wrote any other widget would
// leave that widget as the last game left it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "lang/start_scene_lang.h"
#include "lang/text_manager.h"
#include "menu/start_scene_contoler.h"
#include "platform/ui.h"
#include "platform/ui_snapshot.h"
#include "screens/app_setup.h"
#include "headless/gameplay_reset.h"
#include "tests/game_fixture.h"
#include "tests/fuzz/game_session.h"

namespace {

// The labels of each put-off refresh on a screen.
using Refreshes = std::map<ui::PutOff*, std::set<uint64_t>>;

void collect(const ui::Widget& w, Refreshes& out) {
    if (w.kind() == ui::Kind::Label)
        if (ui::PutOff* p = static_cast<const ui::Label&>(w).put_off_refresh()) out[p].insert(w.id());
    for (const auto& c : w.children()) collect(*c, out);
}

// Every widget of the tree, by id, with its edit stamp, in tree order.
void stamps(const ui::Widget& w, std::vector<std::pair<uint64_t, uint64_t>>& out) {
    out.emplace_back(w.id(), w.edited());
    for (const auto& c : w.children()) stamps(*c, out);
}

// A refresh named by its first label.
std::string name(GameplayScreen& g, const std::set<uint64_t>& labels) {
    const ui::Widget* w = labels.empty() ? nullptr : ui::find_by_id(g.root(), *labels.begin());
    return w != nullptr ? w->name() : "?";
}

class ReuseRules : public GameFixture {};

// A game played for a year with the panels closed, trading a different asset
// each month, with a loan, a deposit and a repayment: after each month every
// refresh that is owed is run alone, and the widgets whose stamps moved must be
// its own labels (or those of a refresh it made run by reading one of them).
// The tree keeps its shape. Each refresh must have written at least once, so
// that the check is no empty one.
TEST_F(ReuseRules, APutOffRefreshWritesOnlyItsOwnLabels) {
    GameplayScreen& g = start();
    Refreshes refreshes;
    collect(g.root(), refreshes);
    ASSERT_GE(refreshes.size(), 5u);
    std::map<ui::PutOff*, int> wrote;
    for (int m = 0; m < 12; ++m) {
        const std::vector<std::string> moves[] = {
            {"call Banking.Set_loan_sum 5000", "call Banking.Take_Loan"},
            {"call Banking.Set_lend_sum 2000", "call Banking.Lend_money"},
            {"call Banking.Set_Repay 1000", "call Banking.Loan_Repay"},
        };
        run("call Logic.Set_Choice " + std::to_string(1 + m % 11));
        run("call Logic.SetBuyQuantity " + std::to_string(1 + m));
        if (m % 2 == 0) run("call Logic.Buy");
        for (const std::string& line : moves[m % 3]) run(line);
        app.frame();
        run("call Logic.NextMove");
        app.frame();
        for (auto& [refresh, labels] : refreshes) {
            if (!refresh->due()) continue;
            SCOPED_TRACE("month " + std::to_string(m) + ", the refresh of " + name(g, labels));
            std::vector<ui::PutOff*> owed;
            for (auto& [other, l] : refreshes)
                if (other->due()) owed.push_back(other);
            std::vector<std::pair<uint64_t, uint64_t>> before, after;
            stamps(g.root(), before);
            refresh->now();
            stamps(g.root(), after);
            std::set<uint64_t> allowed = labels;
            for (ui::PutOff* other : owed)
                if (!other->due()) allowed.insert(refreshes[other].begin(), refreshes[other].end());
            ASSERT_EQ(after.size(), before.size());
            for (size_t i = 0; i < after.size(); ++i) {
                ASSERT_EQ(after[i].first, before[i].first);
                if (after[i].second == before[i].second) continue;
                EXPECT_TRUE(allowed.count(after[i].first)) << "wrote " << ui::find_by_id(g.root(), after[i].first)->name();
                if (labels.count(after[i].first)) ++wrote[refresh];
            }
        }
    }
    for (auto& [refresh, labels] : refreshes) EXPECT_GT(wrote[refresh], 0) << name(g, labels);
}

// Every property a widget's setters change, changed on every widget of a
// reused game screen (those whose change runs a handler aside: the reset's
// own tests play those): the next game's screen is put back as built, as the
// stamps tell the reset which widgets to look at.
TEST(ReuseRulesReset, EveryPropertyASetterChangesIsPutBack) {
    ne::set_log_quiet(true);
    ne::App app;
    ne::AppOptions opt;
    opt.platform = "web";
    opt.memory_prefs = true;
    opt.data_dir = "/";
    ASSERT_EQ(ne::setup_app(app, opt), "");
    GameplayReset reset(app);
    // The widgets the layout built, as recorded: the rows a game makes (the
    // rating's stars, the positions) are its code's to make again or keep.
    std::set<uint64_t> layout;
    std::function<void(ui::Widget&)> walk = [&](ui::Widget& w) {
        layout.insert(w.id());
        for (auto& c : w.children()) walk(*c);
    };
    walk(app.screen()->root());
    auto game = [&] {
        reset.put_back();
        reset.new_game(30000, 65, 5, false);
        return fuzz::without_ids(ui::tree_json(reset.screen().root()));
    };
    const std::string as_built = game();
    std::vector<ui::Widget*> all;
    std::function<void(ui::Widget&)> mine = [&](ui::Widget& w) {
        if (layout.count(w.id()) != 0) all.push_back(&w);
        for (auto& c : w.children()) mine(*c);
    };
    mine(reset.screen().root());
    ASSERT_GT(all.size(), 500u);
    for (ui::Widget* w : all) {
        w->set_role(w->role() == ui::Role::Summary ? ui::Role::None : ui::Role::Summary);
        w->set_width(w->width() + 7);
        w->set_height(w->height() + 5);
        w->set_same_line(!w->same_line());
        w->set_enter_key(!w->enter_key());
        w->set_announce(!w->announce());
        w->set_title(w->title() + "?");
        w->set_access_name(w->access_name() + "?");
        w->set_y_offset(w->y_offset() + 3);
        switch (w->kind()) {
            case ui::Kind::Label: {
                auto* l = static_cast<ui::Label*>(w);
                l->set_text(l->text() + "?");
                l->set_color(l->color() == ui::Color::Red ? ui::Color::Black : ui::Color::Red);
                break;
            }
            case ui::Kind::Button: {
                auto* b = static_cast<ui::Button*>(w);
                b->set_selected(!b->selected());
                break;
            }
            case ui::Kind::FillBar: static_cast<ui::FillBar*>(w)->set_fill(0.25f); break;
            case ui::Kind::Image: {
                auto* i = static_cast<ui::Image*>(w);
                i->set_icon(i->icon() == ui::Icon::Star ? ui::Icon::Heart : ui::Icon::Star);
                break;
            }
            case ui::Kind::Chart: {
                auto* c = static_cast<ui::Chart*>(w);
                c->set_mark_names({"stray"});
                c->set_years_from(1999);
                c->set_marks({{2, 0}});
                for (const auto& [cat, points] : c->data()) c->AddPointToCategory(cat, 1, 2, 0);
                break;
            }
            default: break;
        }
    }
    EXPECT_EQ(fuzz::GameSession::difference(game(), as_built), "");
}

// The class-level values a game may change (the start switch and terms, the
// platform, the language files read last) are as a new game on a newly built
// screen has them, also after a game that went to the title and played in
// another language at another difficulty.
TEST(ReuseRulesReset, ClassLevelValuesAreSetBack) {
    ne::set_log_quiet(true);
    // A save file is written at each month: into a folder of the test's own.
    struct Folder {
        std::string path;
        Folder() {
            char tmpl[] = "/tmp/nestegg-reuse-XXXXXX";
            if (const char* d = mkdtemp(tmpl)) path = d;
        }
        ~Folder() {
            std::error_code ec;
            if (!path.empty()) std::filesystem::remove_all(path, ec);
        }
    } folder;
    ASSERT_FALSE(folder.path.empty());
    ne::App app;
    ne::AppOptions opt;
    opt.platform = "android";
    opt.memory_prefs = true;
    opt.data_dir = folder.path;
    ASSERT_EQ(ne::setup_app(app, opt), "");
    GameplayReset reset(app);
    reset.serve_the_title();
    auto statics = [] {
        return std::vector<std::string>{
            "mon " + std::to_string(Start_scene_contoler::mon),
            "start money " + std::to_string(Start_scene_contoler::_start_money),
            "age limit " + std::to_string(Start_scene_contoler::_age_limit),
            "platform " + std::to_string(static_cast<int>(Platform_setter::platform)),
            "texts " + Text_manager::filename,
            "title's language " + Start_scene_lang::filename,
        };
    };
    auto game = [&] {
        reset.put_back();
        reset.new_game(30000, 65, 5, false);
        return statics();
    };
    const std::vector<std::string> fresh = game();
    fuzz::run_console_lines(app, "frame\ncall Start_scene_contoler.Goto_Menu\nframe\ncall Start_scene_lang.Deutsch\n"
                                 "call Start_scene_contoler.Hard\nframe\nframe\ncall Logic.NextMove\nframe\n"
                                 "call Start_scene_contoler.Goto_Menu\nframe\n");
    EXPECT_EQ(game(), fresh);
}

}  // namespace
