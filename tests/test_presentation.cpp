// The renderer contract: how shown panels stack and which controls the keys
// press, widget ids in a full screen, and the change list of a month.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "game_fixture.h"
#include "platform/presentation.h"
#include "platform/ui_snapshot.h"

namespace {

// Keeps the order of the input, so an index into the result is also the panel's place in the stack
// it came from.
std::vector<std::string> names(const std::vector<ui::Widget*>& ws) {
    std::vector<std::string> out;
    for (auto* w : ws) out.push_back(w->name());
    return out;
}

// An absent name gives -1, which sorts below every real index. The result is signed so that -1 and
// the differences compare as expected.
long pos(const std::vector<std::string>& v, const std::string& name) {
    auto it = std::find(v.begin(), v.end(), name);
    return it == v.end() ? -1 : it - v.begin();
}

// Visits a widget before its children, depth first. The loops over the ancestors' children are
// still running when fn is called, so fn should read the tree and not add or remove widgets.
void each(ui::Widget& w, const std::function<void(ui::Widget&)>& fn) {
    fn(w);
    for (auto& c : w.children()) each(*c, fn);
}

}  // namespace

using Presentation = GameFixture;

// One month brings up three panels over the start help that is already open. Expected from the
// bottom: start_help, summary, bankrupt, loose. The second half closes them from the top down.
TEST_F(Presentation, AMonthThatEndsEverythingStacksItsPanelsOneAtATime) {
    GameplayScreen& g = start("Hard");
    ASSERT_TRUE(g.logic.start_help->shown());
    // Negative cash for the second month running, and the age limit reached.
    g.logic.gold = -1'000'000'000;
    g.logic.bankrupcy_counter = 1;
    g.pers.age = g.logic.limit_age;
    g.logic.NextMove();
    app.frame();
    ui::Widget& root = g.root();

    auto order = names(ui::panel_stack(root));  // bottom to top
    long end = pos(order, "loose"), warn = pos(order, "bankrupt"), sum = pos(order, "summary"),
         help = pos(order, "start_help");
    // These four checks must come before the comparisons: a missing panel has position -1 and
    // would pass as lying below the others.
    ASSERT_GE(end, 0);
    ASSERT_GE(warn, 0);
    ASSERT_GE(sum, 0);
    ASSERT_GE(help, 0);
    EXPECT_EQ(end, static_cast<long>(order.size()) - 1) << "the end of the game is on top";
    EXPECT_LT(help, sum);
    EXPECT_LT(sum, warn);
    EXPECT_LT(warn, end);

    // The end panel takes no key; Enter plays nothing while anything modal is up.
    EXPECT_TRUE(ui::modal_open(root));
    EXPECT_EQ(ui::primary_action(root), nullptr);
    EXPECT_FALSE(ui::press_escape(root));
    EXPECT_EQ(ui::active_panel(root)->name(), "loose");

    // Once it is gone, each closing brings up the next in turn.
    g.logic.loose->Hide();
    // Collects names in the order Escape closes the panels, top first, which is the reverse of the
    // bottom-to-top list above.
    std::vector<std::string> closed;
    // Ends when no panel is active or the active one is not modal. The two asserts in the body
    // also keep it finite: if Escape closed nothing, the same panel would stay on top and the loop
    // would go round forever.
    while (ui::Widget* top = ui::active_panel(root)) {
        if (ui::place_of(*top) != ui::Place::Modal) break;
        closed.push_back(top->name());
        ASSERT_TRUE(ui::press_escape(root)) << top->name();
        ASSERT_FALSE(top->shown()) << top->name();
    }
    // The bankruptcy warning lay above the summary, so it is closed earlier and has the smaller
    // index here.
    EXPECT_LT(pos(closed, "bankrupt"), pos(closed, "summary"));
    EXPECT_EQ(closed.back(), "start_help");
    // With the last modal panel closed the month shortcut is back. The button is recognised by the
    // name of its caption widget, not by its own name.
    ASSERT_NE(ui::primary_action(root), nullptr);
    EXPECT_EQ(ui::primary_action(root)->caption()->name(), "name_next_move");
}

