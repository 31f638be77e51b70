#pragma once
// The number of assets, counted from their table (core/assets.def), for the
// headers that size arrays by it without needing the whole table.
#include <cstdint>

inline constexpr int32_t kAssetCount = 0
#define NE_ASSET(...) +1
#include "core/assets.def"
#undef NE_ASSET
    ;

// How many of them are stocks (they alone pay dividends).
#define NE_IS_STOCK_Coin 0
#define NE_IS_STOCK_Good 0
#define NE_IS_STOCK_Stock 1
#define NE_COUNT_STOCK(kind) NE_IS_STOCK_##kind
inline constexpr int32_t kStockCount = 0
#define NE_ASSET(n, kind, ...) +NE_COUNT_STOCK(kind)
#include "core/assets.def"
#undef NE_ASSET
    ;
#undef NE_COUNT_STOCK
#undef NE_IS_STOCK_Stock
#undef NE_IS_STOCK_Good
#undef NE_IS_STOCK_Coin
