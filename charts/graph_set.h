#pragma once
// Price histories of the eleven assets (25 months each) and the chart feeding.
#include <array>
#include <cstdint>

#include "platform/ui.h"

class Logic;
namespace ne {
class Random;
}

class GraphSet {
public:
    using History = std::array<int32_t, 25>;

    Logic* log = nullptr;
    ui::Chart* btc_table = nullptr;
    ui::Chart* goods_table = nullptr;
    ui::Chart* stock_table = nullptr;
    History btc_prices{}, cotton_prices{}, Gold_prices{}, sugar_prices{}, barley_prices{}, oil_prices{},
        steel_prices{}, it_stock_prices{}, logistics_stock_prices{}, production_stock_prices{},
        finance_stock_prices{};
    ne::Random* random = nullptr;

    void StartGame();
    void NextMove();
    void Graph_Change();
    void Graph(const History& prices, ui::Chart* graph);
};
