// Layout of the top bar, the main menu, the three trade tables with their buy
// and sell panels, the monthly summary and the game's end and notice panels.
#include <array>

#include "platform/text_memo.h"
#include "screens/gameplay.h"
#include "screens/gameplay_commands.h"
#include "core/asset_members.h"
#include "lang/project_texts.h"
#include "platform/numfmt.h"
#include "platform/safe_math.h"
#include "screens/widgets.h"

namespace {

using layout::button;
using layout::label;

ui::Widget* bind(GameplayScreen& s, const std::string& name, ui::Label* l) {
    s.lang.add_label(name, l);
    return l;
}

ui::Button* bound_button(GameplayScreen& s, ui::Widget& parent, const std::string& caption, std::function<void()> fn) {
    auto* b = button(parent, caption + "_btn_node", caption, std::move(fn));
    s.lang.add_label(caption, b->caption());
    return b;
}

ui::Chart* chart(GameplayScreen& s, ui::Widget& parent, const std::string& name) {
    auto* c = parent.add<ui::Chart>(name);
    c->add_category("BTC", ui::Role::Price);
    c->set_height(180);
    // The time axis counts months back from this one.
    label(parent, name + "_axis", s.project("ne_chart_axis"));
    return c;
}

// Buttons that open the buy and the sell panel from a trade table.
void trade_buttons(GameplayScreen& s, ui::Widget& table, const std::string& buy_caption, const std::string& sell_caption,
                   ui::Widget* buy_table, ui::Widget* sell_table) {
    auto* b = bound_button(s, table, buy_caption, [buy_table] { buy_table->Show(); });
    auto* sl = bound_button(s, table, sell_caption, [sell_table] { sell_table->Show(); });
    sl->set_same_line(true);
    (void)b;
}

// The table's actions share the row of its buy and sell controls.
void to_positions(GameplayScreen& s, ui::Widget& table, const std::string& caption) {
    bound_button(s, table, caption, [&s, t = &table] {
        t->Hide();
        if (s.sell.pos_table) s.sell.pos_table->Show();
    })->set_same_line(true);
}

// What a buy or sell panel tells before the player commits: the asset and
// its price, the quantity, what it costs or brings and the most possible.
struct TradeLines {
    ui::Label* asset;
    ui::Label* price;
    ui::Label* total;
    ui::Label* most;
};
TradeLines trade_head(ui::Widget& panel, const std::string& prefix) {
    TradeLines t{};
    t.asset = label(panel, prefix + "_asset");
    t.asset->set_role(ui::Role::Heading);
    t.price = label(panel, prefix + "_price");
    return t;
}
void trade_tail(GameplayScreen& s, ui::Widget& panel, const std::string& prefix, ui::Label* quantity, TradeLines& t) {
    // The catalogue's quantity label follows its caption on one line.
    auto* caption = label(panel, prefix + "_quantity_caption", s.project("ne_quantity"));
    quantity->set_same_line(true);
    panel.move_child_to_end(caption);
    panel.move_child_to_end(quantity);
    t.total = label(panel, prefix + "_total");
    t.most = label(panel, prefix + "_most");
}

// A trade's answer: what was bought or sold, how many, at what price, for how
// much. The quantity goes back to 0 afterwards, so the dialog's labels agree
// with its field and a second tap trades nothing unless the player chooses again.
void answer_trade(GameplayScreen& s, ui::Widget& panel, ui::Slider& slider, const std::string& name, bool buying) {
    auto* answer = label(panel, name + "_answer");
    answer->Hide();
    auto* go = panel.find_as<ui::Button>(buying ? "Buy_button_btn_node" : "Sell_button_btn_node");
    if (go == nullptr) return;
    // Placed after the trade control, replacing the default click.
    std::vector<std::function<void()>> clicks = std::move(go->on_click);
    go->on_click.clear();
    go->on_click.push_back([&s, &slider, answer, clicks, buying] {
        Logic& g = s.logic;
        Logic::AssetRef a = g.asset(g.choice);
        const int32_t before = a.holding ? *a.holding : 0;
        const int64_t price = a.price ? *a.price : 0;
        const int32_t asked = buying ? g.Buy_quantity : g.Sell_quantity;
        for (const auto& c : clicks) c();
        const int32_t moved = a.holding ? (buying ? *a.holding - before : before - *a.holding) : 0;
        if (moved > 0) {
            answer->set_text(ne::project_text(
                s.app().services().prefs.get(),
                ne::Wording::of(buying ? "ne_bought" : "ne_sold",
                                {{"quantity", ne::fmt_group0(moved)}, {"asset", asset_name(s, g.choice)},
                                 {"price", ne::fmt_group0(price)},
                                 {"total", ne::fmt_group0(ne::sat_mul(static_cast<int64_t>(moved), price))}})));
            answer->Show();
        } else if (asked <= 0) {
            // Nothing chosen: said, rather than a press that does nothing.
            answer->set_text(s.project(buying ? "ne_a11y_buy_nothing" : "ne_a11y_sell_nothing"));
            answer->Show();
        }
        slider.set_value(0);
        if (buying) g.SetBuyQuantity(0);
        else g.SetSellQuantity(0);
    });
    panel.on_shown.push_back([&s, &slider, answer, buying] {
        answer->Hide();
        slider.set_value(0);
        if (buying) s.logic.SetBuyQuantity(0);
        else s.logic.SetSellQuantity(0);
    });
}

void answer_trades(GameplayScreen& s, ui::Widget& buy, ui::Slider& buy_slider, ui::Widget& sell, ui::Slider& sell_slider) {
    answer_trade(s, buy, buy_slider, "buy", true);
    answer_trade(s, sell, sell_slider, "sell", false);
}

}  // namespace

