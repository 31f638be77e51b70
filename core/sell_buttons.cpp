// The trade-table switch.
#include "core/sell_buttons.h"

#include "core/assets.h"
#include "core/logic.h"

// Switches the trade screen to one asset: the asset's number goes into log->choice, which Logic's
// trading and table refresh work from, and the table of its kind replaces pos_table. The per-asset
// operations and Open all end here; log must be set, while the tables may be null.
void SellButtons::open(int c, ui::Widget* table) {
    if (pos_table) pos_table->Hide();
    log->choice = c;
    if (table) table->Show();
}

namespace {
// The trade table of each kind.
ui::Widget* SellButtons::*table_of(AssetKind k) {
    switch (k) {
        case AssetKind::Coin: return &SellButtons::btc_table;
        case AssetKind::Good: return &SellButtons::goods_table;
        case AssetKind::Stock: return &SellButtons::stock_table;
    }
    return &SellButtons::btc_table;
}
}  // namespace

#define NE_ASSET(n, kind, holding, price, start, average, lot_values, lot_counts, news, news_count, history, lo, \
                 hi, name, good, bad, sell_op, ...)                                                              \
    void SellButtons::sell_op() { open(n, this->*table_of(AssetKind::kind)); }
#include "core/assets.def"
#undef NE_ASSET

void SellButtons::Open(int asset) {
    // A number without a table row does nothing.
    if (const AssetRow* a = asset_row(asset)) (this->*a->sell_op)();
}
