// The widget tree and its JSON snapshot.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui_snapshot.h"
#include "screens/widgets.h"

TEST(WidgetSnapshot, ShowsOnlyWhatIsShown) {
    ui::Widget root(ui::Kind::Node, "root");
    auto* shown = root.add<ui::Panel>("open", true);
    shown->add<ui::Label>("hello", "Hi \xff")->set_color(ui::Color::Red);
    root.add<ui::Panel>("closed");
    auto* b = root.add<ui::Button>("go", "go_txt", "Go");
    (void)b;
    std::string j = ui::snapshot_json(root);
    EXPECT_NE(j.find("\"open\""), std::string::npos);
    EXPECT_EQ(j.find("\"closed\""), std::string::npos);
    EXPECT_NE(j.find("\"color\":\"red\""), std::string::npos);
    EXPECT_NE(j.find("\"text\":\"Go\""), std::string::npos);
    EXPECT_EQ(j.find("go_txt"), std::string::npos);  // a button's caption is its text, not a child
}

TEST(WidgetTree, MoveChildToEndKeepsTheOthersInOrder) {
    ui::Widget root(ui::Kind::Node, "root");
    ui::Widget* a = root.add<ui::Label>("a");
    root.add<ui::Label>("b");
    root.add<ui::Label>("c");
    root.move_child_to_end(a);
    std::string order;
    for (const auto& c : root.children()) order += c->name();
    EXPECT_EQ(order, "bca");
    EXPECT_EQ(a->parent(), &root);
}

TEST(WidgetTree, SlidersReportEveryChangeIncludingTheClamp) {
    ui::Slider s("s", 0, 10, true);
    std::vector<float> seen;
    s.on_change.push_back([&](float v) { seen.push_back(v); });
    s.set_value(7.4f);   // whole steps
    s.set_value(7.0f);   // no change, no report
    s.set_max(5);        // the value follows the lowered maximum
    s.set_value(-3);     // clamped to the minimum
    s.set_value(NAN);    // treated as the minimum: no change
    s.set_value(1e30f);  // clamped to the maximum
    s.set_max(-4);       // a maximum below the minimum leaves only the minimum
    EXPECT_EQ(seen, (std::vector<float>{7, 5, 0, 5, 0}));
}

// A new maximum that leaves a settled value within the bounds skips the
// clamp; the value and the reports must be what a full clamp gives (a copy
// starts unsettled, so it always clamps).
TEST(WidgetTree, ANewMaximumGivesTheValueAFullClampGives) {
    struct Case {
        float min, max;
        bool whole;
        float value, new_max;
    };
    const Case cases[] = {
        {0, 10, true, 7, 20},       {0, 10, true, 7, 7},     {0, 10, true, 7, 6.5f},  {0, 10, true, 7, -1},
        {2, 10, true, 1, 20},       {2.5f, 10, true, 0, 20}, {0, 10.5f, true, 20, 30}, {0, 10, false, 7.25f, 7.25f},
        {0, 10, false, 7.25f, 7.2f}, {3, 10, true, 3, 1},     {3, 10, true, 5, 2.5f},   {0, 10, true, NAN, 5},
    };
    for (const Case& c : cases) {
        ui::Slider a("a", c.min, c.max, c.whole);
        a.set_value(c.value);  // settled within the first bounds
        auto copy = a.clone();
        auto& b = static_cast<ui::Slider&>(*copy);
        std::vector<float> seen_a, seen_b;
        a.on_change.push_back([&](float v) { seen_a.push_back(v); });
        b.on_change.push_back([&](float v) { seen_b.push_back(v); });
        a.set_max(c.new_max);
        b.set_max(c.new_max);
        EXPECT_EQ(a.value(), b.value()) << c.min << " " << c.max << " " << c.value << " -> " << c.new_max;
        EXPECT_EQ(seen_a, seen_b) << c.min << " " << c.max << " " << c.value << " -> " << c.new_max;
    }
}

TEST(WidgetTree, PanelsNotifyOnlyOnAChangeAndCopiesDropCallbacks) {
    ui::Widget root(ui::Kind::Node, "root");
    auto* tmpl = root.add<ui::Panel>("row");
    auto* b = tmpl->add<ui::Button>("sell", "sell_txt", "Sell");
    int clicks = 0, shows = 0;
    b->on_click.push_back([&] { ++clicks; });
    tmpl->on_shown.push_back([&] { ++shows; });
    tmpl->Show();
    tmpl->Show();
    EXPECT_EQ(shows, 1);
    ui::Widget* copy = root.instantiate(*tmpl);
    auto* copied = copy->find_as<ui::Button>("sell");
    ASSERT_NE(copied, nullptr);
    ASSERT_NE(copied->caption(), nullptr);
    EXPECT_EQ(copied->caption_text(), "Sell");
    copied->Click();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(root.children().back().get(), copy);
}