void build_core_panels(GameplayScreen& s) {
    Logic& L = s.logic;
    ui::Widget& top = *s.top_bar;
    ui::Widget& menu = *s.main_menu;
    ui::Widget& win = *s.windows;
    ui::Widget& msg = *s.messages;

    // Top bar: cash, date, total earned, the goal.
    label(top, "cash_caption", s.project("ne_cash"));
    L.gold_disp = label(top, "gold_disp");
    L.gold_disp->set_role(ui::Role::Heading);
    L.gold_disp->set_same_line(true);
    s.date.date = label(top, "date");
    s.date.date->set_same_line(true);
    bind(s, "total_earned", label(top, "total_earned"));
    L.total_earned_show = label(top, "total_earned_show");
    L.total_earned_show->set_same_line(true);
    s.lang.Achieve_goals = label(top, "Achieve_goals");

    // Trade tables.
    auto* btc_table = layout::window(win, "btc_table", "Close_btc_btn");
    auto* goods_table = layout::window(win, "goods_table", "Close_goods_btn");
    auto* stock_table = layout::window(win, "stock_table", "Close_stock_btn");
    for (auto* t : {btc_table, goods_table, stock_table})
        s.lang.add_label(t->find_as<ui::Button>(t->name() + "_close")->caption()->name(),
                         t->find_as<ui::Button>(t->name() + "_close")->caption());
    // Window titles come from the catalogue, which is read before the layout.
    btc_table->set_title(s.text.name_btc);
    goods_table->set_title(s.text.name_goods);
    stock_table->set_title(s.text.name_stocks);
    s.sell.btc_table = btc_table;
    s.sell.goods_table = goods_table;
    s.sell.stock_table = stock_table;

    // One buy panel and one sell panel serve all three tables.
    auto* buy_table = layout::window(msg, "buy_table", "close_buy_table_btn");
    s.lang.add_label("close_buy_table_btn", buy_table->find_as<ui::Button>("buy_table_close")->caption());
    buy_table->set_title(s.text.buy_btn_txt);
    TradeLines buy_lines = trade_head(*buy_table, "buy");
    auto* buy_slider = buy_table->add<ui::Slider>("Buy_Slider", 0.f, 0.f, true);
    L.Buy_Slider = buy_slider;
    L.Buy_text = label(*buy_table, "Buy_text", "0");
    trade_tail(s, *buy_table, "buy", L.Buy_text, buy_lines);
    buy_slider->on_change.push_back([&L](float v) { L.SetBuyQuantity(v); });
    bound_button(s, *buy_table, "Buy_button", [&s, &L] { issue_command(s, {ne::CommandKind::buy, L.choice, L.Buy_quantity}); });

    auto* sell_table = layout::window(msg, "sell_table", "close_sell_table_btn");
    s.lang.add_label("close_sell_table_btn", sell_table->find_as<ui::Button>("sell_table_close")->caption());
    sell_table->set_title(s.text.sell_btn_txt);
    TradeLines sell_lines = trade_head(*sell_table, "sell");
    auto* sell_slider = sell_table->add<ui::Slider>("Sell_Slider", 0.f, 0.f, true);
    L.Sell_Slider = sell_slider;
    L.Sell_text = label(*sell_table, "Sell_text", "0");
    trade_tail(s, *sell_table, "sell", L.Sell_text, sell_lines);
    sell_slider->on_change.push_back([&L](float v) { L.SetSellQuantity(v); });
    bound_button(s, *sell_table, "Sell_button", [&s, &L] { issue_command(s, {ne::CommandKind::sell, L.choice, L.Sell_quantity}); });
    // Each dialog answers its trade on a line of its own, and starts again at 0.
    answer_trades(s, *buy_table, *buy_slider, *sell_table, *sell_slider);
    // The lines follow the slider as it moves: each is put together again
    // only when what it says changed, in a room of its own.
    struct TradeTexts {
        std::array<ui::LabelText, 8> memo;
        ne::ProjectLine price{"ne_price"}, buy_total{"ne_buy_total"}, buy_max{"ne_buy_max"},
            sell_total{"ne_sell_total"}, sell_max{"ne_sell_max"};
    };
    // The lab and a player who never opens the panels do not pay for them.
    const std::vector<ui::Label*> trade_labels = {buy_lines.asset,  buy_lines.price,  buy_lines.total,  buy_lines.most,
                                                  sell_lines.asset, sell_lines.price, sell_lines.total, sell_lines.most};
    s.guides.push_back(layout::seen_refresh({buy_table, sell_table}, trade_labels, [&s, buy_lines, sell_lines,
                                                                                    t = TradeTexts()]() mutable {
        Logic& g = s.logic;
        Logic::AssetRef a = g.asset(g.choice);
        if (a.price == nullptr) return;
        const int64_t price = *a.price;
        const int lang = s.language();
        const std::string& name = asset_name(s, g.choice);
        auto& texts = t.memo;
        auto line = [lang](ne::ProjectLine& l, int64_t v) -> const std::string& { return l.in(lang, ne::fmt_group0(v)); };
        auto price_text = [&]() -> const std::string& { return line(t.price, price); };
        auto same_name = [&]() -> const std::string& { return name; };
        texts[0].set(buy_lines.asset, {}, {name}, same_name);
        texts[1].set(buy_lines.price, {lang, price}, {}, price_text);
        texts[2].set(buy_lines.total, {lang, price, g.Buy_quantity}, {},
                     [&]() -> const std::string& { return line(t.buy_total, ne::sat_mul(g.Buy_quantity, price)); });
        const int64_t most = g.BuyLimit();
        texts[3].set(buy_lines.most, {lang, most}, {},
                     [&]() -> const std::string& { return line(t.buy_max, most < 0 ? 0 : most); });
        texts[4].set(sell_lines.asset, {}, {name}, same_name);
        texts[5].set(sell_lines.price, {lang, price}, {}, price_text);
        texts[6].set(sell_lines.total, {lang, price, g.Sell_quantity}, {},
                     [&]() -> const std::string& { return line(t.sell_total, ne::sat_mul(g.Sell_quantity, price)); });
        const int64_t held = *a.holding;
        texts[7].set(sell_lines.most, {lang, held}, {},
                     [&]() -> const std::string& { return line(t.sell_max, held < 0 ? 0 : held); });
    }));

    // btc.
    L.btc_price1 = label(*btc_table, "btc_price1");
    L.btc_have = label(*btc_table, "btc_have");
    s.graph.btc_table = chart(s, *btc_table, "btc_chart");
    trade_buttons(s, *btc_table, "Buy_btc_btn", "Sell_btc_btn", buy_table, sell_table);
    bound_button(s, *btc_table, "tech_analyse", [&s] { issue_command(s, {ne::CommandKind::forecast}); })->set_same_line(true);
    to_positions(s, *btc_table, "to_assets_btc");
    s.help_txt.btc_help = layout::help(*btc_table, "btc_help");
    // The coin's lines and the panels' amounts are written while their panel
    // is open, or when one is read; the sliders' bounds every frame.
    s.coin_figures = layout::seen_refresh({btc_table}, {L.btc_have, L.btc_price1}, [&L] { L.CoinTableUpdate(); });
    s.amount_figures =
        layout::seen_refresh({buy_table, sell_table}, {L.Buy_text, L.Sell_text}, [&L] { L.AmountsUpdate(); });

    // Goods: one selector per good.
    auto* goods_pick = goods_table->add<ui::Widget>(ui::Kind::Node, "goods_select");
    goods_pick->set_role(ui::Role::Tabs);
    std::vector<std::pair<ui::Button*, int>> picks;
    for (const AssetRow& g : kAssetTable) {
        if (g.kind != AssetKind::Good) continue;
        auto* b = button(*goods_pick, std::string("pick_") + g.pick, std::string("pick_") + g.pick + "_txt",
                         [&s, a = g.number] {
                             s.logic.Set_Choice(a);
                             s.graph.Graph_Change();
                         },
                         s.text.*members_of(g).name);
        b->set_same_line(true);
        b->set_role(ui::Role::Tab);
        picks.push_back({b, g.number});
    }
    L.goods_price = label(*goods_table, "goods_price");
    L.goods_have = label(*goods_table, "goods_have");
    L.obj_price_indicator = label(*goods_table, "obj_price_indicator");
    s.graph.goods_table = chart(s, *goods_table, "goods_chart");
    trade_buttons(s, *goods_table, "Buy_goods_btn", "Sell_goods_btn", buy_table, sell_table);
    to_positions(s, *goods_table, "to_assets_goods");
    s.help_txt.goods_help = layout::help(*goods_table, "goods_help");

    // Stocks.
    bind(s, "Stock_table_header", label(*stock_table, "Stock_table_header"))->set_role(ui::Role::Heading);
    auto* stock_pick = stock_table->add<ui::Widget>(ui::Kind::Node, "stock_select");
    stock_pick->set_role(ui::Role::Tabs);
    for (const AssetRow& st : kAssetTable) {
        if (st.kind != AssetKind::Stock) continue;
        auto* b = button(*stock_pick, std::string("pick_") + st.pick, st.pick, [&s, a = st.number] {
            s.logic.Set_Choice(a);
            s.graph.Graph_Change();
        });
        b->set_same_line(true);
        b->set_role(ui::Role::Tab);
        s.lang.add_label(st.pick, b->caption());
        picks.push_back({b, st.number});
    }
    // The selected asset's control is marked as chosen.
    s.guides.push_back([&L, picks] {
        for (const auto& [b, asset] : picks) b->set_selected(L.choice == asset);
    });
    L.Stock_name = label(*stock_table, "Stock_name");
    label(*stock_table, "stock_price_caption", s.project("ne_price"));
    L.stock_price = label(*stock_table, "stock_price");
    L.stock_price->set_same_line(true);
    L.stock_have = label(*stock_table, "stock_have");
    bind(s, "Divid_text", label(*stock_table, "Divid_text"));
    bind(s, "Div_price_text", label(*stock_table, "Div_price_text"));
    L.divid = label(*stock_table, "divid");
    L.divid->set_same_line(true);
    s.graph.stock_table = chart(s, *stock_table, "stock_chart");
    trade_buttons(s, *stock_table, "Buy_stock_btn", "Sell_stock_btn", buy_table, sell_table);
    to_positions(s, *stock_table, "to_assets_stocks");
    s.help_txt.stock_help = layout::help(*stock_table, "stock_help");

    // Main menu: the month, the trade tables, the title screen.
    // After the month the asset panel that is open draws this month's chart.
    auto* next = bound_button(s, menu, "name_next_move", [&s] {
        if (issue_command(s, {ne::CommandKind::next_month}).ran()) s.graph.Graph_Change();
    });
    next->set_role(ui::Role::Primary);
    next->set_enter_key(true);
    bound_button(s, menu, "name_btc", [&s] {
        s.sell.Open(first_of(AssetKind::Coin));
        s.graph.Graph_Change();
    });
    // A kind's table opens on the asset last chosen, if it is of that kind.
    for (auto [caption, kind] : {std::pair{"name_goods", AssetKind::Good}, std::pair{"name_stocks", AssetKind::Stock}})
        bound_button(s, menu, caption, [&s, kind = kind] {
            if (!is_kind(s.logic.choice, kind)) s.logic.Set_Choice(first_of(kind));
            s.sell.Open(s.logic.choice);
            s.graph.Graph_Change();
        });
    // The way out asks first when the player acted since the month began: only
    // a played month is saved.
    auto leave = layout::message(msg, "leave_month", "leave_month_txt", "leave_month_stay",
                                 s.project("ne_leave_stay"));
    leave.text->set_text(s.project("ne_leave_unplayed"));
    auto* go = button(*leave.panel, "leave_month_go", "leave_month_go_txt", [&s, p = leave.panel] {
        p->Hide();
        s.start.Goto_Menu();
    }, s.project("ne_leave_go"));
    go->set_same_line(true);
    // Both answers on one line, staying first.
    leave.close->set_role(ui::Role::None);
    bound_button(s, menu, "name_menu", [&s, p = leave.panel] {
        if (s.month_changed()) p->Show();
        else s.start.Goto_Menu();
    })->set_role(ui::Role::MenuExit);

    // Monthly summary.
    auto* summary = layout::window(win, "summary", "summary_close_txt");
    summary->set_role(ui::Role::Summary);
    // Its close control reads like every other close control; no binder
    // names it, and the catalogue is read before the layout.
    summary->find_as<ui::Button>("summary_close")->caption()->set_text(s.text.close_btn_txt);
    L.summary = summary;
    bind(s, "sum_header", label(*summary, "sum_header"))->set_role(ui::Role::Heading);
    struct Line {
        const char* caption;
        const char* value;
        ui::Label** field;
    };
    const Line lines[] = {
        {"sum_divid", "dividends_sum", &L.dividends_sum},       {"sum_lend", "lend_percent_sum", &L.lend_percent_sum},
        {"sum_loan", "loan_percent_sum", &L.loan_percent_sum},  {"sum_salary", "salary_overall_display", &L.salary_overall_display},
        {"sum_business", "revenue_sum", nullptr},               {"sum_expences", "expences_show", nullptr},
        {"sum_balance", "sum_show", &L.sum_show},
    };
    for (const auto& ln : lines) {
        auto* row = summary->add<ui::Widget>(ui::Kind::Node, std::string(ln.caption) + "_row");
        row->set_role(ui::Role::Pair);
        bind(s, ln.caption, label(*row, ln.caption));
        auto* v = label(*row, ln.value);
        v->set_same_line(true);
        if (ln.field) *ln.field = v;
        else if (std::string(ln.value) == "revenue_sum") s.bus.revenue_sum = v;
        else s.pers.expences_show = v;
    }

    // Notices and end panels.
    auto m = layout::message(msg, "no_money1", "Msg_nomoney");
    L.no_money1 = m.panel;
    s.lang.add_label("Msg_nomoney", m.text);
    m = layout::message(msg, "bankrupt", "Msg_bankrupt");
    L.bankrupt = m.panel;
    s.lang.add_label("Msg_bankrupt", m.text);
    m = layout::message(msg, "bankrupcy_message", "Msg_bankrupt2");
    L.bankrupcy_message = m.panel;
    s.lang.add_label("Msg_bankrupt2", m.text);
    m = layout::message(msg, "btc_forecast_table", "btc_forecast");
    L.btc_forecast_table = m.panel;
    L.btc_forecast = m.text;
    m = layout::message(msg, "btc_next_mon_try", "btc_next_try");
    L.btc_next_mon_try = m.panel;
    s.lang.add_label("btc_next_try", m.text);

    m = layout::message(msg, "start_help", "start_help");
    m.panel->set_role(ui::Role::Help);
    L.start_help = m.panel;
    s.lang.add_label("start_help", m.text);
    // Shortcuts from the start help to the main panels: below the text, in as
    // many lines as their captions need, and the panel's OK after them.
    auto* shortcuts = m.panel->add<ui::Widget>(ui::Kind::Node, "start_help_shortcuts");
    for (const char* sc : {"to_btc", "to_goods", "to_stocks", "to_news", "to_assets"}) {
        std::string name = sc;
        auto* b = bound_button(s, *shortcuts, name, [&s, name, p = m.panel] {
            p->Hide();
            if (name == "to_btc") s.sell.Open(first_of(AssetKind::Coin));
            else if (name == "to_goods") s.sell.Open(first_of(AssetKind::Good));
            else if (name == "to_stocks") s.sell.Open(first_of(AssetKind::Stock));
            else if (name == "to_assets") {
                if (s.sell.pos_table) s.sell.pos_table->Show();
                return;
            } else if (name == "to_news") {
                if (ui::Widget* n = s.windows->find("Closing_news")) n->Show();
                return;
            }
            s.graph.Graph_Change();
        });
        // The binder writes the same text at the first frame; the lines are
        // laid out now, from the catalogue read before the layout.
        if (const std::string* t = s.text.find(name)) b->caption()->set_text(*t);
    }
    layout::flow(*shortcuts, kStartHelpLineChars);
    m.panel->move_child_to_end(m.close);

    auto end_panel = [&](const std::string& name, const std::string& text_label, const std::string& menu_label) {
        auto* p = msg.add<ui::Panel>(name);
        p->set_role(ui::Role::End);
        auto* t = p->add<ui::Label>(text_label);
        bound_button(s, *p, menu_label, [&s] { s.start.Goto_Menu(); });
        return std::make_pair(p, t);
    };
    auto [win_panel, win_text] = end_panel("win", "win_msg", "return_to_menu_win");
    L.win = win_panel;
    L.win_msg = win_text;
    auto [loose_panel, loose_text] = end_panel("loose", "loose_msg", "return_to_menu_loose");
    L.loose = loose_panel;
    L.loose_msg = loose_text;
}
