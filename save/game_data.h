#pragma once
// The web build's saved game: a flat record of copies of the saved fields,
// kept as one JSON text in the preference store.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "save/save_file.h"

// The record's fields in declaration order, which is also the order of the
// JSON keys. X(type, field, object it is copied from and restored to).
#define GAME_DATA_SCALARS(X)                                                                                    \
    X(int64_t, gold, log) X(int32_t, btc, log) X(int32_t, cotton, log) X(int32_t, Gold, log)                   \
    X(int32_t, barley, log) X(int32_t, oil, log) X(int32_t, steel, log) X(int32_t, sugar, log)                 \
    X(int32_t, it, log) X(int32_t, logistics, log) X(int32_t, production, log) X(int32_t, finance, log)        \
    X(int32_t, bankrupcy_counter, log) X(int32_t, e_index, log) X(int32_t, e_count, log)                       \
    X(int32_t, btc_price, log) X(int32_t, cotton_price, log) X(int32_t, Gold_price, log)                       \
    X(int32_t, sugar_price, log) X(int32_t, barley_price, log) X(int32_t, oil_price, log)                      \
    X(int32_t, steel_price, log) X(int32_t, stock_it_price, log) X(int32_t, stock_logistics_price, log)        \
    X(int32_t, stock_production_price, log) X(int32_t, stock_finance_price, log) X(int32_t, btc_news, log)     \
    X(int32_t, cotton_news, log) X(int32_t, Gold_news, log) X(int32_t, sugar_news, log)                        \
    X(int32_t, barley_news, log) X(int32_t, oil_news, log) X(int32_t, steel_news, log) X(int32_t, it_news, log) \
    X(int32_t, logistics_news, log) X(int32_t, production_news, log) X(int32_t, finance_news, log)             \
    X(int32_t, loan_percent, log) X(int32_t, lend_percent, log) X(int32_t, btc_average, log)                   \
    X(int32_t, cotton_average, log) X(int32_t, Gold_average, log) X(int32_t, sugar_average, log)               \
    X(int32_t, barley_average, log) X(int32_t, oil_average, log) X(int32_t, steel_average, log)                \
    X(int32_t, it_average, log) X(int32_t, logistics_average, log) X(int32_t, production_average, log)         \
    X(int32_t, finance_average, log) X(int32_t, IT_dividends, log) X(int32_t, Logistics_dividends, log)        \
    X(int32_t, production_dividends, log) X(int32_t, finance_dividends, log)                                   \
    X(int32_t, year, date) X(int32_t, mon, date)                                                               \
    X(int32_t, rating, bank) X(int64_t, rating_count, bank) X(int64_t, maxloan, bank)                          \
    X(int32_t, loaned, bank) X(int64_t, lended, bank) X(int32_t, lend_count, bank)                             \
    X(bool, business_open, bus) X(int32_t, revenue_base, bus) X(int32_t, invest, bus)                          \
    X(int32_t, _invest, bus) X(int32_t, max_rev, bus) X(int32_t, max_los, bus) X(int32_t, stability, bus)      \
    X(float, max_rev_percent, bus) X(float, max_los_percent, bus) X(int32_t, stability_up_cost, bus)           \
    X(int32_t, max_rev_up_cost, bus) X(int32_t, max_los_up_cost, bus) X(int64_t, invested, bus)                \
    X(int64_t, earned, bus) X(int64_t, sell_price, bus) X(int32_t, revenue, bus)                               \
    X(float, health, pers) X(float, happiness, pers) X(int32_t, age, pers) X(float, health_drop, pers)         \
    X(float, happiness_drop, pers) X(float, happiness_increase, pers) X(float, health_increase, pers)          \
    X(int32_t, food_count, pers) X(int32_t, healthcare_count, pers) X(int32_t, housing_count, pers)            \
    X(int32_t, leisure_count, pers) X(int32_t, total_spent, pers) X(float, maxhealth, pers)                    \
    X(float, maxhappy, pers) X(bool, job, pers) X(bool, job_tried, pers) X(int32_t, position_count, pers)      \
    X(int32_t, job_exp, pers)                                                                                  \
    X(int32_t, btc_news_count, news) X(int32_t, cotton_news_count, news) X(int32_t, Gold_news_count, news)     \
    X(int32_t, oil_new_count, news) X(int32_t, sugar_news_count, news) X(int32_t, barley_news_count, news)     \
    X(int32_t, steel_news_count, news) X(int32_t, it_news_count, news) X(int32_t, log_news_count, news)        \
    X(int32_t, prod_news_count, news) X(int32_t, fin_news_count, news)                                         \
    X(int32_t, limit_age, log) X(float, btc_insider, log) X(int32_t, _btc_insider, log)                        \
    X(bool, forecast_tried, log)

// The price histories (of the chart object), then the purchase-lot lists (of
// the game state).
#define GAME_DATA_HISTORIES(X)                                                                                 \
    X(btc_prices) X(cotton_prices) X(Gold_prices) X(sugar_prices) X(barley_prices) X(oil_prices)              \
    X(steel_prices) X(it_stock_prices) X(logistics_stock_prices) X(production_stock_prices)                    \
    X(finance_stock_prices)
#define GAME_DATA_LISTS(X)                                                                                     \
    X(btc_av_price) X(btc_av_count) X(cotton_av_price) X(cotton_av_count) X(Gold_av_price) X(Gold_av_count)   \
    X(sugar_av_price) X(sugar_av_count) X(barley_av_price) X(barley_av_count) X(oil_av_price)                 \
    X(oil_av_count) X(steel_av_price) X(steel_av_count) X(it1_av_price) X(it1_av_count)                       \
    X(logistics_av_price) X(logistics_av_count) X(production_av_price) X(production_av_count)                 \
    X(finance_av_price) X(finance_av_count)

class Game_data {
public:
#define GD_SCALAR(type, name, obj) type name{};
#define GD_LIST(name) std::vector<int32_t> name;
    GAME_DATA_SCALARS(GD_SCALAR)
    GAME_DATA_HISTORIES(GD_LIST)
    GAME_DATA_LISTS(GD_LIST)
#undef GD_LIST
#undef GD_SCALAR
    // Copied with the rest but never written into the text: a web save keeps
    // no revenue history.
    std::deque<int32_t> av_revenue;
};

// Copies of the live objects' saved fields.
Game_data game_data_from(const SaveRefs& r);
// Puts a record into the live objects. Histories get 25 entries whatever the
// record holds (missing ones are 0); the revenue history becomes empty.
void game_data_restore(Game_data&& d, const SaveRefs& r);

// One line of JSON, keys in declaration order, no key for av_revenue.
std::string game_data_to_json(const Game_data& d);
// No record for an empty text or one that is not a JSON object (`error` says
// why). Keys that are missing or hold a value of the wrong kind leave the
// field at its default; list elements that are not 32-bit integers are dropped.
// A list longer than any game makes keeps its first kMaxLots entries, and
// `notes` says which were cut. Both in the language the preferences choose.
std::optional<Game_data> game_data_from_json(std::string_view text, std::string* error = nullptr,
                                             std::vector<std::string>* notes = nullptr,
                                             const ne::Prefs* prefs = nullptr);
