/*
 * Keeps 25 prices per asset, oldest at entry 0 and newest at 24; StartGame fills them, NextMove
 * shifts them one place down, and Graph_Change passes the selected asset's to Graph.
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
// Starts as zeros, which StartGame takes as entries still to fill.
#define NE_CELL_history(field) History field{};
#include "core/asset_rows.h"
    ne::Random* random = nullptr;

    void StartGame();
    void NextMove();
    void Graph_Change();
    void Graph(const History& prices, ui::Chart* graph);
};
