#pragma once
// Opens the trade table of one asset: btc, the goods or the stocks.
#include "platform/ui.h"

class Logic;

class SellButtons {
public:
    ui::Widget* pos_table = nullptr;
    ui::Widget* btc_table = nullptr;
    ui::Widget* goods_table = nullptr;
    ui::Widget* stock_table = nullptr;
    Logic* log = nullptr;

    void Sell_Btc();
    void Sell_Cotton();
    void Sell_Gold();
    void Sell_Sugar();
    void Sell_Barley();
    void Sell_Oil();
    void Sell_Steel();
    void Sell_It();
    void Sell_Logistics();
    void Sell_Production();
    void Sell_Finance();
    // By asset number 1..11.
    void Open(int asset);

private:
    void open(int choice, ui::Widget* table);
};
