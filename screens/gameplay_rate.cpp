// Layout of the rating prompt and the game screen's control for this game's
// store page.
#include "save/platform_setter.h"
#include "screens/gameplay.h"
#include "screens/widgets.h"

void build_rate_panel(GameplayScreen& s) {
    Rate_game_offer& rate = s.rate;
    Rate_offer_txt& txt = s.rate_txt;
    const Store_links& links = s.start.store_links();
    rate.store = &links;

    auto* tbl = s.messages->add<ui::Panel>("rate_tbl");
    tbl->set_role(ui::Role::Message);
    rate.rate_tbl = tbl;
    txt.rate_txt = tbl->add<ui::Label>("rate_txt");
    auto* later = layout::button(*tbl, "later", "later_btn", [&rate] { rate.Later(); });
    auto* never = layout::button(*tbl, "never", "never_btn", [&rate] { rate.Never(); });
    never->set_same_line(true);
    auto* rate_now = layout::button(*tbl, "rate", "rate_btn", [&rate] { rate.Rate(); });
    rate_now->set_same_line(true);
    rate_now->set_role(ui::Role::Primary);
    txt.later_btn = later->caption();
    txt.never_btn = never->caption();
    txt.rate_btn = rate_now->caption();
    tbl->on_shown.push_back([&txt] { txt.OnShow(); });

    // A control whose page has no address is not shown.
    std::string own = links.this_game();
    if (own.empty()) rate_now->Hide();
    // The browser has no store to rate in: without this game's page the
    // prompt would offer only Later and Never, so it is not shown there.
    if (own.empty() && Platform_setter::platform == Platform_setter::Platforms::web)
        tbl->on_shown.push_back([tbl] { tbl->Hide(); });
    auto* rate_us = layout::button(*s.main_menu, "rate_us_btn_node", "rate_us", [&s] { s.logic.RateUs(); });
    s.lang.add_label("rate_us", rate_us->caption());
    if (own.empty()) rate_us->Hide();
}
