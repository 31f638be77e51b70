#pragma once
// The game state: cash, the eleven assets, the economy and the month's turn.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/ui.h"

namespace ne {
class Random;
}

class Rate_game_offer;
class Person;
class Business;
class Banking;
class Date;
class news_display;
class Save_game;
class Start_scene_contoler;
class Language_scene_contr;
class Text_manager;
class GraphSet;

class Logic {
public:
    Logic();

    int64_t gold = 0;
    ui::Label* gold_disp = nullptr;
    int32_t limit_age = 0;
    ui::Widget* start_help = nullptr;
    Rate_game_offer* rate_game_offer = nullptr;
    Person* pers = nullptr;
    Business* bus = nullptr;
    Banking* bank = nullptr;
    Date* date = nullptr;
    news_display* news = nullptr;
    Save_game* save = nullptr;
    Start_scene_contoler* start = nullptr;
    Language_scene_contr* lang = nullptr;
    Text_manager* text = nullptr;
    ui::Widget* win = nullptr;
    ui::Label* win_msg = nullptr;
    ui::Widget* loose = nullptr;
    ui::Label* loose_msg = nullptr;
    int32_t bankrupcy_counter = 0;
    ui::Widget* bankrupcy_message = nullptr;
    GraphSet* graphSet = nullptr;
    int32_t choice = 1;
    int32_t e_index = 0;
    int32_t e_count = 0;
    ui::Widget* summary = nullptr;
    ui::Label* dividends_sum = nullptr;
    ui::Label* lend_percent_sum = nullptr;
    ui::Label* loan_percent_sum = nullptr;
    ui::Label* salary_overall_display = nullptr;
    ui::Label* sum_show = nullptr;
    int32_t salary_show = 0;

    int32_t btc = 0, cotton = 0, Gold = 0, sugar = 0, barley = 0, oil = 0, steel = 0;
    int32_t it = 0, logistics = 0, production = 0, finance = 0;

    int32_t btc_price = 7000;
    ui::Label* btc_price1 = nullptr;
    int32_t cotton_price = 0;
    ui::Label* goods_price = nullptr;
    int32_t Gold_price = 0, sugar_price = 0, barley_price = 0, oil_price = 0, steel_price = 0;
    ui::Label* stock_price = nullptr;
    int32_t stock_it_price = 580, stock_logistics_price = 290, stock_production_price = 350, stock_finance_price = 470;
    ui::Label* obj_price_indicator = nullptr;

    float btc_insider = 0;
    int32_t _btc_insider = 0;
    ui::Widget* btc_forecast_table = nullptr;
    ui::Label* btc_forecast = nullptr;
    bool forecast_tried = false;
    float btc_temp = 0;
    ui::Widget* btc_next_mon_try = nullptr;

    int32_t btc_news = 0, cotton_news = 0, Gold_news = 0, sugar_news = 0, barley_news = 0, oil_news = 0,
            steel_news = 0, it_news = 0, logistics_news = 0, production_news = 0, finance_news = 0;

    int32_t loan_percent = 0;
    int32_t lend_percent = 0;
    ui::Label* divid = nullptr;
    ui::Label* Stock_name = nullptr;

    int32_t btc_average = 0, cotton_average = 0, Gold_average = 0, sugar_average = 0, barley_average = 0,
            oil_average = 0, steel_average = 0, it_average = 0, logistics_average = 0, production_average = 0,
            finance_average = 0;

    ui::Label* btc_have = nullptr;
    ui::Label* stock_have = nullptr;
    ui::Label* goods_have = nullptr;
    ui::Widget* bankrupt = nullptr;
    ui::Widget* no_money1 = nullptr;

    ui::Widget* Buy_Slider = nullptr;
    ui::Slider* buy_slider = nullptr;
    int32_t Buy_quantity = 0;
    int64_t Buy_value = 0;
    ui::Label* Buy_text = nullptr;
    int64_t Sell_value = 0;
    int32_t Sell_quantity = 0;
    ui::Widget* Sell_Slider = nullptr;
    ui::Slider* sell_slider = nullptr;
    ui::Label* Sell_text = nullptr;

    std::vector<int32_t> btc_av_price, btc_av_count, cotton_av_price, cotton_av_count, Gold_av_price, Gold_av_count,
        sugar_av_price, sugar_av_count, barley_av_price, barley_av_count, oil_av_price, oil_av_count, steel_av_price,
        steel_av_count, it1_av_price, it1_av_count, logistics_av_price, logistics_av_count, production_av_price,
        production_av_count, finance_av_price, finance_av_count;

    int32_t IT_dividends = 0, Logistics_dividends = 0, production_dividends = 0, finance_dividends = 0;

    std::array<int32_t, 11> total_assets{};
    std::array<int32_t, 11> total_avg{};
    std::array<int64_t, 11> total_sum{};
    std::array<int32_t, 11> total_price{};
    ui::Label* total_earned_show = nullptr;
    bool game_won = false;
    // Bankruptcies since the game screen was opened (not saved): what is kept
    // beside the save marks their months.
    int32_t bankruptcies = 0;

    static constexpr int32_t oil_obj_price = 90;
    static constexpr int32_t cotton_obj_price = 1200;
    static constexpr int32_t sugar_obj_price = 950;
    static constexpr int32_t barley_obj_price = 800;
    static constexpr int32_t steel_obj_price = 1400;
    static constexpr int32_t Gold_obj_price = 30000;

    // The random source, handed in by the screen's layout.
    ne::Random* random = nullptr;

    // Turn cycle and game ends.
    void Start_Game();
    void FirstFrame();
    void NextMove();
    void Percent();
    void Bankrupcy_Check();
    void Bankrupcy();
    void Win_Game();
    void Lose_Game();
    void Update();  // every frame: cash, win check, trade table
    void RateUs();

    // Market.
    void Prices_Change();
    void Btc_change();
    void Cotton_change();
    void Gold_change();
    void Sugar_change();
    void Barley_change();
    void Oil_change();
    void Steel_change();
    void it_stock_change();
    void logistics_stock_change();
    void production_stock_change();
    void finance_stock_change();
    void EindexChange();
    void Crysis();
    void BTC_Forecast_Show();

    // Trading.
    void Set_Choice(int32_t _choice);
    void SetBuyQuantity(float Buy_quantity_new);
    void SetSellQuantity(float Sell_quantity_new);
    void Buy();
    void Sell();
    int32_t Buy_temp(int32_t _item, int32_t _price);
    int32_t Sell_temp(int32_t _item, int32_t _price);
    int32_t Average(int32_t price, std::vector<int32_t>& avg, std::vector<int32_t>& count);
    void TradeTableUpdate();

    // Dividends, summary, total earned.
    void Dividens_Calculate();
    void Dividends_Pay();
    void Summary();
    void Total_earned_calc();
    void total_earned_fill();

    // Per-asset access by asset number 1..11; nullptr outside that range.
    struct AssetRef {
        int32_t* holding;
        int32_t* price;
        int32_t* average;
        std::vector<int32_t>* lot_values;
        std::vector<int32_t>* lot_counts;
    };
    AssetRef asset(int32_t number);
    // The largest purchase the buy slider allows for the selected asset.
    int32_t BuyLimit();
    int64_t DividendIncome() const;

private:
    void good_change(int32_t& price, int32_t reference, int32_t news_effect, bool against_economy);
    void stock_change(int32_t& price, int32_t news_effect, int32_t floor);
};

// The common price step: P + trunc(f * P), saturated to int32.
int32_t price_step(int32_t price, double factor);
