/*
 * Copies strings from a Text_manager into the labels of three classes, one method each; without a
 * text source a method leaves its labels as they were.
 */
#include "lang/label_binders.h"

#include "core/logic.h"
#include "lang/text_manager.h"

namespace {
// A null label is skipped, so an object may have only some of its labels bound.
void put(ui::Label* l, const std::string& s) {
    if (l) l->set_text(s);
}
}  // namespace

void help::Start() {
    if (text == nullptr) return;
    const Text_manager& t = *text;
    put(btc_help, t.btc_help_txt);
    put(stock_help, t.stock_help_txt);
    put(goods_help, t.goods_help_txt);
    put(bank_help, t.bank_help_txt);
    put(person_help, t.person_help_txt);
    put(news_help, t.news_help_txt);
    put(bus_start_help, t.bus_start_help_txt);
    put(bus_invest_help, t.bus_invest_help_txt);
    put(assets_help, t.assets_help_txt);
}

void Sell_btn_translate::Start() {
    // The text from Logic_ replaces one set earlier, which is used only when Logic_ or its text is
    // null.
    if (Logic_ && Logic_->text) text = Logic_->text;
    if (text) put(sell_btn, text->trade);
}

void Rate_offer_txt::OnShow() {
    if (text == nullptr) return;
    put(later_btn, text->later);
    put(never_btn, text->never);
    put(rate_btn, text->rate_us_btn);
    put(rate_txt, text->rate_txt);
}
