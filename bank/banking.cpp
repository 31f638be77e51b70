/*
 * Keeps one loan and one deposit against the cash in log->gold, at a level from 0 to 4 that sets
 * the loan limit and both rates. Start must run first, since the methods that move money return
 * while log is null. They change the balances and store a month's interest in log->loan_percent
 * and log->lend_percent; nothing here charges it. Next_Move counts down the deposit, pays it back
 * and adds those interest figures to rating_count, which lifts the level. Code that changes rating
 * calls Change_Values next, as maxloan is a copy from the tables.
 */
#include "bank/banking.h"

#include <algorithm>

#include "core/logic.h"
#include "lang/text_manager.h"
#include "platform/numfmt.h"
#include "platform/safe_math.h"

namespace {
// Last index of the five-entry tables in the constructor; level() clamps to it, so the tables and
// this constant must change together.
constexpr int32_t kTopLevel = 4;
constexpr int32_t kDepositTurns = 6;

void show(ui::Widget* w) {
    if (w != nullptr) w->Show();
}
}  // namespace

// The tables are indexed by level. rating_up_levels[i] is the count to exceed for leaving level i;
// the closing 0 is not compared, as Next_Move tests for the top level first.
Banking::Banking()
    : rating_up_levels{20000, 240000, 1200000, 3600000, 0},
      max_sum_levels{60000, 800000, 4000000, 20000000, 100000000},
      loan_percents{0.25f, 0.2f, 0.1f, 0.05f, 0.02f},
      lend_percents{0.01f, 0.015f, 0.015f, 0.02f, 0.02f} {}

// Dividing first and rounding to float at each step shapes the result: a product just under a
// whole number loses a full unit to the cut. Reordering the steps or using double can change
// amounts.
int32_t Banking::interest_amount(float yearly_rate, int64_t amount) {
    float monthly = yearly_rate / 12.0f;
    float product = monthly * static_cast<float>(amount);
    return ne::trunc_i32(product);
}

// The clamp must precede the cast, or a rating of -1 would become a huge index.
size_t Banking::level() const { return static_cast<size_t>(std::clamp(rating, 0, kTopLevel)); }

void Banking::Start() {
    log = Logic_;
    take = dynamic_cast<ui::Slider*>(Take_slider);
    Change_Values();
}

// Folds the captions into one round value, so that a changed caption rewrites a label whose figure
// stayed the same. It reads text unchecked; callers test it for null first.
uint64_t Banking::update_round() {
    const Text_manager& x = *text;
    return update_captions_.of({x.max_loan, x.take_loan_disp, x.you_owe, x.lend_disp, x.repay_loan, x.you_lended,
                                x.lend_repay_count, x.months});
}

namespace {
// A caption and a figure in the "#,#" form with zero written.
void caption_group0(ui::LabelText& f, ui::Label* l, const std::string& caption, int64_t v, uint64_t round) {
    f.set(l, v, round, [&](std::string& s) { s.append(caption).append(ne::fmt_group0(v)); });
}
}  // namespace

// The deposit's sum, and the months it has left.
void Banking::show_deposit(uint64_t round) { caption_group0(update_texts_[5], You_lended, text->you_lended, lended, round); }

void Banking::show_deposit_months(uint64_t round) {
    const Text_manager& x = *text;
    update_texts_[6].set(Lend_repay_count, lend_count, round, [&](std::string& s) {
        s.append(x.lend_repay_count).append(ne::fmt_plain(lend_count)).append(x.months);
    });
}

void Banking::show_loan(uint64_t round) { caption_group0(update_texts_[2], You_owe, text->you_owe, loaned, round); }

void Banking::Update() {
    Show_Figures();
    Bound_Sliders();
}

void Banking::Show_Figures() {
    if (text != nullptr) {
        const uint64_t r = update_round();
        const Text_manager& x = *text;
        auto& t = update_texts_;
        t[0].set(_maxloan, maxloan, r, [&](std::string& s) { s.append(x.max_loan).append(" ").append(ne::fmt_group(maxloan)); });
        caption_group0(t[1], Take_loan_display, x.take_loan_disp, loan_sum, r);
        show_loan(r);
        caption_group0(t[3], Lend_display, x.lend_disp, lend_sum, r);
        caption_group0(t[4], Repay_loan, x.repay_loan, repay_sum, r);
        show_deposit(r);
        show_deposit_months(r);
    }
}

// The repay slider is not bounded here: Open_Repay sets its maximum from the cash and debt at that
// moment.
void Banking::Bound_Sliders() {
    if (take != nullptr) take->set_max(static_cast<float>(maxloan));
    // A negative cash gives a maximum below the minimum; the slider then stays at 0.
    if (lend != nullptr && log != nullptr) lend->set_max(static_cast<float>(log->gold));
}

