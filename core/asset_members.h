#pragma once
// The members each row of core/assets.def names, in the classes that hold
// them: one AssetMembers per row, in the order of core/assets.h's table. Kept
// apart from the table, which needs none of these classes.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "charts/graph_set.h"
#include "core/assets.h"
#include "core/closing_pos.h"
#include "core/logic.h"
#include "core/sell_buttons.h"
#include "lang/language_scene_contr.h"
#include "lang/text_manager.h"
#include "news/news_display.h"

// Its members go in the order of a row's cells.
struct AssetMembers {
    int32_t number = 0;
    int32_t Logic::*holding = nullptr;
    int32_t Logic::*price = nullptr;
    int32_t Logic::*average = nullptr;
    std::vector<int32_t> Logic::*lot_values = nullptr;
    std::vector<int32_t> Logic::*lot_counts = nullptr;
    int32_t Logic::*news = nullptr;
    void (Logic::*change_op)() = nullptr;
    int32_t news_display::*news_count = nullptr;
    GraphSet::History GraphSet::*history = nullptr;
    std::string Text_manager::*name = nullptr;
    std::string Text_manager::*news_good = nullptr;
    std::string Text_manager::*news_bad = nullptr;
    void (SellButtons::*sell_op)() = nullptr;
    ui::Widget* Closing_pos::*row_template = nullptr;
    // Coin and goods.
    std::string Language_scene_contr::*have_text = nullptr;
    std::string Text_manager::*price_text = nullptr;
    // Stocks.
    int32_t Logic::*dividends = nullptr;
    std::string Text_manager::*stock_name = nullptr;
};

#define NE_ROW_BEGIN AssetMembers{
#define NE_ROW_END },
#define NE_CELL_number(n) .number = n,
#define NE_CELL_holding(field) .holding = &Logic::field,
#define NE_CELL_price(field) .price = &Logic::field,
#define NE_CELL_average(field) .average = &Logic::field,
#define NE_CELL_lot_values(field) .lot_values = &Logic::field,
#define NE_CELL_lot_counts(field) .lot_counts = &Logic::field,
#define NE_CELL_news(field) .news = &Logic::field,
#define NE_CELL_change_op(op) .change_op = &Logic::op,
#define NE_CELL_news_count(field) .news_count = &news_display::field,
#define NE_CELL_history(field) .history = &GraphSet::field,
#define NE_CELL_name(text) .name = &Text_manager::text,
#define NE_CELL_news_good(text) .news_good = &Text_manager::text,
#define NE_CELL_news_bad(text) .news_bad = &Text_manager::text,
#define NE_CELL_sell_op(op) .sell_op = &SellButtons::op,
#define NE_CELL_row_template(field) .row_template = &Closing_pos::field,
#define NE_CELL_have_text(text) .have_text = &Language_scene_contr::text,
#define NE_CELL_price_text(text) .price_text = &Text_manager::text,
#define NE_CELL_dividends(field) .dividends = &Logic::field,
#define NE_CELL_stock_name(text) .stock_name = &Text_manager::text,
inline constexpr std::array<AssetMembers, kAssetCount> kAssetMembers{{
#include "core/asset_rows.h"
}};

constexpr bool members_in_table_order() {
    for (size_t i = 0; i < kAssetMembers.size(); ++i)
        if (kAssetMembers[i].number != kAssetTable[i].number) return false;
    return true;
}
static_assert(members_in_table_order());

// Every row names each member of its kind: a cell left out would be a null
// member the game reaches through. (The operations are named with their
// names, which core/assets.h checks.)
constexpr bool rows_name_every_member() {
    for (size_t i = 0; i < kAssetMembers.size(); ++i) {
        const AssetMembers& m = kAssetMembers[i];
        const bool stock = kAssetTable[i].kind == AssetKind::Stock;
        if (!m.holding || !m.price || !m.average || !m.lot_values || !m.lot_counts || !m.news || !m.news_count ||
            !m.history || !m.name || !m.news_good || !m.news_bad || !m.row_template)
            return false;
        if (stock == (m.have_text != nullptr) || stock == (m.price_text != nullptr)) return false;
        if (stock != (m.dividends != nullptr) || stock != (m.stock_name != nullptr)) return false;
    }
    return true;
}
static_assert(rows_name_every_member(), "a row of core/assets.def leaves out a cell of its kind");

// The members of an asset's row.
constexpr const AssetMembers& members_of(const AssetRow& a) { return kAssetMembers[static_cast<size_t>(a.number - 1)]; }
