// Buying and selling at the current prices, purchase lots and the trade table.
#include <cmath>

#include "core/asset_members.h"
#include "core/logic.h"
#include "lang/language_scene_contr.h"
#include "lang/text_manager.h"
#include "platform/numfmt.h"
#include "platform/safe_math.h"

namespace {
// The largest float not above n: slider limits are floats, and a rounded-up
// limit would let a trade pass the bound it stands for.
float float_at_most(int64_t n) {
    // The cast rounds to the nearest float, which may lie above n: 2147483647 becomes 2147483648,
    // and one step down gives 2147483520. The comparison is made in double, which holds every
    // 32-bit value exactly.
    float f = static_cast<float>(n);
    while (static_cast<double>(f) > static_cast<double>(n)) f = std::nextafter(f, -INFINITY);
    return f;
}
}  // namespace

void Logic::Set_Choice(int32_t _choice) { choice = _choice; }

void Logic::SetBuyQuantity(float Buy_quantity_new) { Buy_quantity = ne::trunc_i32(Buy_quantity_new); }

void Logic::SetSellQuantity(float Sell_quantity_new) { Sell_quantity = ne::trunc_i32(Sell_quantity_new); }

void Logic::Buy() {
    if (gold <= 0) {
        if (no_money1) no_money1->Show();
        return;
    }
    // Without a positive quantity nothing is bought, and no panel says so.
    if (Buy_quantity <= 0) return;
    AssetRef a = asset(choice);
    // A choice that names no asset has no holding and buys nothing. Buy_temp leaves Buy_quantity
    // as it is because Average then records the same quantity as a new lot.
    if (a.holding != nullptr) {
        *a.holding = Buy_temp(*a.holding, *a.price);
        *a.average = Average(*a.price, *a.lot_values, *a.lot_counts);
    }
    Total_earned_calc();
}

int32_t Logic::Buy_temp(int32_t _item, int32_t _price) {
    if (Buy_quantity <= 0) return _item;
    // Widened before multiplying: 100000 units at 50000 cost 5000000000, more than 32 bits hold.
    Buy_value = static_cast<int64_t>(Buy_quantity) * _price;
    gold = ne::sat_sub(gold, Buy_value);
    return ne::sat_i32(static_cast<int64_t>(_item) + Buy_quantity);
}

// Adds the purchase as a lot and returns the average price over the lots. avg holds each lot's
// total cost, not a price: 10 units at 100 and 30 at 200 store 1000 and 6000, so the result is
// 7000 / 40 = 175.
int32_t Logic::Average(int32_t price, std::vector<int32_t>& avg, std::vector<int32_t>& count) {
    avg.push_back(ne::sat_i32(static_cast<int64_t>(Buy_quantity) * price));
    count.push_back(Buy_quantity);
    int64_t v = 0;
    int64_t q = 0;
    for (int32_t x : avg) v = ne::sat_add(v, x);
    for (int32_t x : count) q = ne::sat_add(q, x);
    return ne::sat_i32(ne::div_i64(v, ne::sat_i32(q)));
}

void Logic::Sell() {
    AssetRef a = asset(choice);
    if (a.holding != nullptr) {
        *a.holding = Sell_temp(*a.holding, *a.price);
        // Lots are dropped only when the holding reaches zero. After a partial sale they and the
        // average stay, so the next purchase is averaged with the earlier lots too.
        if (*a.holding == 0) {
            a.lot_values->clear();
            a.lot_counts->clear();
            *a.average = 0;
        }
    }
    Total_earned_calc();
}

int32_t Logic::Sell_temp(int32_t _item, int32_t _price) {
    // Copied first, because Sell_quantity is reset before the new holding is worked out from it.
    // The reset makes a second Sell sell nothing until a quantity is set again.
    int32_t q = Sell_quantity;
    Sell_value = static_cast<int64_t>(q) * _price;
    gold = ne::sat_add(gold, Sell_value);
    Sell_quantity = 0;
    if (Sell_text) Sell_text->set_text("0");
    return ne::sat_i32(static_cast<int64_t>(_item) - q);
}

