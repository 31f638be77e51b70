#pragma once
// The number of assets, counted from their table (core/assets.def), for the
// headers that size arrays by it without needing the whole table.
#include <cstdint>

inline constexpr int32_t kAssetCount = 0
#define NE_CELL_number(n) +1
#include "core/asset_rows.h"
    ;

// How many of them are stocks (they alone pay dividends).
#define NE_IS_STOCK_Coin 0
#define NE_IS_STOCK_Good 0
#define NE_IS_STOCK_Stock 1
inline constexpr int32_t kStockCount = 0
#define NE_CELL_kind(k) +NE_IS_STOCK_##k
#include "core/asset_rows.h"
    ;
#undef NE_IS_STOCK_Stock
#undef NE_IS_STOCK_Good
#undef NE_IS_STOCK_Coin
