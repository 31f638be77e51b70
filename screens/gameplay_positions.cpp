// Layout of the positions table: its column captions, the row templates of the
// assets, its help panel and the main-menu control that opens it.
#include "core/asset_members.h"
#include "screens/gameplay.h"
#include "screens/widgets.h"

void build_positions_panel(GameplayScreen& s) {
    Closing_pos& cp = s.closing_pos;
    auto* win = layout::window(*s.windows, "pos_table", "pos_close_btn");
    win->set_title(s.text.name_assets);
    s.lang.add_label("pos_close_btn", win->find_as<ui::Button>("pos_table_close")->caption());

    auto* head = win->add<ui::Widget>(ui::Kind::Node, "pos_header");
    head->set_role(ui::Role::Row);
    bool first = true;
    // The number columns are wide enough for 999,999,999 and its sign.
    constexpr float kNumberWidth = 130;
    for (const char* name : {"pos_asset", "pos_quantity", "pos_price", "pos_bought", "pos_earned"}) {
        auto* l = layout::label(*head, name);
        if (!first) l->set_width(kNumberWidth);
        l->set_same_line(!first);
        first = false;
        s.lang.add_label(name, l);
    }

    // Only rows go into the list; the templates wait, hidden, beside it.
    auto* list = win->add<ui::Widget>(ui::Kind::Node, "positions");
    list->set_role(ui::Role::List);
    cp.panel = list;
    auto* empty = layout::label(*win, "no_holdings", s.project("ne_no_holdings"));
    s.guides.push_back([list, empty] { empty->set_shown(list->children().empty()); });
    auto* templates = win->add<ui::Widget>(ui::Kind::Node, "row_templates");
    templates->Hide();
    for (const AssetRow& a : kAssetTable) {
        auto* row = templates->add<ui::Widget>(ui::Kind::Node, a.row_class_name);
        row->set_role(ui::Role::Row);
        bool lead = true;
        for (const char* name : {"asset", "quant", "price", "bought_price", "delta"}) {
            auto* l = layout::label(*row, name);
            if (!lead) l->set_width(kNumberWidth);
            l->set_same_line(!lead);
            lead = false;
        }
        auto* sell = row->add<ui::Button>("Sell_Button", "sell_btn");
        sell->set_same_line(true);
        // The template is captioned like every trade control; each row's copy
        // also captions itself when it starts.
        auto caption = std::make_unique<Sell_btn_translate>();
        caption->Logic_ = &s.logic;
        caption->sell_btn = sell->caption();
        s.trade_captions.push_back(std::move(caption));
        cp.*members_of(a).row_template = row;
    }

    s.help_txt.assets_help = layout::help(*win, "assets_help");

    s.sell.pos_table = win;
    win->on_shown.push_back([&cp] { cp.OnShow(); });
    win->on_hidden.push_back([&cp] { cp.OnHide(); });

    auto* open = layout::opener(*s.main_menu, "assets_btn", "name_assets", win);
    s.lang.add_label("name_assets", open->caption());
}