int32_t Logic::BuyLimit() {
    AssetRef a = asset(choice);
    if (a.holding == nullptr) return 0;
    // What the cash pays for, kept so that a lot's value, the new holding and
    // the lots' quantity sum all stay within 32 bits.
    int64_t price = *a.price;
    // With 1000 in cash and a price of 30 this gives 33; the bounds below can only lower it.
    int64_t m = ne::div_i64(gold, price);
    // Keeps quantity times price within 32 bits: at a price of 1000 at most 2147483 units. The
    // test avoids dividing by zero.
    if (price > 0) m = std::min<int64_t>(m, ne::kI32Max / price);
    m = std::min<int64_t>(m, static_cast<int64_t>(ne::kI32Max) - *a.holding);
    // The lots are summed separately since partial sales lower the holding but not the lots, so
    // their sum can be the larger of the two.
    int64_t lots = 0;
    for (int32_t c : *a.lot_counts) lots += c;
    m = std::min<int64_t>(m, static_cast<int64_t>(ne::kI32Max) - lots);
    return ne::sat_i32(m);
}

void Logic::TradeTableUpdate() {
    CoinTableUpdate();
    AmountsUpdate();
    ChosenAssetUpdate();
}

// The figures are written again only when they or their captions changed.
void Logic::CoinTableUpdate() {
    const auto& L = *lang;
    auto& t = trade_texts_;
    // One value stands for both captions, so a change of language rewrites the texts even when the
    // numbers are the same.
    const uint64_t coin = trade_captions_.of({L.btc_have, text->log_btc_price});
    t[0].set(btc_have, btc, coin, [&](std::string& s) { s.append(L.btc_have).append(ne::fmt_plain(btc)); });
    t[1].set(btc_price1, btc_price, coin,
             [&](std::string& s) { s.append(text->log_btc_price).append(ne::fmt_group(btc_price)); });
}

void Logic::AmountsUpdate() {
    trade_texts_[2].set(Buy_text, Buy_quantity, ne::fmt_group0);
    trade_texts_[3].set(Sell_text, Sell_quantity, ne::fmt_group0);
}

void Logic::ChosenAssetUpdate() {
    const auto& L = *lang;
    auto& t = trade_texts_;
    AssetRef a = asset(choice);
    // With no asset chosen, the sliders and texts keep what they last showed.
    if (a.holding == nullptr) return;
    // Both limits are set before the kinds part ways, so they hold for the coin too, which has no
    // branch below.
    if (buy_slider) buy_slider->set_max(float_at_most(BuyLimit()));
    if (sell_slider) sell_slider->set_max(float_at_most(*a.holding));
    // Dereferenced without a test: this relies on asset() giving a holding only for a choice that
    // has a row.
    const AssetRow& g = *asset_row(choice);
    if (g.kind == AssetKind::Good) {
        const std::string& have = L.*members_of(g).have_text;
        const std::string& price = text->*members_of(g).price_text;
        const uint64_t r = goods_captions_.of({L.goods_have, have, price});
        t[4].set(goods_have, *a.holding, r,
                 [&](std::string& s) { s.append(L.goods_have).append(ne::fmt_plain(*a.holding)).append(have); });
        t[5].set(goods_price, *a.price, r, [&](std::string& s) { s.append(price).append(ne::fmt_group(*a.price)); });
        // A price equal to the reference counts as above it.
        if (obj_price_indicator)
            obj_price_indicator->set_text(*a.price < g.reference ? L.goods_below_price : L.goods_above_price);
    } else if (g.kind == AssetKind::Stock) {
        t[6].set(stock_price, *a.price, ne::fmt_group);
        t[7].set(stock_have, *a.holding, stock_captions_.of({L.stock_have}),
                 [&](std::string& s) { s.append(L.stock_have).append(ne::fmt_group0(*a.holding)); });
        t[8].set(divid, this->*members_of(g).dividends, ne::fmt_group);
        if (Stock_name) Stock_name->set_text(text->*members_of(g).stock_name);
    }
}