// Enter presses the focused control; the month's shortcut only when the
// focus is on no control (or on Next month itself) and nothing modal is up.
TEST_F(Presentation, EnterPressesTheFocusedControlAndPlaysAMonthOnlyFromNoControl) {
    GameplayScreen& g = start();
    ui::Widget& root = g.root();
    g.logic.start_help->Hide();
    ui::Widget* next = root.find("name_next_move_btn_node");
    ui::Widget* goods = root.find("name_goods_btn_node");
    ui::Widget* buy = root.find("Buy_button_btn_node");
    ui::Widget* slider = root.find("Buy_Slider");
    ui::Widget* cash = root.find("gold_disp");
    // A null widget stands for no focus in the cases below, so a failed lookup would quietly turn
    // a case into the "nothing" one. The test stops here instead.
    ASSERT_TRUE(next && goods && buy && slider && cash);
    // w is the widget holding the focus, null for none, and target is the widget Enter should
    // press. focused only labels a failure.
    struct Case {
        const char* focused;
        ui::Widget* w;
        ui::Widget* target;
    };
    const Case cases[] = {
        {"nothing", nullptr, next},        {"a label", cash, next}, {"Next month", next, next},
        {"a menu button", goods, goods},   {"a slider", slider, next},
    };
    for (const Case& c : cases) {
        // A hidden slider holds no focus: Enter falls to the shortcut.
        EXPECT_EQ(ui::enter_target(root, c.w), c.target) << c.focused;
    }
    // Read before any key is pressed, so both later comparisons show that no month was played in
    // between.
    const int32_t months = g.date.mon;
    ASSERT_TRUE(ui::press_enter(root, goods));
    EXPECT_EQ(g.date.mon, months) << "Enter on Goods opens Goods and plays no month";
    EXPECT_TRUE(root.find("goods_table")->shown());
    // In the buy dialog, Enter on its slider or on Buy stays there.
    root.find("buy_table")->Show();
    // The same slider gave Next month in the cases above while its dialog was closed. Now that it
    // is visible it takes the key itself.
    EXPECT_EQ(ui::enter_target(root, slider), slider);
    EXPECT_EQ(ui::enter_target(root, buy), buy);
    // True means the key was used, even though the slider plays no month. It does not fall through
    // to the shortcut.
    EXPECT_TRUE(ui::press_enter(root, slider));
    EXPECT_EQ(g.date.mon, months);
    // Over a modal message only its own controls take Enter.
    g.logic.no_money1->Show();
    EXPECT_EQ(ui::enter_target(root, nullptr), nullptr);
    EXPECT_EQ(ui::enter_target(root, buy), nullptr) << "a control beneath it takes nothing";
    EXPECT_FALSE(ui::press_enter(root));
    ui::Widget* ok = root.find("no_money1_close");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ui::enter_target(root, ok), ok);
}

// Showing order decides between the two messages here: save_failed came first and stays on top
// until closed. It is not the whole rule, since in the month-end test start_help is already open
// and still ends up lowest.
TEST_F(Presentation, MessagesWaitInTheOrderTheyWereShownAndWindowsLieBelow) {
    GameplayScreen& g = start();
    ui::Widget& root = g.root();
    g.logic.start_help->Hide();
    ui::Widget* bank = g.root().find("Banking");
    ASSERT_NE(bank, nullptr);
    bank->Show();
    g.save.save_failed->Show();
    g.logic.bankrupt->Show();
    bank->raise();  // a clicked window stays below every message
    auto order = names(ui::panel_stack(root));
    // Exactly three, because start_help was hidden at the beginning; left open it would be a
    // fourth entry.
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], "Banking");
    EXPECT_EQ(order[2], "save_failed") << "the first message shown is the one on top";
    EXPECT_EQ(order[1], "bankrupt");

    std::string json = ui::presentation_json(root);
    auto j = nlohmann::json::parse(json);
    EXPECT_EQ(j["active"], g.save.save_failed->id());
    EXPECT_TRUE(j["modal"].get<bool>());
    EXPECT_TRUE(j["primary"].is_null());
    // Panels are keyed by widget id, and JSON object keys are strings, hence to_string. A panel
    // left out would read as null here and fail the comparison of its place.
    auto& p = j["panels"][std::to_string(g.save.save_failed->id())];
    EXPECT_EQ(p["place"], "modal");
    EXPECT_FALSE(p["close"].is_null());
    EXPECT_FALSE(p["title"].get<std::string>().empty());
    EXPECT_EQ(j["panels"][std::to_string(bank->id())]["place"], "window");
}

