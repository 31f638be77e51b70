/*
 * Runs a single business paid for from log->gold. Business_Type and Business_Size_Select set the
 * levels and the price, Call_Open_Business checks job and cash, and Open_Business pays. From then
 * on NextMove draws a gain or loss each month, books it and derives the sale price from recent
 * months, while the upgrades raise levels that steer those draws. Sell_Business pays out and
 * clears the running figures. ChangeText brings the labels in line after these changes.
 */
#include "business/business.h"

#include <array>

#include "core/logic.h"
#include "lang/text_manager.h"
#include "person/person.h"
#include "platform/numfmt.h"
#include "platform/random.h"
#include "platform/safe_math.h"

namespace {

// Higher is better in all three: stability makes a gain likelier, max_rev widens the gain, and
// max_los narrows the loss.
struct BusinessType {
    int32_t stability, max_rev, max_los;
};
// IT, food, production, finance, retail: the type drop-down's order.
constexpr std::array<BusinessType, 5> kTypes{{{2, 4, 4}, {5, 1, 5}, {3, 3, 3}, {1, 5, 1}, {4, 2, 2}}};
// The order must match the names array in Business_Size_Select, which uses the same index.
constexpr std::array<int32_t, 5> kSizes{20000, 100000, 1000000, 10000000, 50000000};

// The fractions follow the levels, worked out in double and kept as float.
float rev_fraction(int32_t level) { return static_cast<float>(level * 0.035); }
// Falls as the level rises: level 1 gives 0.32 and level 5 gives 0.20. Upgrades stop at level 10,
// which gives 0.05.
float los_fraction(int32_t level) { return static_cast<float>(0.35 - level * 0.03); }

void set(ui::Label* l, std::string t) {
    if (l) l->set_text(std::move(t));
}
void show(ui::Widget* w) {
    if (w) w->Show();
}
void hide(ui::Widget* w) {
    if (w) w->Hide();
}

std::string percent(float fraction) { return ne::fmt_float(fraction * 100.0f) + "%"; }

// The next step of an upgrade costs a fifth more.
int32_t raised(int32_t price) { return ne::trunc_i32(price * 1.2); }

}  // namespace

int32_t Business::size_invest(int32_t index) {
    return index >= 0 && index < static_cast<int32_t>(kSizes.size()) ? kSizes[static_cast<size_t>(index)] : 0;
}

void Business::Start() {
    if (Logic_) {
        log = Logic_;
        if (Logic_->pers) pers = Logic_->pers;
    }
}

// An index out of range keeps the current levels, and the fractions are still worked out from
// them. Index 1 sets levels 5, 1, 5: gains up to 3.5%, losses up to 20%.
void Business::Business_Type(int32_t index) {
    if (index >= 0 && index < static_cast<int32_t>(kTypes.size())) {
        const BusinessType& t = kTypes[static_cast<size_t>(index)];
        stability = t.stability;
        max_rev = t.max_rev;
        max_los = t.max_los;
    }
    max_rev_percent = rev_fraction(max_rev);
    max_los_percent = los_fraction(max_los);
    ChangeText();
}

void Business::Business_Size_Select(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(kSizes.size())) return;
    _invest = kSizes[static_cast<size_t>(index)];
    if (text) {
        const std::string* names[] = {&text->micro_bus, &text->small_bus, &text->med_bus, &text->big_bus,
                                      &text->corp_bus};
        set(business_size, *names[index]);
    }
}

void Business::Call_Open_Business() {
    if (pers && pers->job) {
        show(you_have_job);
        return;
    }
    // Cash must exceed the price: exactly 20,000 does not open the 20,000 size. Without log the
    // answer is no_money.
    if (log && log->gold > _invest) Open_Business(_invest);
    else show(no_money);
}

// Makes no checks of its own; Call_Open_Business has done them. revenue_base stays at the opening
// price, so upgrades change the fractions drawn, not the sum they apply to.
void Business::Open_Business(int32_t invest) {
    if (log) log->gold = ne::sat_sub(log->gold, invest);
    business_open = true;
    revenue_base = invest;
    invested = ne::sat_add(invested, invest);
    // Each upgrade starts at a tenth of the price: 10,000 for a 100,000 business.
    int32_t first_step = ne::trunc_i32(invest * 0.1);
    stability_up_cost = max_rev_up_cost = max_los_up_cost = first_step;
    hide(open_table);
    show(manage_table);
    ChangeText();
}

