// Layout of the business window: the start panel, the management panel, the
// business's message boxes and the business button.
#include <array>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>

#include "platform/numfmt.h"
#include "platform/safe_math.h"
#include "lang/project_texts.h"
#include "platform/text_memo.h"
#include "screens/gameplay.h"
#include "screens/gameplay_commands.h"
#include "screens/widgets.h"

int business_type_of(const Business& b) {
    // Each step of a quality raises its price by a fifth, starting from a tenth
    // of the investment: the prices tell how many steps each quality took, and
    // the levels less those steps are the type's own.
    if (!b.business_open || b.revenue_base <= 0) return -1;
    auto steps = [&b](int32_t price) {
        int64_t p = ne::trunc_i64(b.revenue_base * 0.1);
        for (int n = 0; n <= 10; ++n) {
            if (p == price) return n;
            p = ne::trunc_i64(static_cast<double>(p) * 1.2);
        }
        return -1;
    };
    const int s1 = steps(b.stability_up_cost), s2 = steps(b.max_rev_up_cost), s3 = steps(b.max_los_up_cost);
    if (s1 < 0 || s2 < 0 || s3 < 0) return -1;
    const int32_t base[5][3] = {{2, 4, 4}, {5, 1, 5}, {3, 3, 3}, {1, 5, 1}, {4, 2, 2}};
    for (int t = 0; t < 5; ++t)
        if (b.stability - s1 == base[t][0] && b.max_rev - s2 == base[t][1] && b.max_los - s3 == base[t][2]) return t;
    return -1;
}

