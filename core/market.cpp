// Monthly price moves, the economy index and the btc forecast.
#include "core/logic.h"
#include "lang/language_scene_contr.h"
#include "platform/random.h"
#include "platform/safe_math.h"

int32_t price_step(int32_t price, double factor) {
    int32_t step = ne::trunc_i32(factor * static_cast<double>(price));
    return ne::sat_i32(static_cast<int64_t>(price) + step);
}

void Logic::Prices_Change() {
    Btc_change();
    Cotton_change();
    Gold_change();
    Sugar_change();
    Barley_change();
    Oil_change();
    Steel_change();
    it_stock_change();
    logistics_stock_change();
    production_stock_change();
    finance_stock_change();
}

void Logic::Btc_change() {
    forecast_tried = false;
    btc_temp = random->value();
    float r = random->range(-0.2f, 0.21f);
    float s = r + btc_insider;
    double f = btc_news * 0.15 + static_cast<double>(s);
    btc_price = price_step(btc_price, f);
    if (btc_price < 500) btc_price = 550;
    else if (btc_price > 50000) btc_price -= 7000;
    if (_btc_insider > 3) _btc_insider = -3;
    else _btc_insider += 1;
    btc_insider = _btc_insider > 0 ? 0.15f : -0.15f;
}

void Logic::good_change(int32_t& price, int32_t reference, int32_t news_effect, bool against_economy) {
    float r = price >= reference ? random->range(-0.2f, 0.0f) : random->range(0.0f, 0.2f);
    double economy = (against_economy ? -0.05 : 0.05) * e_index;
    double f = economy + static_cast<double>(r) + 0.1 * news_effect;
    price = price_step(price, f);
}

void Logic::Cotton_change() {
    good_change(cotton_price, cotton_obj_price, cotton_news, false);
    if (cotton_price < 200) cotton_price = 250;
}
void Logic::Gold_change() {
    good_change(Gold_price, Gold_obj_price, Gold_news, true);
    if (Gold_price < 10000) Gold_price = 12000;
    if (Gold_price > 180000) Gold_price = 150000;
}
void Logic::Sugar_change() {
    good_change(sugar_price, sugar_obj_price, sugar_news, false);
    if (sugar_price < 100) sugar_price = 150;
}
void Logic::Barley_change() {
    good_change(barley_price, barley_obj_price, barley_news, false);
    if (barley_price < 50) barley_price = 80;
}
void Logic::Oil_change() {
    good_change(oil_price, oil_obj_price, oil_news, false);
    if (oil_price < 25) oil_price = 30;
}
void Logic::Steel_change() {
    good_change(steel_price, steel_obj_price, steel_news, false);
    if (steel_price < 200) steel_price = 240;
}

void Logic::stock_change(int32_t& price, int32_t news_effect, int32_t floor) {
    float r = random->range(-0.2f, 0.2f);
    double f = 0.05 * e_index + static_cast<double>(r) + 0.1 * news_effect;
    price = price_step(price, f);
    if (price < floor) price += 20;
}

void Logic::it_stock_change() { stock_change(stock_it_price, it_news, 10); }
void Logic::logistics_stock_change() { stock_change(stock_logistics_price, logistics_news, 10); }
void Logic::production_stock_change() { stock_change(stock_production_price, production_news, 15); }
void Logic::finance_stock_change() { stock_change(stock_finance_price, finance_news, 10); }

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

void Logic::Crysis() {
    stock_it_price = ne::trunc_i32(stock_it_price * 0.7);
    stock_logistics_price = ne::trunc_i32(stock_logistics_price * 0.8);
    stock_production_price = ne::trunc_i32(stock_production_price * 0.8);
    stock_finance_price = ne::trunc_i32(stock_finance_price * 0.7);
}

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
