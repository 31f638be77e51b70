// The trade-table switch.
#include "core/sell_buttons.h"

#include "core/asset_members.h"
#include "core/logic.h"

// The choice is stored before the table is shown, and also when the table is null. log must be set
// before the first call.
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
    // Reached only by a value that is none of the three kinds.
    return &SellButtons::btc_table;
}
}  // namespace

// Expands to one method per sell_op entry in asset_rows.h; constexpr finds the asset's row while
// compiling, not at each call.
#define NE_CELL_sell_op(op)                                             \
    void SellButtons::op() {                                            \
        constexpr const AssetRow& a = asset_named(&AssetRow::sell_op_name, #op); \
        open(a.number, this->*table_of(a.kind));                        \
    }
#include "core/asset_rows.h"

void SellButtons::Open(int asset) {
    // A number without a row opens nothing.
    if (const AssetRow* a = asset_row(asset)) (this->*members_of(*a).sell_op)();
}