void build_business_panels(GameplayScreen& s) {
    Business& b = s.bus;
    business_table_open& t = s.bus_table;

    auto* win = layout::window(*s.windows, "business_container");
    win->set_title(s.text.name_business);
    b.business_container = win;
    t.Business_container = win;
    auto hide_window = [win] { win->Hide(); };

    // Start panel: type, size, the type's qualities and the open button.
    auto* open = win->add<ui::Panel>("open_table");
    b.open_table = open;
    t.Start_table = open;
    auto* start_header = layout::label(*open, "Start_bus_header");
    start_header->set_role(ui::Role::Heading);
    s.lang.add_label("Start_bus_header", start_header);
    layout::label(*open, "no_business_line", s.project("ne_no_business"));
    s.help_txt.bus_start_help = layout::help(*win, "bus_start_help");
    s.lang.add_label("Select_bus_type", layout::label(*open, "Select_bus_type"));
    auto* type_node = open->add<ui::Widget>(ui::Kind::Node, "Business_type_select");
    auto* type = type_node->add<ui::Dropdown>("type", 5);
    type->on_change.push_back([&s](int v) { issue_command(s, {ne::CommandKind::business_type, v}); });
    s.lang.bus_type = type;
    t.Business_type_select = type_node;
    s.lang.add_label("Select_invest_sum", layout::label(*open, "Select_invest_sum"));
    auto* size_node = open->add<ui::Widget>(ui::Kind::Node, "Business_size_select");
    auto* size = size_node->add<ui::Dropdown>("size", 5);
    {
        // The catalogue is read before the layout is built; a missing size
        // name falls back to the bare amount.
        const std::string* names[] = {&s.text.micro_bus, &s.text.small_bus, &s.text.med_bus, &s.text.big_bus,
                                      &s.text.corp_bus};
        const int64_t amounts[] = {20000, 100000, 1000000, 10000000, 50000000};
        for (size_t i = 0; i < 5; ++i)
            size->set_option(i, names[i]->empty() ? ne::fmt_group(amounts[i]) : *names[i]);
    }
    size->on_change.push_back([&s](int v) { issue_command(s, {ne::CommandKind::business_size, v}); });
    t.Business_size_select = size_node;
    b.business_size = layout::label(*open, "business_size");
    b.stability_show = layout::label(*open, "stability_show");
    b.max_rev_percent_show = layout::label(*open, "max_rev_percent_show");
    b.max_los_percent_show = layout::label(*open, "max_los_percent_show");
    auto* open_btn = layout::button(*open, "open_business_btn", "Open_bus_btn", [&s, &t] {
        issue_command(s, {ne::CommandKind::open_business, t.type ? t.type->value() : 0, t.size ? t.size->value() : 0});
    });
    s.lang.add_label("Open_bus_btn", open_btn->caption());

    // Management panel: the figures, the three upgrades and the sale.
    auto* manage = win->add<ui::Panel>("manage_table");
    b.manage_table = manage;
    t.Manage_table = manage;
    // A continued game has its figures only in the fields until something
    // writes the labels: write them whenever the panel appears.
    manage->on_shown.push_back([&b] { b.ChangeText(); });
    auto* manage_header = layout::label(*manage, "Manage_bus_header");
    manage_header->set_role(ui::Role::Heading);
    s.lang.add_label("Manage_bus_header", manage_header);
    s.help_txt.bus_invest_help = layout::help(*win, "bus_invest_help");
    // Nothing writes this label: kept for the business, but never shown empty.
    b.business_name = layout::label(*manage, "business_name");
    b.business_name->Hide();
    b.revenue_show = layout::label(*manage, "revenue_show");
    b.invested_show = layout::label(*manage, "invested_show");
    b.earned_show = layout::label(*manage, "earned_show");
    b.sell_cost_show = layout::label(*manage, "sell_cost_show");
    s.lang.add_label("Improve_bus_header", layout::label(*manage, "Improve_bus_header"));
    // Each upgrade button carries its price as its caption.
    // Beside it, what buying the step does to the quality.
    std::vector<ui::Label*> effects;
    std::vector<ui::Button*> upgrades;
    auto upgrade_row = [&](const char* level_label, const char* button, const char* price_label,
                           std::function<void()> fn) {
        auto* level = layout::label(*manage, level_label);
        auto* btn = layout::button(*manage, button, price_label, std::move(fn));
        btn->set_same_line(true);
        auto* effect = layout::label(*manage, std::string(button) + "_effect");
        effect->set_same_line(true);
        effects.push_back(effect);
        upgrades.push_back(btn);
        return std::make_pair(level, btn->caption());
    };
    std::tie(b.stability_manage_show, b.stability_up_cost_show) =
        upgrade_row("stability_manage_show", "stability_up_btn", "stability_up_cost_show", [&s] { issue_command(s, {ne::CommandKind::upgrade, 0}); });
    std::tie(b.max_rev_manage_show, b.max_rev_up_cost_show) =
        upgrade_row("max_rev_manage_show", "max_rev_up_btn", "max_rev_up_cost_show", [&s] { issue_command(s, {ne::CommandKind::upgrade, 1}); });
    std::tie(b.max_los_manage_show, b.max_los_up_cost_show) =
        upgrade_row("max_los_manage_show", "max_los_up_btn", "max_los_up_cost_show", [&s] { issue_command(s, {ne::CommandKind::upgrade, 2}); });
    // Written again only when a level, the type or the language changed.
    struct EffectTexts {
        std::array<ui::LabelText, 4> memo;
        ne::ProjectLine top{"ne_upgrade_top"}, stability{"ne_upgrade_stability"}, profit{"ne_upgrade_profit"},
            loss{"ne_upgrade_loss"}, type_line{"ne_business_type"};
        // What the type was read from, and the type.
        std::array<int64_t, 8> type_of{};
        int type = -1;
        bool typed = false;
        // What each upgrade's name was made from: the language and the
        // revisions of its effect and its price.
        std::array<std::array<uint64_t, 3>, 3> named{};
        // Everything the refresh reads, as it last ran: most frames show a
        // business whose figures did not move, and ask only this.
        ui::TextMemo all;
    };
    std::array<ui::Label*, 3> prices{};
    for (size_t i = 0; i < 3; ++i) prices[i] = upgrades[i]->caption();
    auto texts = std::make_shared<EffectTexts>();
    // A reused screen's widgets are put back as built: the next game writes them all again.
    s.on_reuse.push_back([texts] { texts->all = ui::TextMemo{}; });
    s.guides.push_back([&s, &b, effects, upgrades, prices, texts] {
        if (!b.manage_table || !b.manage_table->visible()) return;
        EffectTexts& t = *texts;
        const int lang = s.language();
        // Names for assistive technology only while someone can hear them
        // (not in the lab's months).
        const bool heard = ui::changes_heard();
        // Two 32-bit figures in one key.
        auto two = [](int32_t x, int32_t y) {
            return static_cast<int64_t>(uint64_t{static_cast<uint32_t>(x)} << 32 | static_cast<uint32_t>(y));
        };
        const bool changed = t.all.changed(
            {effects[0], effects[1], effects[2], prices[0], prices[1], prices[2], b.business_name},
            {lang, heard, b.business_open, b.revenue_base, two(b.stability_up_cost, b.max_rev_up_cost),
             b.max_los_up_cost, two(b.stability, b.max_rev), b.max_los});
        bool unnamed = false;
        if (heard)
            for (const ui::Button* u : upgrades) unnamed = unnamed || u->access_name().empty();
        if (!changed && !unnamed) return;
        auto pct = [](double fraction) { return ne::fmt_float(static_cast<float>(fraction) * 100.0f) + "%"; };
        auto effect = [&](size_t i, int32_t level, ne::ProjectLine& line, auto&& arg) {
            t.memo[i].set(effects[i], {lang, level}, {},
                          [&]() -> const std::string& { return level > 9 ? t.top.in(lang) : line.in(lang, arg()); });
        };
        effect(0, b.stability, t.stability, [&] { return ne::fmt_plain(b.stability + 1); });
        effect(1, b.max_rev, t.profit, [&] { return pct((b.max_rev + 1) * 0.035); });
        effect(2, b.max_los, t.loss, [&] { return pct(0.35 - (b.max_los + 1) * 0.03); });
        // Each upgrade control is named for what it buys and its price ("Raises
        // stability to 3 for 2,000"), not by its price alone.
        for (size_t i = 0; heard && i < upgrades.size() && i < 3; ++i) {
            const std::array<uint64_t, 3> from = {static_cast<uint64_t>(lang), effects[i]->text_revision(),
                                                  prices[i] != nullptr ? prices[i]->text_revision() : 0};
            if (t.named[i] != from || upgrades[i]->access_name().empty()) {
                t.named[i] = from;
                upgrades[i]->set_access_name(s.project(
                    "ne_a11y_upgrade", {{"effect", effects[i]->text()}, {"price", upgrades[i]->caption_text()}}));
            }
        }
        // The business's type, read back from its qualities (see business_type_of).
        const std::array<int64_t, 8> from = {b.business_open, b.revenue_base,      b.stability_up_cost, b.max_rev_up_cost,
                                             b.max_los_up_cost, b.stability, b.max_rev,           b.max_los};
        if (!t.typed || from != t.type_of) {
            t.type = business_type_of(b);
            t.type_of = from;
            t.typed = true;
        }
        const int type = t.type;
        const std::string* names[] = {&s.text.bus_type_it, &s.text.bus_type_food, &s.text.bus_type_production,
                                      &s.text.bus_type_finance, &s.text.bus_type_retail};
        if (b.business_name) {
            b.business_name->set_shown(type >= 0);
            if (type >= 0) {
                const std::string& name = *names[type];
                t.memo[3].set(b.business_name, {lang, type}, {name},
                              [&]() -> const std::string& { return t.type_line.in(lang, name); });
            }
        }
        t.all.done({effects[0], effects[1], effects[2], prices[0], prices[1], prices[2], b.business_name});
    });
    // A sale cannot be undone: it asks first, with the price it fetches (and,
    // when that is 0, why), and says afterwards what it brought.
    auto ask = layout::message(*s.messages, "sell_business_ask", "sell_business_ask_txt", "sell_business_keep",
                               s.project("ne_cancel"));
    ask.panel->on_shown.push_back([&s, &b, t = ask.text] {
        std::string q = s.project("ne_sell_business_ask", ne::fmt_group0(b.sell_price));
        if (b.sell_price <= 0) q += "\n" + s.project("ne_sell_business_zero");
        t->set_text(q);
    });
    auto sold = layout::message(*s.messages, "business_sold", "business_sold_txt");
    auto sold_for = std::make_shared<int64_t>(0);
    sold.panel->on_shown.push_back(
        [&s, sold_for, t = sold.text] { t->set_text(s.project("ne_business_sold", ne::fmt_group0(*sold_for))); });
    auto* confirm = layout::button(*ask.panel, "sell_business_confirm", "Sell_bus_btn", [&s, &b, ask, sold, sold_for] {
        ask.panel->Hide();
        *sold_for = b.sell_price;
        if (issue_command(s, {ne::CommandKind::sell_business}).ran()) sold.panel->Show();
    });
    confirm->set_same_line(true);
    // Both answers on one line, the one that keeps the business first.
    ask.close->set_role(ui::Role::None);
    s.lang.add_label("Sell_bus_btn", confirm->caption());
    auto* sell_btn = layout::button(*manage, "sell_business_btn", "Sell_bus_btn", [p = ask.panel] { p->Show(); });
    s.lang.add_label("Sell_bus_btn", sell_btn->caption());
    // The window's one Close and ? end it, as in every other window, whichever
    // panel it shows (so they stay in view below its content): the ? is the
    // shown panel's, and its help goes when that panel does.
    auto* close = layout::button(*win, "close_bus", "Close_bus1_btn", hide_window);
    close->set_role(ui::Role::Close);
    s.lang.add_label("Close_bus1_btn", close->caption());
    s.lang.add_label("Close_bus2_btn", close->caption());
    for (auto [panel, help] : {std::pair{static_cast<ui::Widget*>(open), "bus_start_help"},
                               std::pair{static_cast<ui::Widget*>(manage), "bus_invest_help"}}) {
        ui::Widget* btn = win->find(std::string(help) + "_btn");
        ui::Widget* text = win->find(std::string(help) + "_panel");
        win->move_child_to_end(btn);
        btn->Hide();
        panel->on_shown.push_back([btn] { btn->Show(); });
        panel->on_hidden.push_back([btn, text] {
            btn->Hide();
            text->Hide();
        });
    }

    // Refusals.
    auto no_money = layout::message(*s.messages, "no_money", "Msg_nomoney");
    b.no_money = no_money.panel;
    s.lang.add_label("Msg_nomoney", no_money.text);
    auto max_level = layout::message(*s.messages, "max_level", "Msg_maxlevel");
    b.max_level = max_level.panel;
    s.lang.add_label("Msg_maxlevel", max_level.text);
    auto has_job = layout::message(*s.messages, "you_have_job", "Msg_youhavejob");
    b.you_have_job = has_job.panel;
    s.lang.add_label("Msg_youhavejob", has_job.text);

    auto* menu_btn = layout::button(*s.main_menu, "business_btn", "name_business", [&s, &t] { open_business_window(s, t); });
    s.lang.add_label("name_business", menu_btn->caption());
}
