// Layout of the bank window: loan, deposit and repayment panels, the rating
// card and the bank's message boxes.
#include <array>
#include <memory>

#include "platform/text_memo.h"
#include "screens/gameplay.h"
#include "screens/gameplay_commands.h"
#include <algorithm>

#include "lang/project_texts.h"
#include "platform/numfmt.h"
#include "screens/widgets.h"

namespace {

// A message box whose text is a bound label of the same name.
ui::Panel* bank_message(GameplayScreen& s, const std::string& name, const std::string& label) {
    auto m = layout::message(*s.messages, name, label);
    s.lang.add_label(label, m.text);
    return m.panel;
}

// A sub-panel of the bank window with its bound close button.
ui::Panel* sub_panel(GameplayScreen& s, ui::Widget& bank, const std::string& name, const std::string& close_label) {
    ui::Panel* p = layout::window(bank, name, close_label);
    if (auto* close = p->find_as<ui::Button>(name + "_close")) s.lang.add_label(close_label, close->caption());
    return p;
}

ui::Slider* money_slider(ui::Widget& parent, const std::string& name, std::function<void(float)> on_change) {
    auto* sl = parent.add<ui::Slider>(name, 0.0f, 0.0f, true);
    sl->on_change.push_back(std::move(on_change));
    return sl;
}

}  // namespace

