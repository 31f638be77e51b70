#pragma once
// Opens the trade table of one asset: the coin, the goods or the stocks.
#include "platform/ui.h"

class Logic;

class SellButtons {
public:
    ui::Widget* pos_table = nullptr;
    ui::Widget* btc_table = nullptr;
    ui::Widget* goods_table = nullptr;
    ui::Widget* stock_table = nullptr;
    Logic* log = nullptr;

    // One operation per asset: opens its kind's table with the asset chosen.
#define NE_CELL_sell_op(op) void op();
#include "core/asset_rows.h"
    // By asset number 1..kAssetCount.
    void Open(int asset);

private:
    void open(int choice, ui::Widget* table);
};
