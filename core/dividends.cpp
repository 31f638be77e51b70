// Dividends, the monthly summary and the total earned on the holdings.
#include "bank/banking.h"
#include "business/business.h"
#include "core/asset_members.h"
#include "core/logic.h"
#include "person/person.h"
#include "platform/numfmt.h"
#include "platform/safe_math.h"

namespace {
// One six-hundredth of the price, cut to a whole number but never below 1: a price of 3100 gives
// 5, and a price under 1200 gives 1.
int32_t dividend_of(int32_t price) {
    int32_t d = ne::trunc_i32(price * 0.0016666666666666668);
    return d > 1 ? d : 1;
}
}  // namespace

// Works from the prices as they stand, so it has to run after a price move and before
// Dividends_Pay, which uses the stored figures.
void Logic::Dividens_Calculate() {
    for (const AssetRow& a : kAssetTable)
        if (a.kind == AssetKind::Stock) {
            const AssetMembers& m = members_of(a);
            this->*m.dividends = dividend_of(this->*m.price);
        }
}

int64_t Logic::DividendIncome() const {
    int64_t sum = 0;
    for (const AssetRow& a : kAssetTable)
        if (a.kind == AssetKind::Stock) {
            const AssetMembers& m = members_of(a);
            // Widened before multiplying, so a large holding cannot overflow 32 bits.
            sum += static_cast<int64_t>(this->*m.dividends) * (this->*m.holding);
        }
    return sum;
}

void Logic::Dividends_Pay() { gold = ne::sat_add(gold, DividendIncome()); }

void Logic::Summary() {
    if (summary) summary->Show();
    int64_t d = DividendIncome();
    auto& t = figure_texts_;
    t[0].set(dividends_sum, d, ne::fmt_group0);
    t[1].set(lend_percent_sum, lend_percent, ne::fmt_group0);
    t[2].set(loan_percent_sum, -static_cast<int64_t>(loan_percent), ne::fmt_group0);
    t[3].set(salary_overall_display, salary_show, ne::fmt_group0);
    // Display only: the cash has already moved by now. With dividends 1000, deposit interest 50,
    // loan interest 200, salary 3000, spending 2500 and revenue 400, it shows 1750.
    int64_t balance = d + lend_percent - static_cast<int64_t>(loan_percent) + salary_show - pers->total_spent + bus->revenue;
    t[4].set(sum_show, balance, ne::fmt_group0);
}

void Logic::Total_earned_calc() {
    // One pass: each trade asks for it again.
    static constexpr AssetRows kRows = rows_in(kTotalEarnedOrder);
    // The total_ arrays are indexed by position in this order, so it must fill them exactly.
    static_assert(kRows.size() == kAssetCount);
    int64_t e = 0;
    for (size_t i = 0; i < kRows.size(); ++i) {
        const AssetMembers& m = members_of(*kRows[i]);
        const int32_t price = this->*m.price, average = this->*m.average, held = this->*m.holding;
        total_price[i] = price;
        total_avg[i] = average;
        total_assets[i] = held;
        // Held to 32 bits so that the product below fits in 64. Holding 5 at price 120 and average
        // 100 adds 100.
        const int32_t diff = ne::sat_i32(static_cast<int64_t>(price) - average);
        total_sum[i] = static_cast<int64_t>(held) * diff;
        e = ne::sat_add(e, total_sum[i]);
    }
    figure_texts_[5].set(total_earned_show, e, ne::fmt_group0);
}
