// Dividends, the monthly summary and the total earned on the holdings.
#include "bank/banking.h"
#include "business/business.h"
#include "core/logic.h"
#include "person/person.h"
#include "platform/numfmt.h"
#include "platform/safe_math.h"

namespace {
int32_t dividend_of(int32_t price) {
    int32_t d = ne::trunc_i32(price * 0.0016666666666666668);
    return d > 1 ? d : 1;
}
}  // namespace

void Logic::Dividens_Calculate() {
    IT_dividends = dividend_of(stock_it_price);
    Logistics_dividends = dividend_of(stock_logistics_price);
    production_dividends = dividend_of(stock_production_price);
    finance_dividends = dividend_of(stock_finance_price);
}

int64_t Logic::DividendIncome() const {
    return static_cast<int64_t>(IT_dividends) * it + static_cast<int64_t>(Logistics_dividends) * logistics +
           static_cast<int64_t>(production_dividends) * production + static_cast<int64_t>(finance_dividends) * finance;
}

void Logic::Dividends_Pay() { gold = ne::sat_add(gold, DividendIncome()); }

void Logic::Summary() {
    if (summary) summary->Show();
    int64_t d = DividendIncome();
    if (dividends_sum) dividends_sum->set_text(ne::fmt_group0(d));
    if (lend_percent_sum) lend_percent_sum->set_text(ne::fmt_group0(lend_percent));
    if (loan_percent_sum) loan_percent_sum->set_text(ne::fmt_group0(-static_cast<int64_t>(loan_percent)));
    if (salary_overall_display) salary_overall_display->set_text(ne::fmt_group0(salary_show));
    int64_t balance = d + lend_percent - static_cast<int64_t>(loan_percent) + salary_show - pers->total_spent + bus->revenue;
    if (sum_show) sum_show->set_text(ne::fmt_group0(balance));
}

void Logic::total_earned_fill() {
    // This order differs from the asset numbers.
    const int32_t prices[] = {btc_price, sugar_price, steel_price, oil_price, barley_price, cotton_price, Gold_price,
                              stock_it_price, stock_logistics_price, stock_production_price, stock_finance_price};
    const int32_t avgs[] = {btc_average, sugar_average, steel_average, oil_average, barley_average, cotton_average,
                            Gold_average, it_average, logistics_average, production_average, finance_average};
    const int32_t held[] = {btc, sugar, steel, oil, barley, cotton, Gold, it, logistics, production, finance};
    for (size_t i = 0; i < 11; ++i) {
        total_price[i] = prices[i];
        total_avg[i] = avgs[i];
        total_assets[i] = held[i];
    }
}

void Logic::Total_earned_calc() {
    total_earned_fill();
    int64_t e = 0;
    for (size_t i = 0; i < 11; ++i) {
        int32_t diff = ne::sat_i32(static_cast<int64_t>(total_price[i]) - total_avg[i]);
        total_sum[i] = static_cast<int64_t>(total_assets[i]) * diff;
        e = ne::sat_add(e, total_sum[i]);
    }
    if (total_earned_show) total_earned_show->set_text(ne::fmt_group0(e));
}