// The change log names each changed widget once a round, and again in the
// next round, whether the last was taken or dropped; a mark left by another
// thread's log hides nothing from this one's.
TEST(WidgetTree, TheChangeLogNamesEachChangedWidgetOnceARound) {
    ui::take_changes();
    ui::Widget root(ui::Kind::Node, "root");
    auto* a = root.add<ui::Label>("a");
    auto* b = root.add<ui::Label>("b");
    ui::take_changes();
    a->set_text("1");
    b->set_text("1");
    a->set_text("2");
    root.add<ui::Label>("c");
    root.add<ui::Label>("d");
    ui::Changes first = ui::take_changes();
    EXPECT_EQ(first.props, (std::vector<uint64_t>{a->id(), b->id()}));
    EXPECT_EQ(first.structure, std::vector<uint64_t>{root.id()});

    a->set_text("3");
    ui::drop_changes();
    EXPECT_TRUE(ui::take_changes().empty());
    a->set_text("4");
    EXPECT_EQ(ui::take_changes().props, std::vector<uint64_t>{a->id()});

    std::thread([b] {
        ui::take_changes();
        b->set_text("elsewhere");
        EXPECT_EQ(ui::take_changes().props, std::vector<uint64_t>{b->id()});
        b->set_text("marked there");  // left noted in that thread's log
    }).join();
    b->set_text("here");
    EXPECT_EQ(ui::take_changes().props, std::vector<uint64_t>{b->id()});
}

// Changes made while unheard are counted but not told; what was noted before
// is told, and changes after are told again, nested scopes included.
TEST(WidgetTree, UnheardChangesAreCountedButNotTold) {
    ui::take_changes();
    ui::Widget root(ui::Kind::Node, "root");
    auto* a = root.add<ui::Label>("a");
    auto* b = root.add<ui::Label>("b");
    a->set_text("before");
    const uint64_t count = ui::change_count();
    {
        ui::UnheardChanges outer;
        {
            ui::UnheardChanges inner;
            b->set_text("inner");
        }
        b->set_text("outer");
        root.add<ui::Label>("c");
    }
    EXPECT_GT(ui::change_count(), count);
    EXPECT_EQ(ui::take_changes().props, std::vector<uint64_t>{a->id()});
    b->set_text("heard");
    EXPECT_EQ(ui::take_changes().props, std::vector<uint64_t>{b->id()});
}

// A refresh put off while its panel is closed runs before one of its labels is
// read or written, and before a renderer hears what changed (the lab's drop of
// the log runs nothing); once gone with its labels it is skipped.
TEST(WidgetTree, APutOffRefreshRunsBeforeItsLabelsAreReadOrTheChangesTold) {
    ui::take_changes();
    ui::Widget root(ui::Kind::Node, "root");
    auto* panel = root.add<ui::Panel>("panel");  // closed
    auto* a = panel->add<ui::Label>("a");
    auto* b = panel->add<ui::Label>("b");
    int value = 1, runs = 0;
    std::function<void()> frame = layout::seen_refresh({panel}, {a, b}, [&] {
        ++runs;
        a->set_text(std::to_string(value));
        b->set_text(std::to_string(value * 2));
    });
    ui::take_changes();
    frame();
    EXPECT_EQ(runs, 0);
    value = 2;
    EXPECT_EQ(a->text(), "2");  // from what holds when it is read
    EXPECT_EQ(b->text(), "4");
    EXPECT_EQ(runs, 1);

    frame();
    value = 3;
    b->set_text("mine");  // what was owed goes first; this write stays
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(a->text(), "3");
    EXPECT_EQ(b->text(), "mine");

    ui::take_changes();
    frame();
    value = 4;
    ui::drop_changes();
    EXPECT_EQ(runs, 2);
    ui::Changes told = ui::take_changes();
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(told.props, (std::vector<uint64_t>{a->id(), b->id()}));
    EXPECT_TRUE(ui::take_changes().empty());

    panel->Show();
    frame();  // seen: run in the frame
    EXPECT_EQ(runs, 4);

    panel->Hide();
    frame();
    panel->remove_all_children();
    frame = nullptr;
    ui::take_changes();
    EXPECT_EQ(runs, 4);
}

