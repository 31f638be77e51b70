/*
 * Two tables pair label names with catalogue keys, and bindings() flattens them into one list
 * whose index ties everything else together: the resolved catalogue places, the lookup by label
 * name and each object's `bound` lists. add_label files a label under its binding's index, and
 * FirstFrame then writes the catalogue's text into the labels filed so far. A label added after
 * FirstFrame therefore stays unfilled until FirstFrame runs again.
 */
#include "lang/language_scene_contr.h"

#include <string>
#include <string_view>
#include <unordered_map>

#include "core/logic.h"
#include "lang/text_manager.h"

namespace {

// Labels named like the catalogue key they show.
const char* const kSameName[] = {
    "Div_price_text", "Banking", "Cred_score", "Take_loan", "Lend", "Healthcare", "Food", "Housing", "Leisure",
    "Total", "Expences", "Get_Job", "Quit_btn", "Open_bus_btn", "Select_invest_sum", "Select_bus_type",
    "Manage_bus_header", "Improve_bus_header", "Sell_bus_btn", "Start_bus_header", "Msg_loan", "Msg_lend",
    "Msg_noloans", "Msg_loan_repayed", "Msg_lend_repayed", "Msg_bankrupt", "Msg_nomoney", "Msg_maxlevel",
    "Msg_youhaveloan", "sum_divid", "sum_business", "sum_loan", "sum_lend", "sum_expences", "sum_salary",
    "sum_balance", "sum_header", "pos_asset", "pos_quantity", "pos_bought", "pos_price", "pos_earned", "lend_btn",
    "repay_btn", "name_btc", "name_stocks", "name_goods", "name_bank", "name_menu", "name_person", "name_news",
    "name_business", "name_assets", "name_next_move", "tech_analyse", "btc_next_try", "to_news", "to_btc",
    "to_stocks", "to_goods", "to_assets", "grow_msg",
};

// Labels that show a key of another name.
struct Group {
    const char* key;
    std::vector<const char*> labels;
};
// The vectors are built at program start, and bindings() keeps the list from its first call, so
// that call must not come from another file's static initialiser.
const Group kOtherName[] = {
    {"close_btn_txt",
     {"Close_btc_btn", "Close_stock_btn", "Close_goods_btn", "Close_bank_btn", "Close_pers_btn", "Close_news_btn",
      "Close_bus1_btn", "Close_bus2_btn", "pos_close_btn", "close_loan_btn", "close_lend_btn", "close_repay_btn",
      "close_sell_table_btn", "close_buy_table_btn", "grow_tbl_close_btn"}},
    {"buy_btn_txt", {"Buy_button", "Buy_btc_btn", "Buy_stock_btn", "Buy_goods_btn"}},
    {"sell_btn_txt", {"Sell_button", "Sell_btc_btn", "Sell_stock_btn", "Sell_goods_btn"}},
    {"menu", {"return_to_menu_depr", "return_to_menu_disease", "return_to_menu_win", "return_to_menu_loose"}},
    {"name_assets", {"to_assets_btc", "to_assets_goods", "to_assets_stocks"}},
    {"jobnotfound", {"Msg_jobnotfound", "job_next_try"}},
    {"start_help_text", {"start_help"}},
    {"Header", {"Stock_table_header"}},
    {"_IT_text", {"IT_text"}},
    {"_Prod_text", {"Prod_text"}},
    {"_Log_text", {"Log_text"}},
    {"_Fin_text", {"Fin_text"}},
    {"_Divid_text", {"Divid_text"}},
    {"Repay", {"Repay_loan"}},
    {"jobfound", {"Msg_jobfound"}},
    {"youhavejob", {"Msg_youhavejob"}},
    {"depression", {"Msg_depression"}},
    {"illnes", {"Msg_illnes"}},
    {"bankrupt2", {"Msg_bankrupt2"}},
    {"isbusiness", {"Msg_isbusiness"}},
    {"take_btn", {"take_loan_btn"}},
    {"total_earned_text", {"total_earned"}},
    {"Rate_us_text1", {"rate_us"}},
};

}  // namespace

const std::vector<Language_scene_contr::Binding>& Language_scene_contr::bindings() {
    static const std::vector<Binding> all = [] {
        std::vector<Binding> b;
        for (const char* n : kSameName) b.push_back({n, n});
        // One binding per label: the "menu" group gives four, all with the key "menu".
        for (const auto& g : kOtherName)
            for (const char* l : g.labels) b.push_back({l, g.key});
        return b;
    }();
    return all;
}

namespace {

// Each binding's place in the catalogue, and the binding of each label name.
struct Resolved {
    std::vector<Text_manager::Place> places;
    // The views point into the string literals of the tables, which live as long as the program.
    std::unordered_map<std::string_view, size_t> by_label;
};

const Resolved& resolved() {
    static const Resolved r = [] {
        Resolved out;
        const auto& all = Language_scene_contr::bindings();
        for (size_t i = 0; i < all.size(); ++i) {
            out.places.push_back(Text_manager::place(all[i].key));
            // emplace keeps the first index of a repeated name, so a label name must stand only
            // once across both tables; a second binding would never receive a label.
            out.by_label.emplace(all[i].label, i);
        }
        return out;
    }();
    return r;
}

}  // namespace

// Every label is kept in `labels`, but only a name that has a binding also enters `bound`. A null
// label is accepted here and skipped when the texts are written.
void Language_scene_contr::add_label(const std::string& name, ui::Label* l) {
    labels[name].push_back(l);
    const Resolved& r = resolved();
    auto it = r.by_label.find(name);
    if (it == r.by_label.end()) return;
    // The first known label sizes `bound` for all bindings at once, so later indexes always fit.
    if (bound.size() <= it->second) bound.resize(r.places.size());
    bound[it->second].push_back(l);
}

void Language_scene_contr::FirstFrame() {
    if (text == nullptr) return;
    const Text_manager& t = *text;

    const Resolved& r = resolved();
    static const std::string none;
    // `bound` is still empty when no known label was registered, so its own size is the limit, not
    // that of `places`.
    for (size_t i = 0; i < bound.size(); ++i) {
        if (bound[i].empty()) continue;
        // A null result blanks the label instead of leaving its old text.
        const std::string* s = r.places[i].in(t);
        const std::string& shown = s ? *s : none;  // a reference: no copy a label
        for (ui::Label* l : bound[i])
            if (l) l->set_text(shown);
    }

    if (Achieve_goals) {
        int32_t age = log ? log->limit_age : 0;
        Achieve_goals->set_text(t.Achieve_goals1 + std::to_string(age) + t.Achieve_goals2);
    }

    if (bus_type) {
        // The position is the dropdown's option number: i = 2 writes the production text.
        const std::string* types[] = {&t.bus_type_it, &t.bus_type_food, &t.bus_type_production, &t.bus_type_finance,
                                      &t.bus_type_retail};
        for (size_t i = 0; i < 5; ++i) bus_type->set_option(i, *types[i]);
    }

    // These are copies, so a change in the catalogue reaches them only through another FirstFrame.
    btc_positive_forecast = t.btc_positive_forecast;
    btc_negative_forecast = t.btc_negative_forecast;
    goods_above_price = t.goods_above_price;
    goods_below_price = t.goods_below_price;
    stock_have = t.stock_have;
    goods_have = t.goods_have;
// Each such row of the included list becomes one assignment, so its name must be a field both here
// and in Text_manager.
#define NE_CELL_have_text(text) text = t.text;
#include "core/asset_rows.h"
}