void Business::NextMove() {
    if (business_open && random) {
        float u = random->value();
        int32_t e_index = log ? log->e_index : 0;
        // Each stability level adds 0.03 and each step of e_index 0.1. Stability 5, e_index 1 and
        // a draw of 0.3 give 0.55, which passes 0.5 and makes a gain.
        sign_choose = static_cast<float>(stability * 0.03 + u + e_index * 0.1);
        float r = sign_choose >= 0.5f ? random->range(0.0f, max_rev_percent) : random->range(-max_los_percent, 0.0f);
        revenue = ne::trunc_i32(r * static_cast<float>(revenue_base));

        av_revenue.push_back(revenue);
        // The price stays 0 for the first six months. From the seventh the oldest result drops out
        // and the price is ten times the sum of six: 1200, -3400, 560, 7800, -90 and 2100 sum to
        // 8,170, so 81,700. A sum below 1 gives 0.
        if (av_revenue.size() >= 7) {
            // A damaged save may hold a longer queue: keep the six latest.
            while (av_revenue.size() > 6) av_revenue.pop_front();
            int64_t sum = 0;
            for (int32_t v : av_revenue) sum += v;
            sell_price = sum < 1 ? 0 : sum * 10;
        } else {
            sell_price = 0;
        }

        if (log) log->gold = ne::sat_add(log->gold, revenue);
        earned = ne::sat_add(earned, revenue);
        ChangeText();
    }
    // Outside the branch, so the label also follows revenue while no business is open.
    revenue_text_.set(revenue_sum, revenue, ne::fmt_group0);
}

// The three upgrades share their steps; only the level, the price and the
// fraction that follows the level differ.
namespace {
// level and price refer to members of b. after must run once level has risen, because it derives
// the fraction from the new level; NextMove reads the fraction, not the level.
template <class Fraction>
void upgrade(Business& b, int32_t& level, int32_t& price, Fraction after) {
    int64_t cash = b.log ? b.log->gold : 0;
    if (cash < price) {
        show(b.no_money);
        return;
    }
    // Level 10 is the last. Cash is tested first, so a player short of money sees no_money even at
    // the top.
    if (level > 9) {
        show(b.max_level);
        return;
    }
    level += 1;
    if (b.log) b.log->gold = ne::sat_sub(b.log->gold, price);
    // Raised only after the old price is paid: 10,000, then 12,000, then 14,400.
    price = raised(price);
    b.invested = ne::sat_add(b.invested, price);
    after();
    b.ChangeText();
}
}  // namespace

// No fraction hangs on stability, so the extra step is empty; NextMove reads the level itself.
void Business::Stability_Upgrade() {
    upgrade(*this, stability, stability_up_cost, [] {});
}

void Business::Max_Rev_Upgrade() {
    upgrade(*this, max_rev, max_rev_up_cost, [this] { max_rev_percent = rev_fraction(max_rev); });
}

void Business::Max_Loses_Upgrade() {
    upgrade(*this, max_los, max_los_up_cost, [this] { max_los_percent = los_fraction(max_los); });
}

void Business::Sell_Business() {
    business_open = false;
    // Must come before sell_price is cleared. Clearing av_revenue below makes the next business
    // wait seven months for a price again.
    if (log) log->gold = ne::sat_add(log->gold, sell_price);
    sell_price = 0;
    revenue_base = 0;
    revenue = 0;
    invested = 0;
    _invest = 0;
    earned = 0;
    av_revenue.clear();
    hide(manage_table);
    hide(business_container);
    ChangeText();
}

void Business::ChangeText() {
    if (!text) return;
    // Each label is written again only when its figure or its caption changed.
    const Text_manager& x = *text;
    // A caption used below must be in this list, or a change of language would leave its label as
    // it was.
    const uint64_t r = shown_captions_.of({x.last_m_rev_bus, x.sell_cost_bus, x.invested_bus, x.earned_bus,
                                           x.stability_bus, x.max_rev_bus, x.max_los_bus, x.stability_bus_short});
    auto& t = shown_texts_;
    auto caption_then = [&](size_t i, ui::Label* l, const std::string& caption, int64_t v, auto figure_text) {
        t[i].set(l, v, r, [&](std::string& s) { s.append(caption).append(figure_text(v)); });
    };
    auto rate = [&](size_t i, ui::Label* l, const std::string& caption, float fraction) {
        t[i].set(l, ui::LabelText::bits(fraction), r, [&](std::string& s) { s.append(caption).append(percent(fraction)); });
    };
    caption_then(0, revenue_show, x.last_m_rev_bus, revenue, ne::fmt_group0);
    caption_then(1, sell_cost_show, x.sell_cost_bus, sell_price, ne::fmt_group0);
    caption_then(2, invested_show, x.invested_bus, invested, ne::fmt_group0);
    caption_then(3, earned_show, x.earned_bus, earned, ne::fmt_group0);
    caption_then(4, stability_show, x.stability_bus, stability, ne::fmt_plain);
    rate(5, max_rev_percent_show, x.max_rev_bus, max_rev_percent);
    rate(6, max_los_percent_show, x.max_los_bus, max_los_percent);
    // The three prices have no caption, so their figure alone decides a rewrite and no round is
    // passed.
    t[7].set(max_rev_up_cost_show, max_rev_up_cost, ne::fmt_group);
    t[8].set(max_los_up_cost_show, max_los_up_cost, ne::fmt_group);
    t[9].set(stability_up_cost_show, stability_up_cost, ne::fmt_group);
    caption_then(10, stability_manage_show, x.stability_bus_short, stability, ne::fmt_plain);
    rate(11, max_rev_manage_show, x.max_rev_bus, max_rev_percent);
    rate(12, max_los_manage_show, x.max_los_bus, max_los_percent);
}
