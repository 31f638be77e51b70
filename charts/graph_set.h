/*
 * Keeps each asset's prices oldest first, with the current one in entry 24. StartGame fills the
 * entries that are still 0, NextMove shifts them one place down, and Graph_Change draws the chosen
 * asset on its kind's chart.
 */
#pragma once
// Price histories of the assets (25 months each) and the chart feeding.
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
#define NE_ASSET(n, kind, holding, price, start, average, lot_values, lot_counts, news, news_count, history, ...) \
    History history{};
#include "core/assets.def"
#undef NE_ASSET
    ne::Random* random = nullptr;

    void StartGame();
    void NextMove();
    void Graph_Change();
    void Graph(const History& prices, ui::Chart* graph);
};