// Builds a crowded screen with three position rows and some news, then checks that ids are unique
// over the whole tree and that an id leads back to its widget from code, from the snapshot and
// from the console.
TEST_F(Presentation, EveryWidgetOfAFullScreenHasItsOwnIdAndInputFindsIt) {
    GameplayScreen& g = start();
    g.logic.start_help->Hide();
    // Holdings for the positions table, months for the news.
    g.logic.gold = 10'000'000;
    // Buy takes no arguments: it acts on the choice and the quantity set just before it, so the
    // three calls must keep this order.
    for (int a : {1, 3, 9}) {
        g.logic.Set_Choice(a);
        g.logic.SetBuyQuantity(2);
        g.logic.Buy();
    }
    for (int i = 0; i < 3; ++i) {
        g.logic.NextMove();
        app.frame();
        // A month brings up the modal summary, so it is closed before the next round.
        g.logic.summary->Hide();
    }
    g.root().find("pos_table")->Show();
    g.root().find("Closing_news")->Show();
    app.frame();

    std::map<uint64_t, std::string> seen;
    size_t rows = 0, news = 0;
    each(g.root(), [&](ui::Widget& w) {
        // emplace refuses a key already in the map, so the failure is reported at the second
        // widget that uses an id.
        EXPECT_TRUE(seen.emplace(w.id(), w.name()).second) << w.name() << " shares id " << w.id();
        // Counts direct children only, so the labels and buttons inside a row are not taken for
        // rows. The root has no parent, hence the null check.
        if (w.parent() && w.parent()->name() == "positions") ++rows;
        if (w.parent() && w.parent()->name() == "news_lines") ++news;
    });
    EXPECT_EQ(rows, 3u);
    EXPECT_GT(news, 0u);

    // The three rows' sell controls share one name; their ids tell them apart.
    std::vector<ui::Widget*> sells;
    each(*g.root().find("positions"), [&](ui::Widget& w) {
        if (w.name() == "Sell_Button") sells.push_back(&w);
    });
    ASSERT_EQ(sells.size(), 3u);
    // Rows follow the asset number, not the order of buying. With assets 1, 3 and 9 both orders
    // put 9 last, which the choice check below depends on.
    ui::Widget* last = sells.back();
    EXPECT_EQ(ui::find_by_id(g.root(), last->id()), last);
    // The searched text has no space after the colon, so this depends on tree_json writing compact
    // JSON.
    EXPECT_NE(ui::tree_json(g.root()).find("\"id\":" + std::to_string(last->id())), std::string::npos);
    EXPECT_EQ(run("press #" + std::to_string(last->id())), "ok");
    EXPECT_EQ(g.logic.choice, 9) << "the row of the last asset bought sells that asset";
    EXPECT_EQ(run("press #999999999"), "error: no widget 999999999");
}

// Compares two full snapshots to learn what really changed, then checks the change list both ways:
// each changed widget is covered, and each entry sent without children did change.
TEST_F(Presentation, TheChangeListOfAMonthHoldsExactlyWhatChanged) {
    GameplayScreen& g = start();
    g.logic.start_help->Hide();
    g.root().find("Banking")->Show();
    app.frame();
    (void)ui::changes_json(g.root());  // the renderer has drawn everything so far

    // Each widget's own state before and after, from the full tree.
    auto states = [&] {
        std::map<uint64_t, std::string> out;
        auto tree = nlohmann::json::parse(ui::tree_json(g.root()));
        std::function<void(nlohmann::json&)> walk = [&](nlohmann::json& n) {
            // The children are copied out before they are erased, so the dump holds only the
            // node's own fields; otherwise a change in a leaf would mark all its ancestors as
            // changed. The json type sorts its keys, so equal states give equal strings.
            auto kids = n["children"];
            n.erase("children");
            out[n["id"].get<uint64_t>()] = n.dump();
            for (auto& k : kids) walk(k);
        };
        walk(tree);
        return out;
    };
    // Taken right after the pending changes were drained, so this snapshot and the change list
    // start from the same moment. Taking a snapshot must not drain the list itself, or the second
    // one would empty it.
    auto before = states();
    g.logic.NextMove();
    app.frame();
    auto after = states();
    auto ch = nlohmann::json::parse(ui::changes_json(g.root()));
    ASSERT_FALSE(ch["reset"].get<bool>());

    std::set<uint64_t> listed, whole;
    // An entry that carries children stands for its whole subtree, so the ids below it count as
    // covered too. The lookup on a const node needs the key to exist, so nodes in such a subtree
    // must carry children even when empty.
    std::function<void(const nlohmann::json&)> cover = [&](const nlohmann::json& n) {
        whole.insert(n["id"].get<uint64_t>());
        for (const auto& k : n["children"]) cover(k);
    };
    for (const auto& n : ch["nodes"]) {
        listed.insert(n["id"].get<uint64_t>());
        if (n.contains("children")) cover(n);
    }
    std::set<uint64_t> changed;
    // Runs over the later snapshot, so a new widget counts as changed and one that was removed is
    // not looked at.
    for (const auto& [id, s] : after) {
        auto b = before.find(id);
        if (b == before.end() || b->second != s) changed.insert(id);
    }
    // Without a change the checks below would pass with nothing to compare.
    ASSERT_FALSE(changed.empty());
    for (uint64_t id : changed)
        EXPECT_TRUE(listed.count(id) || whole.count(id)) << "changed but not listed: " << after[id];
    for (const auto& n : ch["nodes"]) {
        uint64_t id = n["id"].get<uint64_t>();
        // Entries with children are left out of this check, because a subtree sent whole may
        // include widgets that stayed the same.
        if (!n.contains("children")) {
            EXPECT_TRUE(changed.count(id)) << "listed but unchanged: " << after[id];
        }
    }
    // Nothing more to tell until something changes again.
    auto again = nlohmann::json::parse(ui::changes_json(g.root()));
    EXPECT_TRUE(again["nodes"].empty());
}

