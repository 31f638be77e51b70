#pragma once
// The game state: cash, the assets (core/assets.def), the economy and the month's turn.
#include <array>
#include <cstdint>
#include <vector>

#include "core/assets.h"
#include "platform/text_memo.h"
#include "platform/ui.h"

namespace ne {
class Random;
class GameStreams;
}

struct AssetRow;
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

    // Each asset's holding, price, average price, purchase lots (values and
    // counts) and news effect; a good's reference price and a stock's
    // dividends; its price change operation.
#define NE_CELL_holding(field) int32_t field = 0;
#define NE_CELL_price(field) int32_t field = asset_named(&AssetRow::price_name, #field).start_price;
#define NE_CELL_average(field) int32_t field = 0;
#define NE_CELL_lot_values(field) std::vector<int32_t> field;
#define NE_CELL_lot_counts(field) std::vector<int32_t> field;
#define NE_CELL_news(field) int32_t field = 0;
#define NE_CELL_change_op(op) void op();
#define NE_CELL_reference(name, value) static constexpr int32_t name = value;
#define NE_CELL_dividends(field) int32_t field = 0;
#include "core/asset_rows.h"

    ui::Label* btc_price1 = nullptr;
    ui::Label* goods_price = nullptr;
    ui::Label* stock_price = nullptr;
    ui::Label* obj_price_indicator = nullptr;

    float btc_insider = 0;
    int32_t _btc_insider = 0;
    ui::Widget* btc_forecast_table = nullptr;
    ui::Label* btc_forecast = nullptr;
    bool forecast_tried = false;
    float btc_temp = 0;
    ui::Widget* btc_next_mon_try = nullptr;

    int32_t loan_percent = 0;
    int32_t lend_percent = 0;
    ui::Label* divid = nullptr;
    ui::Label* Stock_name = nullptr;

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

    std::array<int32_t, kAssetCount> total_assets{};
    std::array<int32_t, kAssetCount> total_avg{};
    std::array<int64_t, kAssetCount> total_sum{};
    std::array<int32_t, kAssetCount> total_price{};
    ui::Label* total_earned_show = nullptr;
    bool game_won = false;
    // Bankruptcies since the game screen was opened (not saved): what is kept
    // beside the save marks their months.
    int32_t bankruptcies = 0;

    // The random source, handed in by the screen's layout.
    ne::Random* random = nullptr;
    // A shared-market game's streams, reseeded each month; none in tests that
    // build the objects alone.
    ne::GameStreams* streams = nullptr;
    // Months since January 2018 by the calendar.
    int32_t calendar_month() const;

    // Turn cycle and game ends.
    void Start_Game();
    void FirstFrame();
    void NextMove();
    void Percent();
    void Bankrupcy_Check();
    void Bankrupcy();
    void Win_Game();
    void Lose_Game();
    void Update();  // every frame: CashUpdate, then TradeTableUpdate
    void CashUpdate();  // the cash line and the win check
    void RateUs();

    // Market.
    void Prices_Change();
    // One asset's monthly price move (its change operation), by asset number.
    void Price_change(int32_t number);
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
    // CoinTableUpdate, AmountsUpdate, then ChosenAssetUpdate.
    void TradeTableUpdate();
    void CoinTableUpdate();    // the coin table's lines
    void AmountsUpdate();      // the amounts on the buy and sell panels
    void ChosenAssetUpdate();  // the trade sliders' bounds and the chosen asset's lines

    // Dividends, summary, total earned.
    void Dividens_Calculate();
    void Dividends_Pay();
    void Summary();
    void Total_earned_calc();

    // Per-asset access by asset number 1..kAssetCount; nullptr outside that range.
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
    // What Summary (0-4), Total_earned_calc (5) and Update (6) last wrote.
    std::array<ui::LabelText, 7> figure_texts_;
    // What TradeTableUpdate last wrote.
    ui::CaptionRound trade_captions_, goods_captions_, stock_captions_;
    std::array<ui::LabelText, 9> trade_texts_;
    void price_change(const AssetRow& a);
    void coin_change();
    void good_change(int32_t& price, int32_t reference, int32_t news_effect, bool against_economy);
    void stock_change(int32_t& price, int32_t news_effect, int32_t floor);
};

// The common price step: P + trunc(f * P), saturated to int32.
int32_t price_step(int32_t price, double factor);
