// Monthly price moves, the economy index and the btc forecast.
#include "core/asset_members.h"
#include "core/logic.h"
#include "lang/language_scene_contr.h"
#include "platform/random.h"
#include "platform/safe_math.h"

// Truncation is toward zero: 105 with factor -0.15 moves by -15 to 90, and a price of 4 with
// factor 0.2 does not move at all.
int32_t price_step(int32_t price, double factor) {
    int32_t step = ne::trunc_i32(factor * static_cast<double>(price));
    return ne::sat_i32(static_cast<int64_t>(price) + step);
}

// Rows draw from the shared random source in table order, so reordering the table changes the
// prices a given seed produces.
void Logic::Prices_Change() {
    for (const AssetRow& a : kAssetTable) price_change(a);
}

// Each asset's change operation, under its own name for the console.
#define NE_CELL_change_op(op) \
    void Logic::op() { price_change(asset_named(&AssetRow::change_op_name, #op)); }
#include "core/asset_rows.h"

void Logic::Price_change(int32_t number) {
    if (const AssetRow* a = asset_row(number)) price_change(*a);
}

inline void Logic::price_change(const AssetRow& a) {
    const AssetMembers& m = members_of(a);
    int32_t& p = this->*m.price;
    switch (a.kind) {
        case AssetKind::Coin: coin_change(); break;
        case AssetKind::Good:
            good_change(p, a.reference, this->*m.news, a.against_economy);
            // The reset value is separate from the limit that triggers it. A ceiling of 0 means
            // the good has none.
            if (p < a.floor) p = a.floor_reset;
            if (a.ceiling != 0 && p > a.ceiling) p = a.ceiling_reset;
            break;
        case AssetKind::Stock: stock_change(p, this->*m.news, a.floor); break;
    }
}

// The coin's own move: its news, a random step and the insider's trend.
void Logic::coin_change() {
    forecast_tried = false;
    // Kept for BTC_Forecast_Show, which succeeds this month only if it is at least 0.5.
    btc_temp = random->value();
    float r = random->range(-0.2f, 0.21f);
    float s = r + btc_insider;
    double f = btc_news * 0.15 + static_cast<double>(s);
    btc_price = price_step(btc_price, f);
    if (btc_price < 500) btc_price = 550;
    else if (btc_price > 50000) btc_price -= 7000;
    // The counter cycles from -3 to 4, giving four months of rising trend (1 to 4) and four of
    // falling (-3 to 0). It is set after the price has moved, so the trend applies to the next
    // move, which is what the forecast tells.
    if (_btc_insider > 3) _btc_insider = -3;
    else _btc_insider += 1;
    btc_insider = _btc_insider > 0 ? 0.15f : -0.15f;
}

// Inline, as price_change: the month's loop runs them eleven times, and the
// calls cost a tenth of the work.
inline void Logic::good_change(int32_t& price, int32_t reference, int32_t news_effect, bool against_economy) {
    // Pulls the price toward its reference: at or above it the random part only lowers, below it
    // only raises.
    float r = price >= reference ? random->range(-0.2f, 0.0f) : random->range(0.0f, 0.2f);
    // At index 2 this is +0.10, or -0.10 for a good that runs against the economy.
    double economy = (against_economy ? -0.05 : 0.05) * e_index;
    double f = economy + static_cast<double>(r) + 0.1 * news_effect;
    price = price_step(price, f);
}

inline void Logic::stock_change(int32_t& price, int32_t news_effect, int32_t floor) {
    float r = random->range(-0.2f, 0.2f);
    double f = 0.05 * e_index + static_cast<double>(r) + 0.1 * news_effect;
    price = price_step(price, f);
    // Added once after the step, not raised to the floor: with a floor of 50, a price of 45
    // becomes 65.
    if (price < floor) price += 20;
}

// The index climbs one step on every fourth call. Once it would pass 3, a draw below 0.6 brings a
// crisis and drops it to -3; otherwise it stays at 3 and faces the draw again four calls later.
void Logic::EindexChange() {
    ne::sat_inc(e_count);
    if (e_count < 4) return;
    e_index += 1;
    if (e_index > 3) {
        float u = random->value();
        if (static_cast<double>(u) < 0.6) {
            e_index = -3;
            Crysis();
        } else {
            e_index = 3;
        }
    }
    if (e_index < -3) e_index = -3;
    if (e_index > 3) e_index = 3;
    e_count = 0;
}

// Within NextMove the ordinary price move follows in the same month, and it is that step which
// applies the stocks' floors.
void Logic::Crysis() {
    for (const AssetRow& a : kAssetTable)
        if (a.kind == AssetKind::Stock) {
            int32_t& price = this->*members_of(a).price;
            price = ne::trunc_i32(price * a.crisis);
        }
}

// A failed try blocks others until coin_change clears the flag. A successful one leaves it unset,
// so the forecast can be opened again that month.
void Logic::BTC_Forecast_Show() {
    if (forecast_tried) {
        if (btc_next_mon_try) btc_next_mon_try->Show();
        return;
    }
    if (btc_temp >= 0.5f) {
        if (btc_forecast) btc_forecast->set_text(btc_insider > 0 ? lang->btc_positive_forecast : lang->btc_negative_forecast);
        if (btc_forecast_table) btc_forecast_table->Show();
        return;
    }
    if (btc_next_mon_try) btc_next_mon_try->Show();
    forecast_tried = true;
}
