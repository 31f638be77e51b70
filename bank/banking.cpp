#include "bank/banking.h"

#include <algorithm>

#include "core/logic.h"
#include "lang/text_manager.h"
#include "platform/numfmt.h"
#include "platform/safe_math.h"

namespace {
constexpr int32_t kTopLevel = 4;
constexpr int32_t kDepositTurns = 6;

void set_label(ui::Label* l, std::string t) {
    if (l != nullptr) l->set_text(std::move(t));
}
void show(ui::Widget* w) {
    if (w != nullptr) w->Show();
}
}  // namespace

Banking::Banking()
    : rating_up_levels{20000, 240000, 1200000, 3600000, 0},
      max_sum_levels{60000, 800000, 4000000, 20000000, 100000000},
      loan_percents{0.25f, 0.2f, 0.1f, 0.05f, 0.02f},
      lend_percents{0.01f, 0.015f, 0.015f, 0.02f, 0.02f} {}

int32_t Banking::interest_amount(float yearly_rate, int64_t amount) {
    float monthly = yearly_rate / 12.0f;
    float product = monthly * static_cast<float>(amount);
    return ne::trunc_i32(product);
}

size_t Banking::level() const { return static_cast<size_t>(std::clamp(rating, 0, kTopLevel)); }

void Banking::Start() {
    log = Logic_;
    take = dynamic_cast<ui::Slider*>(Take_slider);
    Change_Values();
}

void Banking::Update() {
    if (text != nullptr) {
        auto& t = update_texts_;
        const Text_manager& x = *text;
        t[0].set(_maxloan, {maxloan}, {x.max_loan}, [&] { return x.max_loan + " " + ne::fmt_group(maxloan); });
        t[1].set(Take_loan_display, {loan_sum}, {x.take_loan_disp}, [&] { return x.take_loan_disp + ne::fmt_group0(loan_sum); });
        t[2].set(You_owe, {loaned}, {x.you_owe}, [&] { return x.you_owe + ne::fmt_group0(loaned); });
        t[3].set(Lend_display, {lend_sum}, {x.lend_disp}, [&] { return x.lend_disp + ne::fmt_group0(lend_sum); });
        t[4].set(Repay_loan, {repay_sum}, {x.repay_loan}, [&] { return x.repay_loan + ne::fmt_group0(repay_sum); });
        t[5].set(You_lended, {lended}, {x.you_lended}, [&] { return x.you_lended + ne::fmt_group0(lended); });
        t[6].set(Lend_repay_count, {lend_count}, {x.lend_repay_count, x.months},
                 [&] { return x.lend_repay_count + ne::fmt_plain(lend_count) + x.months; });
    }
    if (take != nullptr) take->set_max(static_cast<float>(maxloan));
    // A negative cash gives a maximum below the minimum; the slider then stays at 0.
    if (lend != nullptr && log != nullptr) lend->set_max(static_cast<float>(log->gold));
}

void Banking::Change_Values() {
    // A level outside the tables only comes from a damaged save.
    rating = std::clamp(rating, 0, kTopLevel);
    size_t lv = level();
    if (star_container != nullptr) {
        star_container->remove_all_children();
        if (star != nullptr)
            for (int32_t i = 0; i <= rating; ++i) star_container->instantiate(*star);
    }
    maxloan = max_sum_levels[lv];
    if (text != nullptr) {
        set_label(maxloan_sum_text, text->max_loan1 + ne::fmt_group(maxloan));
        set_label(loan_percent_text, text->loan_percent + ne::fmt_float(loan_percents[lv] * 100.0f) + "%");
        set_label(lend_percent_text, text->lend_percent + ne::fmt_float(lend_percents[lv] * 100.0f) + "%");
    }
}

// Unlike the deposit and the repayment, the loan amount is not floored at 0:
// the slider's own minimum is the only bound.
void Banking::Set_loan_sum(float sum) { loan_sum = ne::trunc_i32(sum); }

void Banking::Take_Loan() {
    if (loaned != 0) {
        show(you_have_a_loan_message);
        return;
    }
    if (log == nullptr) return;
    log->gold = ne::sat_add(log->gold, loan_sum);
    loaned = ne::sat_add32(loaned, loan_sum);
    if (Take_table != nullptr) Take_table->Hide();
    show(Take_message);
    log->loan_percent = interest_amount(loan_percents[level()], loaned);
}

void Banking::Set_lend_sum(float sum) { lend_sum = std::max(0, ne::trunc_i32(sum)); }

void Banking::Lend_money() {
    if (log == nullptr) return;
    if (log->gold < 1) {
        show(no_money);
        return;
    }
    log->gold = ne::sat_sub(log->gold, lend_sum);
    lended = ne::sat_add(lended, lend_sum);
    log->lend_percent = interest_amount(lend_percents[level()], lended);
    // Topping up restarts the term for the whole sum.
    lend_count = kDepositTurns;
    show(money_lended);
}

void Banking::Open_Repay() {
    if (loaned < 1) {
        show(No_loans_message);
        return;
    }
    show(Repay_table);
    if (repay != nullptr && log != nullptr)
        repay->set_max(static_cast<float>(std::min<int64_t>(log->gold, loaned)));
}

void Banking::Set_Repay(float sum) { repay_sum = std::max(0, ne::trunc_i32(sum)); }

void Banking::Loan_Repay() {
    if (log == nullptr) return;
    int32_t before = loaned;
    loaned = ne::sat_i32(static_cast<int64_t>(loaned) - repay_sum);
    log->gold = ne::sat_sub(log->gold, repay_sum);
    if (text != nullptr) set_label(You_owe, text->you_owe + ne::fmt_group0(loaned));
    log->loan_percent = interest_amount(loan_percents[level()], loaned);
    if (before > 0 && loaned <= 0) show(loan_repayed_message);
}

void Banking::Rating_Upgrade() {
    // No control offers this; the top level has nowhere to go.
    if (rating >= kTopLevel) return;
    rating += 1;
    rating_count = 0;
    Change_Values();
}

void Banking::Next_Move() {
    if (log == nullptr) return;
    if (lend_count > 0) {
        lend_count -= 1;
        if (text != nullptr)
            set_label(Lend_repay_count, text->lend_repay_count + ne::fmt_plain(lend_count) + text->months);
        rating_count = ne::sat_add(rating_count, log->lend_percent);
    }
    // The interest of the return turn is cleared before it is booked.
    if (lend_count == 0 && lended >= 1) {
        log->gold = ne::sat_add(log->gold, lended);
        lended = 0;
        log->lend_percent = 0;
        if (text != nullptr) set_label(You_lended, text->you_lended + "0");
        show(Lend_repayed_message);
    }
    rating_count = ne::sat_add(rating_count, log->loan_percent);
    if (rating >= 0 && rating < kTopLevel && rating_count > rating_up_levels[level()]) {
        rating_count = 0;
        rating += 1;
        Change_Values();
    }
    if (loaned < 0) {
        loaned = 0;
        log->loan_percent = 0;
    }
}

void Banking::Bankruptcy() {
    if (log == nullptr) return;
    log->loan_percent = 0;
    log->gold = ne::sat_sub(log->gold, loaned);
    loaned = 0;
    log->gold = ne::sat_add(log->gold, lended);
    lended = 0;
    log->lend_percent = 0;
    lend_count = 0;
    Change_Values();
}