// A widget's edit stamp moves with every change of what it shows, and only
// then: the reset of a reused screen skips the widgets whose stamp stood
// still, so a change that left the stamp alone would carry into the next game.
// One case for each public way to change a widget's properties.
TEST(WidgetTree, TheEditStampMovesWithEveryChangeAndOnlyThen) {
    ui::Widget root(ui::Kind::Node, "root");
    auto* label = root.add<ui::Label>("label");
    auto* slider = root.add<ui::Slider>("slider", 0.0f, 10.0f, true);
    auto* toggle = root.add<ui::Toggle>("toggle");
    auto* drop = root.add<ui::Dropdown>("drop");
    auto* bar = root.add<ui::FillBar>("bar");
    auto* button = root.add<ui::Button>("button");
    auto* image = root.add<ui::Image>("image");
    auto* chart = root.add<ui::Chart>("chart");
    auto* panel = root.add<ui::Panel>("panel");
    const std::vector<ui::ChartMark> marks = {{3, 1}};
    struct Case {
        const char* what;
        ui::Widget* w;
        std::function<void()> change, same;
    } cases[] = {
        {"text", label, [&] { label->set_text("a"); }, [&] { label->set_text(std::string("a")); }},
        {"color", label, [&] { label->set_color(ui::Color::Red); }, [&] { label->set_color(ui::Color::Red); }},
        {"shown", label, [&] { label->Hide(); }, [&] { label->Hide(); }},
        {"title", label, [&] { label->set_title("t"); }, nullptr},
        {"offset", label, [&] { label->set_y_offset(2); }, [&] { label->set_y_offset(2); }},
        {"value", slider, [&] { slider->set_value(3); }, [&] { slider->set_value(3); }},
        {"max", slider, [&] { slider->set_max(5); }, [&] { slider->set_max(5); }},
        {"min", slider, [&] { slider->set_min(1); }, [&] { slider->set_min(1); }},
        {"on", toggle, [&] { toggle->set_on(true); }, [&] { toggle->set_on(true); }},
        {"options", drop, [&] { drop->set_options({"x", "y"}); }, nullptr},
        {"option", drop, [&] { drop->set_option(1, "z"); }, [&] { drop->set_option(1, "z"); }},
        {"choice", drop, [&] { drop->set_value_silent(1); }, [&] { drop->set_value_silent(1); }},
        {"fill", bar, [&] { bar->set_fill(0.5f); }, [&] { bar->set_fill(0.5f); }},
        {"access name", slider, [&] { slider->set_access_name("Quantity"); }, [&] { slider->set_access_name("Quantity"); }},
        {"role", button, [&] { button->set_role(ui::Role::Primary); }, [&] { button->set_role(ui::Role::Primary); }},
        {"width", button, [&] { button->set_width(40); }, [&] { button->set_width(40); }},
        {"height", button, [&] { button->set_height(20); }, [&] { button->set_height(20); }},
        {"same line", button, [&] { button->set_same_line(true); }, [&] { button->set_same_line(true); }},
        {"enter key", button, [&] { button->set_enter_key(true); }, [&] { button->set_enter_key(true); }},
        {"announce", label, [&] { label->set_announce(true); }, [&] { label->set_announce(true); }},
        {"selected", button, [&] { button->set_selected(true); }, [&] { button->set_selected(true); }},
        {"shown again", panel, [&] { panel->Show(); }, [&] { panel->set_shown(true); }},
        {"raised", panel, [&] { panel->raise(); }, nullptr},
        {"icon", image, [&] { image->set_icon(ui::Icon::Heart); }, [&] { image->set_icon(ui::Icon::Heart); }},
        {"category", chart, [&] { chart->add_category("a"); }, [&] { chart->add_category("a"); }},
        {"category's role", chart, [&] { chart->add_category("a", ui::Role::Price); },
         [&] { chart->add_category("a", ui::Role::Price); }},
        {"point", chart, [&] { chart->AddPointToCategory("a", 1, 2, 0); }, nullptr},
        {"cleared", chart, [&] { chart->ClearCategory("a"); }, nullptr},
        {"batch", chart, [&] {
             chart->StartBatch();
             chart->AddPointToCategory("a", 1, 2, 0);
             chart->EndBatch();
         }, nullptr},
        {"line label", chart, [&] { chart->set_label("b", "B"); }, nullptr},
        {"faint", chart, [&] { chart->set_faint("b"); }, [&] { chart->set_faint("b"); }},
        {"marks", chart, [&] { chart->set_marks(marks); }, nullptr},
        {"mark names", chart, [&] { chart->set_mark_names({"loan"}); }, [&] { chart->set_mark_names({"loan"}); }},
        {"first year", chart, [&] { chart->set_years_from(2020); }, [&] { chart->set_years_from(2020); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const uint64_t before = c.w->edited();
        c.change();
        const uint64_t after = c.w->edited();
        EXPECT_NE(after, before);
        if (c.same) {
            c.same();
            EXPECT_EQ(c.w->edited(), after);
        }
    }
    EXPECT_EQ(root.edited(), 0u);  // its children's changes are theirs
}

// A label's owed refresh can be dropped without running it, as a reused screen
// owes nothing when it is put back; the refresh runs again when next asked.
TEST(WidgetTree, AnOwedRefreshDroppedByItsLabelDoesNotRun) {
    ui::take_changes();
    ui::Widget root(ui::Kind::Node, "root");
    auto* panel = root.add<ui::Panel>("panel");  // closed
    auto* a = panel->add<ui::Label>("a", "as built");
    int runs = 0;
    std::function<void()> frame = layout::seen_refresh({panel}, {a}, [&] {
        ++runs;
        a->set_text("refreshed");
    });
    frame();
    a->drop_owed();
    EXPECT_EQ(a->text(), "as built");
    ui::take_changes();
    EXPECT_EQ(runs, 0);
    frame();
    EXPECT_EQ(a->text(), "refreshed");
    EXPECT_EQ(runs, 1);
}