// The layout answers every renderer takes from the policy (and the page from
// the snapshot), on one small panel holding each case.
TEST(PresentationLayout, RowsHeadersTrailingControlsHeadingsBarsAndCaptions) {
    ui::Widget root(ui::Kind::Node, "root");
    auto* win = root.add<ui::Panel>("win", true);
    win->set_role(ui::Role::Window);
    win->add<ui::Label>("title", "Bank")->set_role(ui::Role::Heading);
    win->add<ui::Label>("plain", "text");
    // A row placed directly before a list is that list's header. lone_row below has the same role
    // but no list after it, so it is a plain row.
    auto* head = win->add<ui::Widget>(ui::Kind::Node, "head");
    head->set_role(ui::Role::Row);
    head->add<ui::Label>("head_asset", "Asset");
    auto* list = win->add<ui::Widget>(ui::Kind::Node, "list");
    list->set_role(ui::Role::List);
    auto* line = list->add<ui::Widget>(ui::Kind::Node, "line");
    line->set_role(ui::Role::Row);
    line->add<ui::Button>("sell", "", "Sell");
    auto* unlisted = list->add<ui::Widget>(ui::Kind::Node, "unlisted");  // a list's row without the role
    unlisted->add<ui::Button>("close_in_list")->set_role(ui::Role::Close);
    win->add<ui::Widget>(ui::Kind::Node, "lone_row")->set_role(ui::Role::Row);  // no list after it
    auto* tabs = win->add<ui::Widget>(ui::Kind::Node, "tabs");
    tabs->set_role(ui::Role::Tabs);
    tabs->add<ui::Button>("tab_close")->set_role(ui::Role::Close);
    win->add<ui::Button>("help", "", "?")->set_role(ui::Role::HelpButton);
    win->add<ui::Button>("close", "close_caption", "Close")->set_role(ui::Role::Close);
    win->add<ui::Button>("icon_btn")->add<ui::Image>("icon_btn_image", ui::Icon::Link);
    win->add<ui::Button>("bare");
    win->add<ui::Toggle>("tog");
    // 0.3 is the limit and is not low itself, 0.29 is, and a fill that is not a number counts as
    // low. Only the first entry names std::pair; the others take their type from it.
    for (auto [name, fill] : {std::pair{"low_bar", 0.29f}, {"ok_bar", 0.3f}, {"nan_bar", std::nanf("")}})
        win->add<ui::FillBar>(name)->set_fill(fill);
    auto* menu = root.add<ui::Widget>(ui::Kind::Node, "menu");
    menu->set_role(ui::Role::Menu);
    menu->add<ui::Button>("menu_help")->set_role(ui::Role::HelpButton);
    root.add<ui::Button>("root_close")->set_role(ui::Role::Close);

    // The flags are the expected answers of lays_out_as_row, heads_list, goes_last and is_heading.
    // Many cases differ only in where the widget sits: a Close button goes last directly in the
    // window, but not in a list, in tabs or under the root, and a help button does not in a menu.
    const struct {
        const char* name;
        bool row, heads, last, heading;
    } cases[] = {
        {"title", false, false, false, true},   {"plain", false, false, false, false},
        {"head", true, true, false, false},     {"list", false, false, false, false},
        {"line", true, false, false, false},    {"close_in_list", false, false, false, false},
        {"lone_row", true, false, false, false}, {"tabs", true, false, false, false},
        {"tab_close", false, false, false, false}, {"help", false, false, true, false},
        {"close", false, false, true, false},   {"menu_help", false, false, false, false},
        {"root_close", false, false, false, false},
    };
    auto tree = nlohmann::json::parse(ui::tree_json(root));
    // A later node with the same name would replace an earlier one, so the names looked up below
    // must each be used once in this tree.
    std::map<std::string, nlohmann::json> by_name;
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& n) {
        by_name[n["name"].get<std::string>()] = n;
        for (const auto& k : n["children"]) walk(k);
    };
    walk(tree);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui::Widget* w = root.find(c.name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(ui::lays_out_as_row(*w), c.row);
        EXPECT_EQ(ui::heads_list(*w), c.heads);
        EXPECT_EQ(ui::goes_last(*w), c.last);
        EXPECT_EQ(ui::is_heading(*w), c.heading);
        // The page reads the same answers from the snapshot.
        const auto& n = by_name[c.name];
        // A missing key reads as false, so the snapshot may leave out flags that are not set.
        EXPECT_EQ(n.value("row", false), c.row);
        EXPECT_EQ(n.value("header", false), c.heads);
        EXPECT_EQ(n.value("last", false), c.last);
        EXPECT_EQ(n.value("heading", false), c.heading);
    }
    EXPECT_EQ(ui::list_header(*list), head);
    EXPECT_EQ(ui::list_header(*head), nullptr);

    const struct {
        const char* name;
        bool low;
    } bars[] = {{"low_bar", true}, {"ok_bar", false}, {"nan_bar", true}};
    for (const auto& b : bars) {
        EXPECT_EQ(ui::is_low(*root.find_as<ui::FillBar>(b.name)), b.low) << b.name;
        // Read without a default, unlike the flags above: a bar must carry low even when it is
        // false.
        EXPECT_EQ(by_name[b.name]["low"].get<bool>(), b.low) << b.name;
    }

    // A control without a caption: an icon button shows its icon, anything else its name.
    const struct {
        const char* name;
        std::string text;
        ui::Icon icon;
        const char* json_caption;
        const char* json_icon;
    } captions[] = {
        {"close", "Close", ui::Icon::None, nullptr, nullptr},
        {"icon_btn", "", ui::Icon::Link, nullptr, "link"},
        {"bare", "bare", ui::Icon::None, "bare", nullptr},
        {"tog", "tog", ui::Icon::None, "tog", nullptr},
    };
    // A null in the json columns means the key is absent or empty. close has a caption widget of
    // its own, so the snapshot repeats no caption on the button, while bare and tog fall back to
    // their names.
    for (const auto& c : captions) {
        SCOPED_TRACE(c.name);
        ui::Caption got = ui::caption_of(*root.find(c.name));
        EXPECT_EQ(got.text, c.text);
        EXPECT_EQ(got.icon, c.icon);
        const auto& n = by_name[c.name];
        EXPECT_EQ(n.value("caption", std::string()), c.json_caption ? c.json_caption : "");
        EXPECT_EQ(n.value("caption_icon", std::string()), c.json_icon ? c.json_icon : "");
    }
}

TEST(PresentationLayout, RoleAndIconNamesGoBothWays) {
    // Price is the upper bound, so a role added after it is tested only if the bound moves too.
    // The same holds for Game in the icon loop.
    for (int i = 0; i <= static_cast<int>(ui::Role::Price); ++i) {
        auto r = static_cast<ui::Role>(i);
        // The round trip also proves the names distinct: if two roles shared one, at least one of
        // them would come back as the other.
        EXPECT_EQ(ui::role_from_name(ui::role_name(r)), r) << i;
    }
    for (int i = 0; i <= static_cast<int>(ui::Icon::Game); ++i) {
        auto icon = static_cast<ui::Icon>(i);
        EXPECT_EQ(ui::icon_from_name(ui::icon_name(icon)), icon) << i;
    }
    // An unknown name gives None and is not treated as an error.
    EXPECT_EQ(ui::role_from_name("no_such_role"), ui::Role::None);
    EXPECT_EQ(ui::icon_from_name("no_such_icon"), ui::Icon::None);
}
