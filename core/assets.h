#pragma once
// The asset table: one AssetRow per row of core/assets.def, in asset number
// order, and the game's other asset orders as index arrays beside it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "charts/graph_set.h"
#include "core/asset_count.h"
#include "core/closing_pos.h"
#include "core/logic.h"
#include "core/sell_buttons.h"
#include "lang/language_scene_contr.h"
#include "lang/text_manager.h"
#include "news/news_display.h"

enum class AssetKind { Coin, Good, Stock };

struct AssetRow {
    int32_t number;  // 1-based: the trade table's choice
    AssetKind kind;
    // The design's names of the asset's fields and controls.
    const char* holding_name;
    const char* price_name;
    const char* average_name;
    const char* lot_values_name;
    const char* lot_counts_name;
    const char* news_name;
    const char* news_count_name;
    const char* history_name;
    const char* sell_op_name;
    const char* row_class_name;
    const char* row_template_name;
    const char* change_op_name;
    const char* pick;       // the selector control's name part (goods and stocks)
    const char* range_key;  // project text naming the news value in a load fix
    // The fields themselves.
    int32_t Logic::*holding;
    int32_t Logic::*price;
    int32_t Logic::*average;
    std::vector<int32_t> Logic::*lot_values;
    std::vector<int32_t> Logic::*lot_counts;
    int32_t Logic::*news;
    void (Logic::*change_op)();
    int32_t news_display::*news_count;
    GraphSet::History GraphSet::*history;
    float chart_low, chart_high;  // the invented past, as fractions of today's price
    std::string Text_manager::*name;
    std::string Text_manager::*news_good;
    std::string Text_manager::*news_bad;
    void (SellButtons::*sell_op)();
    ui::Widget* Closing_pos::*row_template;
    // Coin and goods.
    std::string Language_scene_contr::*have_text = nullptr;
    std::string Text_manager::*price_text = nullptr;
    // Goods.
    int32_t reference = 0;
    int32_t floor = 0;  // for a stock: below it the price gains 20
    int32_t floor_reset = 0;
    int32_t ceiling = 0;  // 0: none
    int32_t ceiling_reset = 0;
    bool against_economy = false;
    // Stocks.
    int32_t Logic::*dividends = nullptr;
    const char* dividends_name = nullptr;
    double crisis = 1.0;
    std::string Text_manager::*stock_name = nullptr;
};

namespace asset_table_detail {
constexpr AssetRow kind_columns(AssetRow s, std::string Language_scene_contr::*have,
                                 std::string Text_manager::*price_text) {
    s.have_text = have;
    s.price_text = price_text;
    return s;
}
constexpr AssetRow kind_columns(AssetRow s, std::string Language_scene_contr::*have,
                                 std::string Text_manager::*price_text, int32_t reference, int32_t floor,
                                 int32_t floor_reset, int32_t ceiling, int32_t ceiling_reset, bool against_economy) {
    s = kind_columns(s, have, price_text);
    s.reference = reference;
    s.floor = floor;
    s.floor_reset = floor_reset;
    s.ceiling = ceiling;
    s.ceiling_reset = ceiling_reset;
    s.against_economy = against_economy;
    return s;
}
constexpr AssetRow kind_columns(AssetRow s, int32_t Logic::*dividends, const char* dividends_name, int32_t floor,
                                 double crisis, std::string Text_manager::*stock_name) {
    s.dividends = dividends;
    s.dividends_name = dividends_name;
    s.floor = floor;
    s.crisis = crisis;
    s.stock_name = stock_name;
    return s;
}
}  // namespace asset_table_detail

#define NE_COLUMNS_Coin(have, price_text) &Language_scene_contr::have, &Text_manager::price_text
#define NE_COLUMNS_Good(have, price_text, reference_name, reference, floor, reset, ceiling, ceiling_reset, against) \
    &Language_scene_contr::have, &Text_manager::price_text, reference, floor, reset, ceiling, ceiling_reset, against
#define NE_COLUMNS_Stock(dividends, floor, crisis, stock_name) \
    &Logic::dividends, #dividends, floor, crisis, &Text_manager::stock_name
