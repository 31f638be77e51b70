// Expands every row of core/assets.def with the cells its includer reads.
// Included in place of the rows, without a guard: before it, the includer
// defines NE_CELL_<column> for each column it reads (NE_CELL_news_count(field),
// NE_CELL_reference(name, value), ...) and, when a row needs them, NE_ROW_BEGIN
// and NE_ROW_END around each row; every other cell expands to nothing, and all
// of these are undefined after. The short names the rows write (`price(...)`)
// are macros only while the rows are read.

#ifndef NE_ROW_BEGIN
#define NE_ROW_BEGIN
#endif
#ifndef NE_ROW_END
#define NE_ROW_END
#endif
#ifndef NE_CELL_number
// The #ifndef keeps an includer's own definition. core/asset_count.h defines this cell as +1 and
// reads nothing else, so three rows would expand to 0 +1 +1 +1, which is 3.
#define NE_CELL_number(...)
#endif
#ifndef NE_CELL_kind
// core/asset_count.h pastes the argument onto NE_IS_STOCK_, so a Stock row adds 1 and a Coin or
// Good row adds 0. A new kind needs its own NE_IS_STOCK_ macro there as well as an AssetKind
// value.
#define NE_CELL_kind(...)
#endif
#ifndef NE_CELL_holding
#define NE_CELL_holding(...)
#endif
#ifndef NE_CELL_price
#define NE_CELL_price(...)
#endif
#ifndef NE_CELL_start_price
#define NE_CELL_start_price(...)
#endif
#ifndef NE_CELL_average
#define NE_CELL_average(...)
#endif
#ifndef NE_CELL_lot_values
#define NE_CELL_lot_values(...)
#endif
#ifndef NE_CELL_lot_counts
#define NE_CELL_lot_counts(...)
#endif
#ifndef NE_CELL_news
#define NE_CELL_news(...)
#endif
#ifndef NE_CELL_change_op
#define NE_CELL_change_op(...)
#endif
#ifndef NE_CELL_news_count
#define NE_CELL_news_count(...)
#endif
#ifndef NE_CELL_history
#define NE_CELL_history(...)
#endif
#ifndef NE_CELL_chart_low
// rows_complete demands 0 < chart_low < chart_high. StartGame multiplies both by the current
// price: at a price of 1000, fractions 0.5 and 0.9 give draws between 500 and 900.
#define NE_CELL_chart_low(...)
#endif
#ifndef NE_CELL_chart_high
#define NE_CELL_chart_high(...)
#endif
#ifndef NE_CELL_name
#define NE_CELL_name(...)
#endif
#ifndef NE_CELL_news_good
#define NE_CELL_news_good(...)
#endif
#ifndef NE_CELL_news_bad
#define NE_CELL_news_bad(...)
#endif
#ifndef NE_CELL_sell_op
#define NE_CELL_sell_op(...)
#endif
#ifndef NE_CELL_row_class
// The argument must be a real class name: core/closing_pos.cpp uses it as the template argument of
// make_row, besides the places that only turn it into a string.
#define NE_CELL_row_class(...)
#endif
#ifndef NE_CELL_row_template
#define NE_CELL_row_template(...)
#endif
#ifndef NE_CELL_pick
// rows_complete rejects a null here for every kind, so coin rows have to fill this cell too.
#define NE_CELL_pick(...)
#endif
#ifndef NE_CELL_range_key
#define NE_CELL_range_key(...)
#endif
#ifndef NE_CELL_have_text
// Belongs to coin and goods rows only: rows_name_every_member fails both when one of them leaves
// it out and when a stock row has it.
#define NE_CELL_have_text(...)
#endif
#ifndef NE_CELL_price_text
#define NE_CELL_price_text(...)
#endif
#ifndef NE_CELL_reference
// Takes two arguments, which the variadic default swallows whole. core/assets.h keeps only the
// second, so reference(x, 40) becomes .reference = 40.
#define NE_CELL_reference(...)
#endif
#ifndef NE_CELL_floor
// A row without this cell keeps 0, which rows_complete accepts for a coin and rejects for a good
// or a stock.
#define NE_CELL_floor(...)
#endif
#ifndef NE_CELL_floor_reset
#define NE_CELL_floor_reset(...)
#endif
#ifndef NE_CELL_ceiling
#define NE_CELL_ceiling(...)
#endif
#ifndef NE_CELL_ceiling_reset
#define NE_CELL_ceiling_reset(...)
#endif
#ifndef NE_CELL_against_economy
#define NE_CELL_against_economy(...)
#endif
#ifndef NE_CELL_dividends
// The reverse of have_text: a stock row must have it and the other kinds must not.
#define NE_CELL_dividends(...)
#endif
#ifndef NE_CELL_crisis
// A row that leaves this out keeps the factor 1.0 from AssetRow.
#define NE_CELL_crisis(...)
#endif
#ifndef NE_CELL_stock_name
#define NE_CELL_stock_name(...)
#endif
#if defined(number) || defined(kind) || defined(holding) || defined(price) || defined(start_price) || defined(average) || defined(lot_values) || defined(lot_counts) || defined(news) || defined(change_op) || defined(news_count) || \
    defined(history) || defined(chart_low) || defined(chart_high) || defined(name) || defined(news_good) || defined(news_bad) || defined(sell_op) || defined(row_class) || defined(row_template) || defined(pick) || defined(range_key) || \
    defined(have_text) || defined(price_text) || defined(reference) || defined(floor) || defined(floor_reset) || defined(ceiling) || defined(ceiling_reset) || defined(against_economy) || defined(dividends) || defined(crisis) || defined(stock_name)