void Banking::Change_Values() {
    // A level outside the tables only comes from a damaged save.
    rating = std::clamp(rating, 0, kTopLevel);
    size_t lv = level();
    if (star_container != nullptr) {
        // One star a level; made again only when the row is not that already.
        const size_t stars = star != nullptr ? static_cast<size_t>(rating) + 1 : 0;
        const auto& row = star_container->children();
        bool same = row.size() == stars;
        // A null star is not dereferenced: it makes stars 0, so either the row is empty or same is
        // already false.
        for (size_t i = 0; same && i < row.size(); ++i)
            same = row[i]->kind() == star->kind() && row[i]->name() == star->name() && row[i]->shown();
        if (!same) {
            star_container->remove_all_children();
            for (size_t i = 0; i < stars; ++i) star_container->instantiate(*star);
        }
    }
    maxloan = max_sum_levels[lv];
    if (text != nullptr) {
        const Text_manager& x = *text;
        const uint64_t r = level_captions_.of({x.max_loan1, x.loan_percent, x.lend_percent});
        // The fraction's bits are the key to compare, since converted to integers 0.25 and 0.2
        // would both be 0.
        auto rate = [&](ui::LabelText& f, ui::Label* l, const std::string& caption, float fraction) {
            f.set(l, ui::LabelText::bits(fraction), r,
                  [&](std::string& s) { s.append(caption).append(ne::fmt_float(fraction * 100.0f)).append("%"); });
        };
        level_texts_[0].set(maxloan_sum_text, maxloan, r,
                            [&](std::string& s) { s.append(x.max_loan1).append(ne::fmt_group(maxloan)); });
        rate(level_texts_[1], loan_percent_text, x.loan_percent, loan_percents[lv]);
        rate(level_texts_[2], lend_percent_text, x.lend_percent, lend_percents[lv]);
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
    // Worked out after loaned has grown, so it covers the new debt: 60,000 at level 0 gives 60,000
    // * 0.25 / 12 = 1,250 a month.
    log->loan_percent = interest_amount(loan_percents[level()], loaned);
}

// The floor keeps a negative value from turning a deposit into a withdrawal.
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

void Banking::Open_Take() {
    if (loaned != 0) {
        show(you_have_a_loan_message);
        return;
    }
    show(Take_table);
}

void Banking::Open_Repay() {
    if (loaned < 1) {
        show(No_loans_message);
        return;
    }
    show(Repay_table);
    // The smaller of cash and debt: with 500 in cash and 2,000 owed the slider ends at 500.
    if (repay != nullptr && log != nullptr)
        repay->set_max(static_cast<float>(std::min<int64_t>(log->gold, loaned)));
}

void Banking::Set_Repay(float sum) { repay_sum = std::max(0, ne::trunc_i32(sum)); }

void Banking::Loan_Repay() {
    if (log == nullptr) return;
    int32_t before = loaned;
    // Subtracted in 64 bits before narrowing. A repay_sum above the debt leaves a negative
    // balance, which Next_Move sets to 0.
    loaned = ne::sat_i32(static_cast<int64_t>(loaned) - repay_sum);
    log->gold = ne::sat_sub(log->gold, repay_sum);
    if (text != nullptr) show_loan(update_round());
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
        if (text != nullptr) show_deposit_months(update_round());
        // Counted before the block below clears lend_percent, so the sixth and last turn of a
        // deposit still adds to the rating.
        rating_count = ne::sat_add(rating_count, log->lend_percent);
    }
    // The interest of the return turn is cleared before it is booked.
    if (lend_count == 0 && lended >= 1) {
        log->gold = ne::sat_add(log->gold, lended);
        lended = 0;
        log->lend_percent = 0;
        if (text != nullptr) show_deposit(update_round());
        show(Lend_repayed_message);
    }
    rating_count = ne::sat_add(rating_count, log->loan_percent);
    // The count must exceed the threshold: at 1,250 a month from zero, 16 turns reach exactly
    // 20,000 and the 17th lifts level 0 to 1. The surplus is dropped, and a turn gains at most one
    // level.
    if (rating >= 0 && rating < kTopLevel && rating_count > rating_up_levels[level()]) {
        rating_count = 0;
        rating += 1;
        Change_Values();
    }
    // Back at 0, the balance lets Open_Take and Take_Loan pass again; they refuse any loaned other
    // than 0.
    if (loaned < 0) {
        loaned = 0;
        log->loan_percent = 0;
    }
}

// Settles both balances against cash, each read before it is zeroed: cash 1,000, debt 5,000 and
// deposit 2,000 leave -2,000. The rating and its count are kept.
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