#define NE_ASSET(n, kind, holding, price, start, average, lot_values, lot_counts, news, news_count, history, lo,      \
                 hi, name, good, bad, sell_op, row_class, row_template, change_op, pick, range_key, ...)              \
    asset_table_detail::kind_columns(                                                                                \
        AssetRow{n, AssetKind::kind, #holding, #price, #average, #lot_values, #lot_counts, #news, #news_count,      \
                  #history, #sell_op, #row_class, #row_template, #change_op, #pick, #range_key, &Logic::holding,     \
                  &Logic::price, &Logic::average, &Logic::lot_values, &Logic::lot_counts, &Logic::news,              \
                  &Logic::change_op, &news_display::news_count, &GraphSet::history, lo, hi, &Text_manager::name,     \
                  &Text_manager::good, &Text_manager::bad, &SellButtons::sell_op, &Closing_pos::row_template},       \
        NE_COLUMNS_##kind(__VA_ARGS__)),
inline constexpr std::array<AssetRow, kAssetCount> kAssetTable{{
#include "core/assets.def"
}};
#undef NE_ASSET
#undef NE_COLUMNS_Stock
#undef NE_COLUMNS_Good
#undef NE_COLUMNS_Coin

// The table row of asset number n, or nullptr outside 1..kAssetCount.
constexpr const AssetRow* asset_row(int32_t n) {
    return n >= 1 && n <= kAssetCount ? &kAssetTable[static_cast<size_t>(n - 1)] : nullptr;
}
constexpr bool is_kind(int32_t n, AssetKind k) { return asset_row(n) != nullptr && asset_row(n)->kind == k; }
// The first asset of a kind (the trade table's choice when it opens fresh).
constexpr int32_t first_of(AssetKind k) {
    for (const AssetRow& a : kAssetTable)
        if (a.kind == k) return a.number;
    return 0;
}

// The design's other asset orders, as asset numbers. Each is checked to hold
// every asset once, so a new row cannot be forgotten in one of them.
using AssetOrder = std::array<int32_t, kAssetCount>;
// The save file's holdings (sugar after steel).
inline constexpr AssetOrder kSaveHoldingOrder{1, 2, 3, 5, 6, 7, 4, 8, 9, 10, 11};
// The save file's news counters (oil after Gold).
inline constexpr AssetOrder kSaveNewsCountOrder{1, 2, 3, 6, 4, 5, 7, 8, 9, 10, 11};
// The news draws of a month.
inline constexpr AssetOrder kNewsDrawOrder{1, 2, 3, 6, 5, 4, 7, 8, 9, 10, 11};
// The closing news lines (production before logistics).
inline constexpr AssetOrder kClosingNewsOrder{1, 2, 3, 4, 5, 6, 7, 8, 10, 9, 11};
// The total earned figures (the goods reversed around cotton and Gold).
inline constexpr AssetOrder kTotalEarnedOrder{1, 4, 7, 6, 5, 2, 3, 8, 9, 10, 11};

constexpr bool holds_every_asset_once(const AssetOrder& order) {
    for (int32_t n = 1; n <= kAssetCount; ++n) {
        int seen = 0;
        for (int32_t x : order) seen += x == n ? 1 : 0;
        if (seen != 1) return false;
    }
    return true;
}
static_assert(holds_every_asset_once(kSaveHoldingOrder));
static_assert(holds_every_asset_once(kSaveNewsCountOrder));
static_assert(holds_every_asset_once(kNewsDrawOrder));
static_assert(holds_every_asset_once(kClosingNewsOrder));
static_assert(holds_every_asset_once(kTotalEarnedOrder));

// An order's rows, found once, for the loops that walk it every month.
using AssetRows = std::array<const AssetRow*, kAssetCount>;
constexpr AssetRows rows_in(const AssetOrder& order) {
    AssetRows rows{};
    for (size_t i = 0; i < order.size(); ++i) rows[i] = asset_row(order[i]);
    return rows;
}

constexpr bool numbered_in_order() {
    for (size_t i = 0; i < kAssetTable.size(); ++i)
        if (kAssetTable[i].number != static_cast<int32_t>(i) + 1) return false;
    return true;
}
static_assert(numbered_in_order(), "core/assets.def rows go in asset number order, numbered from 1");

// Asset number order, for the lists that keep it.
inline constexpr AssetOrder kAssetNumberOrder = [] {
    AssetOrder o{};
    for (size_t i = 0; i < o.size(); ++i) o[i] = static_cast<int32_t>(i) + 1;
    return o;
}();

constexpr int32_t count_of(AssetKind k) {
    int32_t c = 0;
    for (const AssetRow& a : kAssetTable) c += a.kind == k ? 1 : 0;
    return c;
}
static_assert(count_of(AssetKind::Stock) == kStockCount);
