#pragma once
// The number of assets, counted from their table (core/assets.def), for the
// headers that size arrays by it without needing the whole table.
#include <cstdint>

inline constexpr int32_t kAssetCount = 0
#define NE_ASSET(...) +1
#include "core/assets.def"
#undef NE_ASSET
    ;