#error "a column name of core/assets.def is taken by a macro"
#endif
// Cells bring their own trailing commas, so with the definitions of core/assets.h, number(1)
// kind(Coin) becomes AssetRow{ .number = 1, .kind = AssetKind::Coin, }, as one array element.
// Designated initializers must follow declaration order, so cells out of order do not compile.
#define NE_ASSET(...) NE_ROW_BEGIN __VA_ARGS__ NE_ROW_END
// The extra step through __VA_ARGS__ expands an argument before NE_CELL_number sees it, so an
// argument that is itself an object-like macro reaches an includer's # or ## already replaced.
#define number(...) NE_CELL_number(__VA_ARGS__)
#define kind(...) NE_CELL_kind(__VA_ARGS__)
#define holding(...) NE_CELL_holding(__VA_ARGS__)
// A function-like macro acts only where a parenthesis follows, so the bare word price as an
// argument of another cell passes through unchanged.
#define price(...) NE_CELL_price(__VA_ARGS__)
#define start_price(...) NE_CELL_start_price(__VA_ARGS__)
#define average(...) NE_CELL_average(__VA_ARGS__)
#define lot_values(...) NE_CELL_lot_values(__VA_ARGS__)
#define lot_counts(...) NE_CELL_lot_counts(__VA_ARGS__)
#define news(...) NE_CELL_news(__VA_ARGS__)
#define change_op(...) NE_CELL_change_op(__VA_ARGS__)
#define news_count(...) NE_CELL_news_count(__VA_ARGS__)
#define history(...) NE_CELL_history(__VA_ARGS__)
#define chart_low(...) NE_CELL_chart_low(__VA_ARGS__)
#define chart_high(...) NE_CELL_chart_high(__VA_ARGS__)
#define name(...) NE_CELL_name(__VA_ARGS__)
#define news_good(...) NE_CELL_news_good(__VA_ARGS__)
#define news_bad(...) NE_CELL_news_bad(__VA_ARGS__)
#define sell_op(...) NE_CELL_sell_op(__VA_ARGS__)
#define row_class(...) NE_CELL_row_class(__VA_ARGS__)
#define row_template(...) NE_CELL_row_template(__VA_ARGS__)
#define pick(...) NE_CELL_pick(__VA_ARGS__)
#define range_key(...) NE_CELL_range_key(__VA_ARGS__)
#define have_text(...) NE_CELL_have_text(__VA_ARGS__)
#define price_text(...) NE_CELL_price_text(__VA_ARGS__)
// Forwards the comma too, so an includer's two-parameter NE_CELL_reference receives both name and
// value.
#define reference(...) NE_CELL_reference(__VA_ARGS__)
// Shares its name with the maths function floor; without the #undef after the rows, later
// declarations and calls of that function would turn into this cell.
#define floor(...) NE_CELL_floor(__VA_ARGS__)
#define floor_reset(...) NE_CELL_floor_reset(__VA_ARGS__)
#define ceiling(...) NE_CELL_ceiling(__VA_ARGS__)
#define ceiling_reset(...) NE_CELL_ceiling_reset(__VA_ARGS__)
#define against_economy(...) NE_CELL_against_economy(__VA_ARGS__)
#define dividends(...) NE_CELL_dividends(__VA_ARGS__)
#define crisis(...) NE_CELL_crisis(__VA_ARGS__)
#define stock_name(...) NE_CELL_stock_name(__VA_ARGS__)
#include "core/assets.def"
#undef NE_ASSET
#undef number
#undef kind
#undef holding
#undef price
#undef start_price
#undef average
#undef lot_values
#undef lot_counts
#undef news
#undef change_op
#undef news_count
#undef history
#undef chart_low
#undef chart_high
#undef name
#undef news_good
#undef news_bad
#undef sell_op
#undef row_class
#undef row_template
#undef pick
#undef range_key
#undef have_text
#undef price_text
#undef reference
#undef floor
#undef floor_reset
#undef ceiling
#undef ceiling_reset
#undef against_economy
#undef dividends
#undef crisis
#undef stock_name
#undef NE_CELL_number
#undef NE_CELL_kind
#undef NE_CELL_holding
#undef NE_CELL_price
#undef NE_CELL_start_price
#undef NE_CELL_average
#undef NE_CELL_lot_values
#undef NE_CELL_lot_counts
#undef NE_CELL_news
#undef NE_CELL_change_op
#undef NE_CELL_news_count
#undef NE_CELL_history
#undef NE_CELL_chart_low
#undef NE_CELL_chart_high
#undef NE_CELL_name
#undef NE_CELL_news_good
#undef NE_CELL_news_bad
#undef NE_CELL_sell_op
#undef NE_CELL_row_class
#undef NE_CELL_row_template
#undef NE_CELL_pick
#undef NE_CELL_range_key
#undef NE_CELL_have_text
#undef NE_CELL_price_text
#undef NE_CELL_reference
#undef NE_CELL_floor
#undef NE_CELL_floor_reset
#undef NE_CELL_ceiling
#undef NE_CELL_ceiling_reset
#undef NE_CELL_against_economy
#undef NE_CELL_dividends
#undef NE_CELL_crisis
#undef NE_CELL_stock_name
#undef NE_ROW_END
#undef NE_ROW_BEGIN