void build_bank_panels(GameplayScreen& s) {
    Banking& b = s.bank;
    ui::Panel* win = layout::window(*s.windows, "Banking", "Close_bank_btn");
    if (auto* close = win->find_as<ui::Button>("Banking_close")) s.lang.add_label("Close_bank_btn", close->caption());
    auto* heading = layout::label(*win, "Banking");
    heading->set_role(ui::Role::Heading);
    s.lang.add_label("Banking", heading);

    s.help_txt.bank_help = layout::help(*win, "bank_help");

    // Figures of the bank, refreshed every frame.
    b.You_owe = layout::label(*win, "You_owe");
    b.You_lended = layout::label(*win, "You_lended");
    b.Lend_repay_count = layout::label(*win, "Lend_repay_count");

    // Rating card.
    auto* card = win->add<ui::Widget>(ui::Kind::Node, "rating_card");
    s.lang.add_label("Cred_score", layout::label(*card, "Cred_score"));
    auto* stars = card->add<ui::Widget>(ui::Kind::Node, "star_container");
    stars->set_role(ui::Role::Stars);
    b.star_container = stars;
    // The places of the levels not reached yet, so the card shows all five.
    auto* places = card->add<ui::Widget>(ui::Kind::Node, "star_places");
    places->set_role(ui::Role::Stars);
    places->set_same_line(true);
    std::vector<ui::Widget*> empty;
    for (int i = 0; i < 4; ++i) empty.push_back(places->add<ui::Image>("star_place_" + std::to_string(i), ui::Icon::StarEmpty));
    auto* star = card->add<ui::Image>("star", ui::Icon::Star);
    star->Hide();  // the template; its copies are shown
    b.star = star;
    b.maxloan_sum_text = layout::label(*card, "maxloan_sum_text");
    b.loan_percent_text = layout::label(*card, "loan_percent_text");
    b.lend_percent_text = layout::label(*card, "lend_percent_text");

    // Take a loan.
    ui::Panel* take_tbl = sub_panel(s, *win, "Take_table", "close_loan_btn");
    take_tbl->set_title(s.text.Take_loan);
    b.Take_table = take_tbl;
    // The largest loan belongs where the loan is chosen; the rating card says it for the level.
    b._maxloan = layout::label(*take_tbl, "_maxloan");
    b.Take_loan_display = layout::label(*take_tbl, "Take_loan_display");
    ui::Slider* take = money_slider(*take_tbl, "Take_slider", [&b](float v) { b.Set_loan_sum(v); });
    b.Take_slider = take;
    b.take = take;  // Start resolves it again from Take_slider
    auto* take_rate = layout::label(*take_tbl, "take_rate");
    auto* take_interest = layout::label(*take_tbl, "take_interest");
    auto* take_btn = layout::button(*take_tbl, "take_loan", "take_loan_btn", [&s, &b] { issue_command(s, {ne::CommandKind::loan, b.loan_sum}); });
    s.lang.add_label("take_loan_btn", take_btn->caption());

    // Lend to the bank.
    ui::Panel* lend_tbl = sub_panel(s, *win, "Lend_table", "close_lend_btn");
    lend_tbl->set_title(s.text.Lend);
    b.Lend_display = layout::label(*lend_tbl, "Lend_display");
    b.lend = money_slider(*lend_tbl, "lend", [&b](float v) { b.Set_lend_sum(v); });
    auto* lend_rate = layout::label(*lend_tbl, "lend_rate");
    auto* lend_interest = layout::label(*lend_tbl, "lend_interest");
    layout::label(*lend_tbl, "lend_locked", s.project("ne_deposit_locked"));
    auto* lend_btn = layout::button(*lend_tbl, "lend_money", "lend_btn", [&s, &b] { issue_command(s, {ne::CommandKind::deposit, b.lend_sum}); });
    s.lang.add_label("lend_btn", lend_btn->caption());

    // Repay the loan.
    ui::Panel* repay_tbl = sub_panel(s, *win, "Repay_table", "close_repay_btn");
    repay_tbl->set_title(s.text.Repay);
    b.Repay_table = repay_tbl;
    auto* owed = layout::label(*repay_tbl, "repay_owed");
    b.Repay_loan = layout::label(*repay_tbl, "Repay_loan");
    b.repay = money_slider(*repay_tbl, "repay", [&b](float v) { b.Set_Repay(v); });
    auto* repay_rate = layout::label(*repay_tbl, "repay_rate");
    auto* repay_btn = layout::button(*repay_tbl, "loan_repay", "repay_btn", [&s, &b] { issue_command(s, {ne::CommandKind::repay, b.repay_sum}); });
    s.lang.add_label("repay_btn", repay_btn->caption());
    auto* repaid = layout::label(*repay_tbl, "repay_answer");
    repaid->Hide();
    // A repayment is answered in its dialog, and the amount goes back to 0.
    repay_btn->on_click.push_back([&s, &b, repaid] {
        if (b.loaned > 0 && b.repay_sum > 0) {
            repaid->set_text(s.project("ne_repaid", {{"paid", ne::fmt_group0(b.repay_sum)},
                                                     {"owed", ne::fmt_group0(b.loaned)}}));
            repaid->Show();
        }
        if (b.repay) {
            b.repay->set_max(static_cast<float>(std::max<int64_t>(0, std::min<int64_t>(s.logic.gold, b.loaned))));
            b.repay->set_value(0);
        }
        b.Set_Repay(0);
    });
    s.guides.push_back([&s, &b, owed, line = ne::ProjectLine("ne_owed")]() mutable {
        if (owed->visible()) owed->set_text(line.in(s.language(), ne::fmt_group0(b.loaned)));
    });
    // Each dialog opens at 0; a deposit made goes back to 0 too.
    struct Zero {
        ui::Panel* panel;
        ui::Slider* slider;
        void (Banking::*set)(float);
    };
    for (const Zero& z : {Zero{take_tbl, take, &Banking::Set_loan_sum}, Zero{lend_tbl, b.lend, &Banking::Set_lend_sum},
                          Zero{repay_tbl, b.repay, &Banking::Set_Repay}}) {
        z.panel->on_shown.push_back([&b, z, repaid] {
            if (z.panel->name() == "Repay_table") repaid->Hide();
            z.slider->set_value(0);
            (b.*z.set)(0);
        });
    }
    // A deposit made goes back to the bank, as a loan taken does.
    lend_btn->on_click.push_back([&b, lend_tbl] {
        b.lend->set_value(0);
        b.Set_lend_sum(0);
        if (b.money_lended != nullptr && b.money_lended->shown()) lend_tbl->Hide();
    });

    // The buttons that open the three panels; the repay one checks for a loan first.
    auto* open_take = layout::button(*win, "open_take", "Take_loan", [&b] { b.Open_Take(); });
    s.lang.add_label("Take_loan", open_take->caption());
    auto* open_lend = layout::opener(*win, "open_lend", "Lend", lend_tbl);
    s.lang.add_label("Lend", open_lend->caption());
    open_lend->set_same_line(true);
    auto* open_repay = layout::button(*win, "open_repay", "Repay_loan", [&b] { b.Open_Repay(); });
    open_repay->set_same_line(true);
    s.lang.add_label("Repay_loan", open_repay->caption());

    // What the chosen amounts cost or earn at the rates of the current level.
    // Each line is put together again only when what it says changed, in a
    // room of its own.
    struct RateTexts {
        std::array<ui::LabelText, 5> memo;
        ne::ProjectLine yearly{"ne_rate_yearly"}, loan{"ne_interest_loan"}, deposit{"ne_interest_deposit"};
    };
    // Written while one of the three panels is open or a label is read.
    auto rates = layout::seen_refresh({take_tbl, lend_tbl, repay_tbl},
                                      {take_rate, take_interest, lend_rate, lend_interest, repay_rate},
                                      [&s, &b, take_rate, take_interest, lend_rate, lend_interest, repay_rate,
                                       t = RateTexts()]() mutable {
        const size_t lv = static_cast<size_t>(b.rating < 0 ? 0 : (b.rating > 4 ? 4 : b.rating));
        if (lv >= b.loan_percents.size() || lv >= b.lend_percents.size()) return;
        const float loan_rate = b.loan_percents[lv], lend_rate_now = b.lend_percents[lv];
        const int lang = s.language();
        const int64_t loan_bits = ui::LabelText::bits(loan_rate), lend_bits = ui::LabelText::bits(lend_rate_now);
        auto yearly = [&](float rate) -> const std::string& {
            return t.yearly.in(lang, ne::fmt_float(rate * 100.0f) + "%");
        };
        auto& texts = t.memo;
        texts[0].set(take_rate, {lang, loan_bits}, {}, [&]() -> const std::string& { return yearly(loan_rate); });
        texts[1].set(repay_rate, {lang, loan_bits}, {}, [&]() -> const std::string& { return yearly(loan_rate); });
        texts[2].set(lend_rate, {lang, lend_bits}, {}, [&]() -> const std::string& { return yearly(lend_rate_now); });
        texts[3].set(take_interest, {lang, loan_bits, b.loan_sum}, {}, [&]() -> const std::string& {
            return t.loan.in(lang, ne::fmt_group0(Banking::interest_amount(loan_rate, b.loan_sum)));
        });
        texts[4].set(lend_interest, {lang, lend_bits, b.lend_sum}, {}, [&]() -> const std::string& {
            return t.deposit.in(lang, ne::fmt_group0(Banking::interest_amount(lend_rate_now, b.lend_sum)));
        });
    });
    // The empty places and the countdown are shown again only when the level
    // or the deposit changed (a reused screen's are put back as built).
    auto shown_for = std::make_shared<int>(-1);  // the level and the countdown's state; -1 nothing yet
    s.on_reuse.push_back([shown_for] { *shown_for = -1; });
    s.guides.push_back([&b, empty, rates, shown_for] {
        int32_t level = b.rating < 0 ? 0 : (b.rating > 4 ? 4 : b.rating);
        size_t lv = static_cast<size_t>(level);
        if (lv >= b.loan_percents.size() || lv >= b.lend_percents.size()) return;
        // A countdown means nothing while there is no deposit.
        const bool counting = b.lended >= 1 && b.lend_count > 0;
        const int now = level * 2 + (counting ? 1 : 0);
        if (*shown_for != now) {
            *shown_for = now;
            for (size_t i = 0; i < empty.size(); ++i) empty[i]->set_shown(static_cast<int32_t>(i) < 4 - level);
            if (b.Lend_repay_count) b.Lend_repay_count->set_shown(counting);
        }
        rates();
    });

    // The window's figures are written while it is open, or when one is read.
    s.bank_figures = layout::seen_refresh(
        {win}, {b._maxloan, b.Take_loan_display, b.You_owe, b.Lend_display, b.Repay_loan, b.You_lended, b.Lend_repay_count},
        [&b] { b.Show_Figures(); });

    // Message boxes.
    b.Take_message = bank_message(s, "Take_message", "Msg_loan");
    b.money_lended = bank_message(s, "money_lended", "Msg_lend");
    b.No_loans_message = bank_message(s, "No_loans_message", "Msg_noloans");
    b.Lend_repayed_message = bank_message(s, "Lend_repayed_message", "Msg_lend_repayed");
    b.you_have_a_loan_message = bank_message(s, "you_have_a_loan_message", "Msg_youhaveloan");
    b.no_money = bank_message(s, "no_money", "Msg_nomoney");
    b.loan_repayed_message = bank_message(s, "loan_repayed_message", "Msg_loan_repayed");

    auto* open = layout::opener(*s.main_menu, "bank_btn", "name_bank", win);
    s.lang.add_label("name_bank", open->caption());
}
