// Layout of the rating prompt and the game screen's control for this game's
// store page; console access to the menu objects of the game screen.
#include "platform/numfmt.h"
#include "save/platform_setter.h"
#include "screens/gameplay.h"
#include "screens/widgets.h"

void build_rate_panel(GameplayScreen& s) {
    Rate_game_offer& rate = s.rate;
    Rate_offer_txt& txt = s.rate_txt;
    const Store_links& links = s.start.store_links();
    rate.store = &links;

    auto* tbl = s.messages->add<ui::Panel>("rate_tbl");
    tbl->role = ui::Role::Message;
    rate.rate_tbl = tbl;
    txt.rate_txt = tbl->add<ui::Label>("rate_txt");
    auto* later = layout::button(*tbl, "later", "later_btn", [&rate] { rate.Later(); });
    auto* never = layout::button(*tbl, "never", "never_btn", [&rate] { rate.Never(); });
    never->same_line = true;
    auto* rate_now = layout::button(*tbl, "rate", "rate_btn", [&rate] { rate.Rate(); });
    rate_now->same_line = true;
    rate_now->role = ui::Role::Primary;
    txt.later_btn = later->caption;
    txt.never_btn = never->caption;
    txt.rate_btn = rate_now->caption;
    tbl->on_shown.push_back([&txt] { txt.OnShow(); });

    // A control whose page has no address is not shown.
    std::string own = links.this_game();
    if (own.empty()) rate_now->Hide();
    // The browser has no store to rate in: without this game's page the
    // prompt would offer only Later and Never, so it is not shown there.
    if (own.empty() && Platform_setter::platform == Platform_setter::Platforms::web)
        tbl->on_shown.push_back([tbl] { tbl->Hide(); });
    auto* rate_us = layout::button(*s.main_menu, "rate_us_btn_node", "rate_us", [&s] { s.logic.RateUs(); });
    s.lang.add_label("rate_us", rate_us->caption);
    if (own.empty()) rate_us->Hide();

    auto& reg = s.registry();
    const char* R = "Rate_game_offer";
    NE_OP(reg, R, rate, Update);
    NE_OP(reg, R, rate, Rate_check);
    NE_OP(reg, R, rate, Later);
    NE_OP(reg, R, rate, Never);
    NE_OP(reg, R, rate, Rate);
    NE_FIELD(reg, R, rate, rate_success);
    NE_FIELD(reg, R, rate, rate_count);
    NE_WIDGET(reg, R, rate, rate_tbl);
    reg.panel_of(R, [tbl] { return tbl; });
    const char* RT = "Rate_offer_txt";
    NE_WIDGET(reg, RT, txt, later_btn);
    NE_WIDGET(reg, RT, txt, never_btn);
    NE_WIDGET(reg, RT, txt, rate_btn);
    NE_WIDGET(reg, RT, txt, rate_txt);
    NE_OP(reg, RT, txt, OnShow);
    reg.widget_fn("Logic", "rate_us", [rate_us]() -> ui::Widget* { return rate_us; });

    // The settings controller's store links and settings on this screen.
    const char* SC = "Start_scene_contoler";
    NE_OP(reg, SC, s.start, RateUs);
    NE_OP(reg, SC, s.start, Dev_page);
    NE_OP(reg, SC, s.start, Other_game);
    NE_OP(reg, SC, s.start, More_games);
    NE_OPF(reg, SC, s.start, Music_Change);
    NE_OPF(reg, SC, s.start, Sound_Change);
    NE_OPB(reg, SC, s.start, Set_planshet);
    reg.value(SC, "_start_money", [] { return std::to_string(Start_scene_contoler::_start_money); });
    reg.value(SC, "_age_limit", [] { return std::to_string(Start_scene_contoler::_age_limit); });
    reg.value(SC, "path", [&s] { return s.start.save_path(); });
    NE_OP(reg, "gameplay_audio_control", s.audio, Start);
    reg.value("gameplay_audio_control", "music", [&s] { return ne::fmt_g9(s.music.volume()); });
    reg.value("gameplay_audio_control", "sound", [&s] { return ne::fmt_g9(s.sound.volume()); });
    reg.value("Res_scaler", "ref_width", [&s] { return ne::fmt_g9(s.ref_width); });
    reg.value("Res_scaler", "ref_height", [&s] { return ne::fmt_g9(s.ref_height); });
}
