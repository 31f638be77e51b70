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
#define NE_ASSET(n, kind, holding, price, start, average, lot_values, lot_counts, news, news_count, history, lo, \
                 hi, name, good, bad, sell_op, ...)                                                              \
    void sell_op();
#include "core/assets.def"
#undef NE_ASSET
    // By asset number 1..kAssetCount.
    void Open(int asset);

private:
    void open(int choice, ui::Widget* table);
};
