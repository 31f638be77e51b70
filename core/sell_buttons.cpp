// The trade-table switch.
#include "core/sell_buttons.h"

#include "core/logic.h"

void SellButtons::open(int c, ui::Widget* table) {
    if (pos_table) pos_table->Hide();
    log->choice = c;
    if (table) table->Show();
}

void SellButtons::Sell_Btc() { open(1, btc_table); }
void SellButtons::Sell_Cotton() { open(2, goods_table); }
void SellButtons::Sell_Gold() { open(3, goods_table); }
void SellButtons::Sell_Sugar() { open(4, goods_table); }
void SellButtons::Sell_Barley() { open(5, goods_table); }
void SellButtons::Sell_Oil() { open(6, goods_table); }
void SellButtons::Sell_Steel() { open(7, goods_table); }
void SellButtons::Sell_It() { open(8, stock_table); }
void SellButtons::Sell_Logistics() { open(9, stock_table); }
void SellButtons::Sell_Production() { open(10, stock_table); }
void SellButtons::Sell_Finance() { open(11, stock_table); }

void SellButtons::Open(int asset) {
    switch (asset) {
        case 1: Sell_Btc(); break;
        case 2: Sell_Cotton(); break;
        case 3: Sell_Gold(); break;
        case 4: Sell_Sugar(); break;
        case 5: Sell_Barley(); break;
        case 6: Sell_Oil(); break;
        case 7: Sell_Steel(); break;
        case 8: Sell_It(); break;
        case 9: Sell_Logistics(); break;
        case 10: Sell_Production(); break;
        case 11: Sell_Finance(); break;
        default: break;
    }
}
