// What the command console reaches on the game screen, in one place: every
// saved value from the field table, every asset's fields, operations and rows
// from the asset table, and each object's other operations, fields and
// widgets by name. The widgets a layout keeps to itself are found in the tree.
#include <map>

#include "core/asset_members.h"
#include "platform/numfmt.h"
#include "save/saved_fields.h"
#include "screens/gameplay.h"

namespace {

// The saved values under their owners' class names, and each asset's lists.
void saved_values(GameplayScreen& s, ne::Registry& reg) {
    // The pointers are matched by position, so their order has to follow the members of SaveRefs.
    // They are the same seven objects that wire_store hands to the save and the load, so the
    // console reads the values a save would take.
    const SaveRefs r{&s.logic, &s.date, &s.bank, &s.bus, &s.pers, &s.news, &s.graph};
    for (const SavedField& f : kSavedFields) {
        const char* cls = saved_owner_class(f.owner);
        // The address comes back without a type, and f.type alone decides how the bytes behind it
        // are read. A table row whose type differs from the real member would still compile here
        // and would show a wrong value.
        void* p = saved_field_address(f, r);
        // There is no default case, so a new SavedType without a line here would leave its fields
        // out of the console without any message. The casts are to const, so no value can be
        // written through these pointers.
        switch (f.type) {
            case SavedType::I32: reg.field(cls, f.name, static_cast<const int32_t*>(p)); break;
            case SavedType::I64: reg.field(cls, f.name, static_cast<const int64_t*>(p)); break;
            case SavedType::F32: reg.field(cls, f.name, static_cast<const float*>(p)); break;
            case SavedType::Bool: reg.field(cls, f.name, static_cast<const bool*>(p)); break;
        }
    }
    for (const AssetRow& a : kAssetTable) {
        // members_of gives pointers to members, which .* applies to this screen's own objects: the
        // two lot lists live in Logic, the price history in GraphSet. The console names come from
        // the table row, so an asset added to the table is registered here with no change to the
        // loop.
        reg.field("Logic", a.lot_values_name, &(s.logic.*members_of(a).lot_values));
        reg.field("Logic", a.lot_counts_name, &(s.logic.*members_of(a).lot_counts));
        reg.field("GraphSet", a.history_name, &(s.graph.*members_of(a).history));
    }
}

// Each asset's price change, its table's opening, its row template and its
// row class's sell control on the row of its asset while the table shows one.
void asset_controls(GameplayScreen& s, ne::Registry& reg) {
    // cp names a member of the screen, not a local object, so the closures below that capture it
    // by reference stay valid after this function returns, for as long as the screen lives.
    Closing_pos& cp = s.closing_pos;
    for (const AssetRow& a : kAssetTable) {
        // The pointer to the member function is copied into the closure, so a later call needs
        // nothing from the loop. The call runs on this screen's Logic; the sell operation below
        // works the same way on SellButtons.
        reg.op("Logic", a.change_op_name, [&s, op = members_of(a).change_op] { (s.logic.*op)(); });
        reg.op("SellButtons", a.sell_op_name, [&s, op = members_of(a).sell_op] { (s.sell.*op)(); });
        reg.widget("Closing_pos", a.row_template_name, &(cp.*members_of(a).row_template));
        // The number is copied out so that each pair of closures keeps its own asset to look for
        // among the rows.
        const int32_t n = a.number;
        // The row is looked up at the call, because rows can come and go after registration and a
        // kept pointer could outlive its row. Doomed rows are passed over. The first match is sold
        // and the function returns at once, so the loop does not step on through rows() after the
        // sale; with no live row nothing happens.
        reg.op(a.row_class_name, "Sell_Button", [&cp, n] {
            for (const auto& r : cp.rows())
                if (r->asset_number() == n && !r->doomed) return r->Sell_Button();
        });
        // This uses the same search as the sell control, but answers with text: the live row's
        // delta_temp, or "none" when the asset has no live row, which keeps a missing row distinct
        // from a value of 0.
        reg.value(a.row_class_name, "delta_temp", [&cp, n] {
            for (const auto& r : cp.rows())
                if (r->asset_number() == n && !r->doomed) return std::to_string(r->delta_temp);
            return std::string("none");
        });
    }
}

// The game state, the date, the trade switch and the settings.
void core_objects(GameplayScreen& s, ne::Registry& reg) {
    Logic& L = s.logic;
    const char* C = "Logic";
    NE_OP(reg, C, L, NextMove);
    NE_OP(reg, C, L, Start_Game);
    NE_OP(reg, C, L, Percent);
    NE_OP(reg, C, L, Bankrupcy_Check);
    NE_OP(reg, C, L, Bankrupcy);
    NE_OP(reg, C, L, Win_Game);
    NE_OP(reg, C, L, Lose_Game);
    NE_OP(reg, C, L, RateUs);
    NE_OP(reg, C, L, Prices_Change);
    NE_OP(reg, C, L, EindexChange);
    NE_OP(reg, C, L, Crysis);
    NE_OP(reg, C, L, BTC_Forecast_Show);
    NE_OPI(reg, C, L, Set_Choice);
    NE_OPF(reg, C, L, SetBuyQuantity);
    NE_OPF(reg, C, L, SetSellQuantity);
    NE_OP(reg, C, L, Buy);
    NE_OP(reg, C, L, Sell);
    NE_OP(reg, C, L, Dividens_Calculate);
    NE_OP(reg, C, L, Dividends_Pay);
    NE_OP(reg, C, L, Summary);
    NE_OP(reg, C, L, Total_earned_calc);
// The short macro saves repeating the registry, class name and object on each line. It expands to
// the local names reg, C and L, so it works only where those are in scope, and it is undefined
// right after the list so that a name as short as F cannot disturb later code.
#define F(name) NE_FIELD(reg, C, L, name)
    F(choice); F(salary_show);
    F(btc_temp);
    F(Buy_quantity); F(Buy_value); F(Sell_value); F(Sell_quantity);
    F(total_assets); F(total_avg); F(total_sum); F(total_price); F(game_won);
#undef F
// The same shorthand for widgets, which are members of Logic. Tables that are not reached through
// a member are looked up in the tree further down.
#define W(name) NE_WIDGET(reg, C, L, name)
    W(gold_disp); W(start_help); W(win); W(win_msg); W(loose); W(loose_msg); W(bankrupcy_message); W(summary);
    W(dividends_sum); W(lend_percent_sum); W(loan_percent_sum); W(salary_overall_display); W(sum_show);
    W(btc_price1); W(goods_price); W(stock_price); W(obj_price_indicator); W(btc_forecast_table); W(btc_forecast);
    W(btc_next_mon_try); W(divid); W(Stock_name); W(btc_have); W(stock_have); W(goods_have); W(bankrupt);
    W(no_money1); W(Buy_Slider); W(buy_slider); W(Buy_text); W(Sell_Slider); W(sell_slider); W(Sell_text);
    W(total_earned_show);
#undef W
    // The search runs in the capture, once, while registering, and the closure then returns that
    // same pointer. The messages must therefore be built before this runs, and a panel rebuilt
    // later under the same name would not be noticed.
    reg.widget_fn("Logic", "buy_table", [w = s.messages->find("buy_table")] { return w; });
    reg.widget_fn("Logic", "sell_table", [w = s.messages->find("sell_table")] { return w; });

    NE_FIELD(reg, "Date", s.date, date_txt);
    NE_FIELD(reg, "Date", s.date, months_translated);
    NE_WIDGET(reg, "Date", s.date, date);
    NE_OP(reg, "Date", s.date, Change);

    const char* SB = "SellButtons";
    NE_WIDGET(reg, SB, s.sell, btc_table);
    NE_WIDGET(reg, SB, s.sell, goods_table);
    NE_WIDGET(reg, SB, s.sell, stock_table);
    // Unlike the two tables of Logic above, this one is read from the member at each call, so the
    // console follows the member if it is pointed at another widget.
    reg.widget_fn(SB, "pos_table", [&s] { return s.sell.pos_table; });

    // This class is registered in two places: rate_objects adds its store links, volume
    // operations, save path and shared start values under the same name.
    const char* SC = "Start_scene_contoler";
    NE_OP(reg, SC, s.start, Goto_Menu);
    NE_FIELD(reg, SC, s.start, start_money);
    NE_FIELD(reg, SC, s.start, age_limit);
    NE_FIELD(reg, SC, s.start, music_volume);
    NE_FIELD(reg, SC, s.start, sound_volume);
    // mon is a static member, so the closure captures nothing; it is still read at the call and
    // shows the current value, not the one at registration.
    reg.value(SC, "mon", [] { return std::to_string(Start_scene_contoler::mon); });

    const char* LS = "Language_scene_contr";
    NE_WIDGET(reg, LS, s.lang, Achieve_goals);
    // Both texts are copied out of the language object at each call, so they show what it holds
    // then, even if the texts were filled after registration.
    reg.value(LS, "btc_positive_forecast", [&s] { return s.lang.btc_positive_forecast; });
    reg.value(LS, "goods_have", [&s] { return s.lang.goods_have; });
}

// The news and the closing news.
void news_objects(GameplayScreen& s, ne::Registry& reg) {
    const char* N = "news_display";
    NE_OP(reg, N, s.news, Start);
    NE_OP(reg, N, s.news, Next_Move);
    NE_OP(reg, N, s.news, IndexChange);
    NE_OP(reg, N, s.news, GenerateNews);
    NE_FIELD(reg, N, s.news, analyt_say);
    NE_FIELD(reg, N, s.news, news_sharp_cris);
    NE_FIELD(reg, N, s.news, news_cris);
    NE_FIELD(reg, N, s.news, news_stagn);
    NE_FIELD(reg, N, s.news, news_stable);
    NE_FIELD(reg, N, s.news, news_growth);
    NE_FIELD(reg, N, s.news, news_prosp);
    NE_FIELD(reg, N, s.news, news_boom);
    // Same form as the console's other float lists.
    reg.value(N, "chances", [&s] {
        // The list is built anew at each call. The comma goes before each item except the first,
        // so three chances give two commas, as in [a,b,c], and an empty list gives [].
        std::string out = "[";
        for (size_t i = 0; i < s.news.chances.size(); ++i) {
            out += (i ? "," : "") + ne::fmt_g9(s.news.chances[i]);
        }
        return out + "]";
    });
    NE_WIDGET(reg, N, s.news, eindex_display);

    const char* C = "Closing_news";
    NE_OP(reg, C, s.closing_news, OnShow);
    NE_OP(reg, C, s.closing_news, OnHide);
    NE_WIDGET(reg, C, s.closing_news, line_template);
    NE_WIDGET(reg, C, s.closing_news, panel);
    // The window is found once, by name, among the windows. It is registered apart from the panel
    // member above, which is whatever widget the object itself points to.
    reg.panel_of(C, [w = s.windows->find("Closing_news")] { return w; });
    // The row texts are asked for at each call, so they match the lines the closing news has at
    // that moment.
    reg.rows(C, [&s] { return s.closing_news.Rows(); });
}

// The bank.
void bank_objects(GameplayScreen& s, ne::Registry& reg) {
    Banking& b = s.bank;
    const char* B = "Banking";
    NE_OP(reg, B, b, Start);
    NE_OP(reg, B, b, Update);
    NE_OP(reg, B, b, Change_Values);
    NE_OPF(reg, B, b, Set_loan_sum);
    NE_OP(reg, B, b, Take_Loan);
    NE_OPF(reg, B, b, Set_lend_sum);
    NE_OP(reg, B, b, Lend_money);
    NE_OP(reg, B, b, Open_Repay);
    NE_OP(reg, B, b, Open_Take);
    NE_OPF(reg, B, b, Set_Repay);
    NE_OP(reg, B, b, Loan_Repay);
    NE_OP(reg, B, b, Rating_Upgrade);
    // The exact spelling of the member is needed: Banking, Person and news_display have Next_Move,
    // while Logic, Business and GraphSet have NextMove.
    NE_OP(reg, B, b, Next_Move);
    NE_OP(reg, B, b, Bankruptcy);
    NE_FIELD(reg, B, b, rating_up_levels);
    NE_FIELD(reg, B, b, max_sum_levels);
    NE_FIELD(reg, B, b, loan_percents);
    NE_FIELD(reg, B, b, lend_percents);
    NE_FIELD(reg, B, b, loan_sum);
    NE_FIELD(reg, B, b, lend_sum);
    NE_FIELD(reg, B, b, repay_sum);
    NE_WIDGET(reg, B, b, Take_table);
    NE_WIDGET(reg, B, b, Take_slider);
    NE_WIDGET(reg, B, b, Take_message);
    NE_WIDGET(reg, B, b, Repay_table);
    NE_WIDGET(reg, B, b, No_loans_message);
    NE_WIDGET(reg, B, b, Lend_repayed_message);
    NE_WIDGET(reg, B, b, you_have_a_loan_message);
    NE_WIDGET(reg, B, b, Take_loan_display);
    NE_WIDGET(reg, B, b, Lend_display);
    NE_WIDGET(reg, B, b, You_owe);
    NE_WIDGET(reg, B, b, You_lended);
    NE_WIDGET(reg, B, b, Repay_loan);
    NE_WIDGET(reg, B, b, Lend_repay_count);
    NE_WIDGET(reg, B, b, take);
    NE_WIDGET(reg, B, b, lend);
    NE_WIDGET(reg, B, b, repay);
    NE_WIDGET(reg, B, b, _maxloan);
    NE_WIDGET(reg, B, b, star);
    NE_WIDGET(reg, B, b, star_container);
    NE_WIDGET(reg, B, b, maxloan_sum_text);
    NE_WIDGET(reg, B, b, loan_percent_text);
    NE_WIDGET(reg, B, b, lend_percent_text);
    NE_WIDGET(reg, B, b, no_money);
    NE_WIDGET(reg, B, b, money_lended);
    NE_WIDGET(reg, B, b, loan_repayed_message);
    // Lend_table is searched for in the windows instead of being read from a member of Banking, as
    // Take_table and Repay_table are. The pointer found at registration is the one used from then
    // on.
    reg.widget_fn(B, "Lend_table", [w = s.windows->find("Lend_table")] { return w; });
    reg.panel_of(B, [w = s.windows->find("Banking")] { return w; });
    // The rating stars, one row each.
    reg.rows(B, [&b] {
        // The stars are counted from the widget tree, not from the saved rating, so the list shows
        // what the container really holds: three children give three names, in child order. A
        // container that is not set gives an empty list.
        std::vector<std::string> out;
        if (b.star_container != nullptr)
            for (auto& c : b.star_container->children()) out.push_back(c->name());
        return out;
    });
}

// The business and its window.
void business_objects(GameplayScreen& s, ne::Registry& reg) {
    Business& b = s.bus;
    // The business has two objects, the one that holds its state and the one that opens its
    // tables. Each is registered under its own class name, and both have a Start.
    business_table_open& t = s.bus_table;
    NE_OP(reg, "business_table_open", t, Open_Table);
    NE_OP(reg, "business_table_open", t, Start);
    NE_WIDGET(reg, "business_table_open", t, Start_table);
    NE_WIDGET(reg, "business_table_open", t, Manage_table);
    NE_WIDGET(reg, "business_table_open", t, Business_container);
    NE_WIDGET(reg, "business_table_open", t, Business_type_select);
    NE_WIDGET(reg, "business_table_open", t, Business_size_select);
    NE_WIDGET(reg, "business_table_open", t, type);
    NE_WIDGET(reg, "business_table_open", t, size);

    const char* B = "Business";
    NE_OP(reg, B, b, Start);
    NE_OPI(reg, B, b, Business_Type);
    NE_OPI(reg, B, b, Business_Size_Select);
    NE_OP(reg, B, b, Call_Open_Business);
    NE_OPI(reg, B, b, Open_Business);
    NE_OP(reg, B, b, NextMove);
    NE_OP(reg, B, b, Stability_Upgrade);
    NE_OP(reg, B, b, Max_Rev_Upgrade);
    NE_OP(reg, B, b, Max_Loses_Upgrade);
    NE_OP(reg, B, b, Sell_Business);
    NE_OP(reg, B, b, ChangeText);
    NE_FIELD(reg, B, b, sign_choose);
    NE_FIELD(reg, B, b, av_revenue);
    // Banking and Person register a no_money as well. The class name given with each registration
    // is what tells the three messages apart.
    NE_WIDGET(reg, B, b, no_money);
    NE_WIDGET(reg, B, b, max_level);
    NE_WIDGET(reg, B, b, business_container);
    NE_WIDGET(reg, B, b, you_have_job);
    NE_WIDGET(reg, B, b, revenue_sum);
    NE_WIDGET(reg, B, b, open_table);
    NE_WIDGET(reg, B, b, manage_table);
    NE_WIDGET(reg, B, b, sell_cost_show);
    NE_WIDGET(reg, B, b, invested_show);
    NE_WIDGET(reg, B, b, revenue_show);
    NE_WIDGET(reg, B, b, business_name);
    NE_WIDGET(reg, B, b, earned_show);
    NE_WIDGET(reg, B, b, stability_show);
    NE_WIDGET(reg, B, b, max_rev_percent_show);
    NE_WIDGET(reg, B, b, max_los_percent_show);
    NE_WIDGET(reg, B, b, business_size);
    NE_WIDGET(reg, B, b, stability_up_cost_show);
    NE_WIDGET(reg, B, b, max_rev_up_cost_show);
    NE_WIDGET(reg, B, b, max_los_up_cost_show);
    NE_WIDGET(reg, B, b, stability_manage_show);
    NE_WIDGET(reg, B, b, max_rev_manage_show);
    NE_WIDGET(reg, B, b, max_los_manage_show);
    // The window of this name is looked up in the tree for the panel, while the member
    // business_container is registered above as an ordinary widget; the two registrations do not
    // depend on each other.
    reg.panel_of("Business", [w = s.windows->find("business_container")] { return w; });
}

// The person and their window.
void person_objects(GameplayScreen& s, ne::Registry& reg) {
    Person& p = s.pers;
    Person_table_control& pt = s.pers_table;
    const char* P = "Person";
    NE_OP(reg, P, p, Start);
    NE_OP(reg, P, p, Change_Bars);
    NE_OP(reg, P, p, Change_Spendings);
    NE_OP(reg, P, p, Food_spending_up);
    NE_OP(reg, P, p, Food_spending_down);
    NE_OP(reg, P, p, Healthcare_spending_Up);
    NE_OP(reg, P, p, Healthcare_spending_Down);
    NE_OP(reg, P, p, Housing_spending_Up);
    NE_OP(reg, P, p, Housing_spending_Down);
    NE_OP(reg, P, p, Leisure_spendings_Up);
    NE_OP(reg, P, p, Leisure_spendings_Down);
    NE_OP(reg, P, p, Next_Move);
    NE_OP(reg, P, p, Job);
    NE_OP(reg, P, p, Goto_job);
    NE_OP(reg, P, p, Quit_Job);
    NE_OP(reg, P, p, Set_Job_Name);
    NE_OP(reg, P, p, Grow_Up);
    NE_OP(reg, P, p, Suicide);
    NE_OP(reg, P, p, Death);
    NE_OP(reg, P, p, Depression_Check);
    NE_OP(reg, P, p, Disease_Check);
    // This helper covers the spending tables, which are arrays of exactly five floats. The outer
    // lambda borrows reg and is used only inside this function; the inner one, which is kept,
    // holds just the pointer to the array. That array is a member of the person, so the pointer is
    // good while the screen lives and each call reads the current numbers.
    auto float_table = [&reg, P](const char* name, const std::array<float, 5>* a) {
        reg.value(P, name, [a] {
            std::string out = "[";
            // Numbers go through fmt_float here, while the news chances use fmt_g9, so the two
            // kinds of list need not show the same number in the same way.
            for (size_t i = 0; i < a->size(); ++i) out += (i ? "," : "") + ne::fmt_float((*a)[i]);
            return out + "]";
        });
    };
    float_table("food_increase", &p.food_increase);
    float_table("food_expences", &p.food_expences);
    float_table("healthcare_increase", &p.healthcare_increase);
    float_table("healthcare_expenses", &p.healthcare_expenses);
    float_table("housing_increase", &p.housing_increase);
    float_table("housing_expenses", &p.housing_expenses);
    float_table("leisure_increase", &p.leisure_increase);
    float_table("leisure_expenses", &p.leisure_expenses);
    // The same arrangement for the maps from one integer to another: the closure keeps a pointer
    // to the map and walks it at each call.
    auto int_map = [&reg, P](const char* name, const std::map<int32_t, int32_t>* m) {
        reg.value(P, name, [m] {
            std::string out = "[";
            // The values are written without their keys, in rising key order, which std::map
            // guarantees. The text starts as "[", one character long, so the first value gets no
            // comma: keys 1 and 3 with values 10 and 20 give [10,20], and the gap at 2 does not
            // show.
            for (const auto& kv : *m) out += (out.size() > 1 ? "," : "") + std::to_string(kv.second);
            return out + "]";
        });
    };
    int_map("salary", &p.salary);
    int_map("promotion_level", &p.promotion_level);
    NE_WIDGET(reg, P, p, no_money);
    NE_WIDGET(reg, P, p, next_move_button);
    NE_WIDGET(reg, P, p, work_button);
    NE_WIDGET(reg, P, p, quit_button);
    NE_WIDGET(reg, P, p, job_found);
    NE_WIDGET(reg, P, p, job_not_found);
    NE_WIDGET(reg, P, p, next_try);
    NE_WIDGET(reg, P, p, business_open);
    NE_WIDGET(reg, P, p, age_sum_text);
    NE_WIDGET(reg, P, p, age_num_text);
    NE_WIDGET(reg, P, p, food_costs);
    NE_WIDGET(reg, P, p, health_costs);
    NE_WIDGET(reg, P, p, housing_costs);
    NE_WIDGET(reg, P, p, leisure_costs);
    NE_WIDGET(reg, P, p, total_costs);
    NE_WIDGET(reg, P, p, expences_show);
    NE_WIDGET(reg, P, p, Depression_message);
    NE_WIDGET(reg, P, p, Disease_message);
    NE_WIDGET(reg, P, p, Grow_tbl);
    NE_WIDGET(reg, P, p, salary_display);
    NE_WIDGET(reg, P, p, job_display);
    NE_WIDGET(reg, P, p, age_show);
    NE_WIDGET(reg, P, p, health_bar);
    NE_WIDGET(reg, P, p, happiness_bar);
    NE_OP(reg, "Person_table_control", pt, OnShow);
    reg.panel_of("Person_table_control", [w = s.windows->find("person_window")] { return w; });
    // The top bar's state of health and happiness, and its warning.
    reg.widget_fn(P, "health_top", [w = s.top_bar->find("health_top")] { return w; });
    reg.widget_fn(P, "happiness_top", [w = s.top_bar->find("happiness_top")] { return w; });
    // The warning hangs under the messages, not under the top bar, so it has to be searched for
    // there.
    reg.widget_fn(P, "low_state", [w = s.messages->find("low_state")] { return w; });
}

// The positions table.
void positions_objects(GameplayScreen& s, ne::Registry& reg) {
    Closing_pos& cp = s.closing_pos;
    const char* C = "Closing_pos";
    reg.panel_of(C, [w = s.windows->find("pos_table")] { return w; });
    // The texts are made from the table at each call, so bought and sold positions show up without
    // registering again.
    reg.rows(C, [&cp] { return cp.RowTexts(); });
    NE_WIDGET(reg, C, cp, panel);
    // The console name is "help" although the object is help_txt. The written return type makes
    // the closure give a plain ui::Widget pointer, whatever widget type the member is declared
    // with.
    reg.widget_fn("help", "assets_help", [&s]() -> ui::Widget* { return s.help_txt.assets_help; });
}

// The rating offer, the store links, the audio and the scaler.
void rate_objects(GameplayScreen& s, ne::Registry& reg) {
    Rate_game_offer& rate = s.rate;
    Rate_offer_txt& txt = s.rate_txt;
    const char* R = "Rate_game_offer";
    NE_OP(reg, R, rate, Update);
    NE_OP(reg, R, rate, Rate_check);
    NE_OP(reg, R, rate, Later);
    NE_OP(reg, R, rate, Never);
    NE_OP(reg, R, rate, Rate);
    NE_FIELD(reg, R, rate, rate_success);
    NE_FIELD(reg, R, rate, rate_count);
    NE_WIDGET(reg, R, rate, rate_tbl);
    // This panel is a message and not a window, so it is looked up under messages, unlike the
    // panels of the bank, the business and the person.
    reg.panel_of(R, [w = s.messages->find("rate_tbl")] { return w; });
    const char* RT = "Rate_offer_txt";
    NE_WIDGET(reg, RT, txt, later_btn);
    NE_WIDGET(reg, RT, txt, never_btn);
    NE_WIDGET(reg, RT, txt, rate_btn);
    NE_WIDGET(reg, RT, txt, rate_txt);
    NE_OP(reg, RT, txt, OnShow);
    // The button is found in the menu by its node name, rate_us_btn_node, but the console knows it
    // as rate_us of Logic; renaming the node in the layout would break this search.
    reg.widget_fn("Logic", "rate_us", [w = s.main_menu->find("rate_us_btn_node")] { return w; });

    // The settings controller's store links and settings on this screen.
    const char* SC = "Start_scene_contoler";
    // Logic has an operation of the same name, registered in core_objects; this one runs on the
    // settings controller.
    NE_OP(reg, SC, s.start, RateUs);
    NE_OP(reg, SC, s.start, Dev_page);
    NE_OP(reg, SC, s.start, Other_game);
    NE_OP(reg, SC, s.start, More_games);
    NE_OPF(reg, SC, s.start, Music_Change);
    NE_OPF(reg, SC, s.start, Sound_Change);
    NE_OPB(reg, SC, s.start, Set_planshet);
    // These two are static values shared by the whole class. They are separate entries from
    // start_money and age_limit, which core_objects reads from this screen's own object.
    reg.value(SC, "_start_money", [] { return std::to_string(Start_scene_contoler::_start_money); });
    reg.value(SC, "_age_limit", [] { return std::to_string(Start_scene_contoler::_age_limit); });
    reg.value(SC, "path", [&s] { return s.start.save_path(); });
    NE_OP(reg, "gameplay_audio_control", s.audio, Start);
    // The volume is read from the audio source itself and not from the control object, so it shows
    // what the source is set to now.
    reg.value("gameplay_audio_control", "music", [&s] { return ne::fmt_g9(s.music.volume()); });
    reg.value("gameplay_audio_control", "sound", [&s] { return ne::fmt_g9(s.sound.volume()); });
    // The scaler works on this screen as its canvas, so the reference size is read from the screen
    // although it is listed under Res_scaler.
    reg.value("Res_scaler", "ref_width", [&s] { return ne::fmt_g9(s.ref_width); });
    reg.value("Res_scaler", "ref_height", [&s] { return ne::fmt_g9(s.ref_height); });
}

// Saving, loading and the charts.
void save_objects(GameplayScreen& s, ne::Registry& reg) {
    NE_OP(reg, "Save_game", s.save, Save);
    NE_OP(reg, "Save_game", s.save, Delete_Save);
    NE_WIDGET(reg, "Save_game", s.save, save_failed);
    NE_WIDGET(reg, "Save_game", s.save, save_failed_txt);
    NE_OP(reg, "Load_Game", s.load, Load);
    NE_WIDGET(reg, "Load_Game", s.load, error_tbl);
    NE_WIDGET(reg, "Load_Game", s.load, err_txt);

    NE_OP(reg, "GraphSet", s.graph, StartGame);
    NE_OP(reg, "GraphSet", s.graph, NextMove);
    NE_OP(reg, "GraphSet", s.graph, Graph_Change);
    // SellButtons registers three tables with these same names; those belong to the trade switch,
    // these to the charts.
    NE_WIDGET(reg, "GraphSet", s.graph, btc_table);
    NE_WIDGET(reg, "GraphSet", s.graph, goods_table);
    NE_WIDGET(reg, "GraphSet", s.graph, stock_table);
}

}  // namespace

// The constructor calls this after the panels are built, because many widgets are searched for by
// name right here and their pointers kept. The closures also hold references into the screen, so
// the registry must not run them once the screen is gone. The constructor adds the binder's labels
// after this call.
void register_console(GameplayScreen& s) {
    ne::Registry& reg = s.registry();
    saved_values(s, reg);
    asset_controls(s, reg);
    core_objects(s, reg);
    news_objects(s, reg);
    bank_objects(s, reg);
    business_objects(s, reg);
    person_objects(s, reg);
    positions_objects(s, reg);
    rate_objects(s, reg);
    save_objects(s, reg);
}
