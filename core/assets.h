#pragma once
// The asset table: one AssetRow per row of core/assets.def, in asset number
// order, and the game's other asset orders as index arrays beside it. The rows'
// names and numbers only: the members each names, in the classes that hold
// them, are in core/asset_members.h.
#include <array>
#include <cstdint>
#include <string_view>

#include "core/asset_count.h"

enum class AssetKind { Coin, Good, Stock };

// Its members go in the order of a row's cells.
struct AssetRow {
    int32_t number = 0;  // 1-based: the trade table's choice
    AssetKind kind = AssetKind::Coin;
    // The design's names of the asset's fields and controls.
    const char* holding_name = nullptr;
    const char* price_name = nullptr;
    int32_t start_price = 0;
    const char* average_name = nullptr;
    const char* lot_values_name = nullptr;
    const char* lot_counts_name = nullptr;
    const char* news_name = nullptr;
    const char* change_op_name = nullptr;
    const char* news_count_name = nullptr;
    const char* history_name = nullptr;
    float chart_low = 0, chart_high = 0;  // the invented past, as fractions of today's price
    const char* sell_op_name = nullptr;
    const char* row_class_name = nullptr;
    const char* row_template_name = nullptr;
    const char* pick = nullptr;       // the selector control's name part (goods and stocks)
    const char* range_key = nullptr;  // project text naming the news value in a load fix
    // Goods.
    int32_t reference = 0;
    int32_t floor = 0;  // for a stock: below it the price gains 20
    int32_t floor_reset = 0;
    int32_t ceiling = 0;  // 0: none
    int32_t ceiling_reset = 0;
    bool against_economy = false;
    // Stocks.
    const char* dividends_name = nullptr;
    double crisis = 1.0;
};

#define NE_ROW_BEGIN AssetRow{
#define NE_ROW_END },
#define NE_CELL_number(n) .number = n,
#define NE_CELL_kind(k) .kind = AssetKind::k,
#define NE_CELL_holding(field) .holding_name = #field,
#define NE_CELL_price(field) .price_name = #field,
#define NE_CELL_start_price(value) .start_price = value,
#define NE_CELL_average(field) .average_name = #field,
#define NE_CELL_lot_values(field) .lot_values_name = #field,
#define NE_CELL_lot_counts(field) .lot_counts_name = #field,
#define NE_CELL_news(field) .news_name = #field,
#define NE_CELL_change_op(op) .change_op_name = #op,
#define NE_CELL_news_count(field) .news_count_name = #field,
#define NE_CELL_history(field) .history_name = #field,
#define NE_CELL_chart_low(fraction) .chart_low = fraction,
#define NE_CELL_chart_high(fraction) .chart_high = fraction,
#define NE_CELL_sell_op(op) .sell_op_name = #op,
#define NE_CELL_row_class(c) .row_class_name = #c,
#define NE_CELL_row_template(field) .row_template_name = #field,
#define NE_CELL_pick(part) .pick = #part,
#define NE_CELL_range_key(key) .range_key = #key,
#define NE_CELL_reference(name, value) .reference = value,
#define NE_CELL_floor(value) .floor = value,
#define NE_CELL_floor_reset(value) .floor_reset = value,
#define NE_CELL_ceiling(value) .ceiling = value,
#define NE_CELL_ceiling_reset(value) .ceiling_reset = value,
#define NE_CELL_against_economy(on) .against_economy = on,
#define NE_CELL_dividends(field) .dividends_name = #field,
#define NE_CELL_crisis(factor) .crisis = factor,
inline constexpr std::array<AssetRow, kAssetCount> kAssetTable{{
#include "core/asset_rows.h"
}};

// The table row of asset number n, or nullptr outside 1..kAssetCount.
constexpr const AssetRow* asset_row(int32_t n) {
    return n >= 1 && n <= kAssetCount ? &kAssetTable[static_cast<size_t>(n - 1)] : nullptr;
}
// The row whose column `column` names `name` (a field, an operation, a class
// the rows declare), for the code that the rows give a name: checked while it
// is compiled, as no row names what is not there.
void no_row_of_core_assets_def_names_it();  // never defined: a name no row gives fails to compile
consteval const AssetRow& asset_named(const char* AssetRow::*column, std::string_view name) {
    for (const AssetRow& a : kAssetTable)
        if (a.*column != nullptr && name == a.*column) return a;
    no_row_of_core_assets_def_names_it();
    return kAssetTable[0];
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

// Every row gives each name and value of its kind (the members they name are
// checked in core/asset_members.h).
constexpr bool rows_complete() {
    for (const AssetRow& a : kAssetTable) {
        for (const char* n : {a.holding_name, a.price_name, a.average_name, a.lot_values_name, a.lot_counts_name,
                              a.news_name, a.change_op_name, a.news_count_name, a.history_name, a.sell_op_name,
                              a.row_class_name, a.row_template_name, a.pick, a.range_key})
            if (n == nullptr) return false;
        if (!(a.chart_low > 0 && a.chart_low < a.chart_high)) return false;
        if (a.kind != AssetKind::Coin && a.floor <= 0) return false;
        if (a.kind == AssetKind::Good && (a.reference <= 0 || a.floor_reset <= 0)) return false;
        if ((a.kind == AssetKind::Stock) != (a.dividends_name != nullptr)) return false;
    }
    return true;
}
static_assert(rows_complete(), "a row of core/assets.def leaves out a cell of its kind");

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
