// The eleven price histories: the invented past of a new game, the monthly
// shift, and drawing the selected asset's history on its chart.
#include "charts/graph_set.h"

#include "core/logic.h"
#include "platform/random.h"
#include "platform/safe_math.h"

namespace {

struct AssetRow {
    GraphSet::History GraphSet::*history;
    int32_t Logic::*price;
    ui::Chart* GraphSet::*chart;
    float low, high;  // bounds of the invented past, as fractions of today's price
};

// Asset number order; the new game's draws follow it.
const AssetRow kRows[11] = {
    {&GraphSet::btc_prices, &Logic::btc_price, &GraphSet::btc_table, 0.2f, 1.7f},
    {&GraphSet::cotton_prices, &Logic::cotton_price, &GraphSet::goods_table, 0.85f, 1.2f},
    {&GraphSet::Gold_prices, &Logic::Gold_price, &GraphSet::goods_table, 0.95f, 1.05f},
    {&GraphSet::sugar_prices, &Logic::sugar_price, &GraphSet::goods_table, 0.9f, 1.1f},
    {&GraphSet::barley_prices, &Logic::barley_price, &GraphSet::goods_table, 0.9f, 1.1f},
    {&GraphSet::oil_prices, &Logic::oil_price, &GraphSet::goods_table, 0.7f, 1.3f},
    {&GraphSet::steel_prices, &Logic::steel_price, &GraphSet::goods_table, 0.9f, 1.1f},
    {&GraphSet::it_stock_prices, &Logic::stock_it_price, &GraphSet::stock_table, 0.8f, 1.2f},
    {&GraphSet::logistics_stock_prices, &Logic::stock_logistics_price, &GraphSet::stock_table, 0.8f, 1.2f},
    {&GraphSet::production_stock_prices, &Logic::stock_production_price, &GraphSet::stock_table, 0.8f, 1.2f},
    {&GraphSet::finance_stock_prices, &Logic::stock_finance_price, &GraphSet::stock_table, 0.8f, 1.2f},
};

const char* const kCategory = "BTC";  // the one category of all three charts

}  // namespace

void GraphSet::StartGame() {
    if (log == nullptr || random == nullptr) return;
    // Entry-major: entry 0 of every asset, then entry 1, ... A non-zero entry
    // is kept and costs no draw.
    for (size_t i = 0; i < 24; ++i) {
        for (const AssetRow& r : kRows) {
            int32_t& entry = (this->*r.history)[i];
            if (entry != 0) continue;
            float p = static_cast<float>(log->*r.price);
            float lo = p * r.low;
            float hi = p * r.high;
            entry = ne::trunc_i32(random->range(lo, hi));
        }
    }
    for (const AssetRow& r : kRows) (this->*r.history)[24] = log->*r.price;
}

void GraphSet::NextMove() {
    for (const AssetRow& r : kRows) {
        History& h = this->*r.history;
        for (size_t i = 0; i < 24; ++i) h[i] = h[i + 1];
        if (log != nullptr) h[24] = log->*r.price;
    }
}

void GraphSet::Graph_Change() {
    if (log == nullptr || log->choice < 1 || log->choice > 11) return;
    const AssetRow& r = kRows[log->choice - 1];
    Graph(this->*r.history, this->*r.chart);
}

void GraphSet::Graph(const History& prices, ui::Chart* graph) {
    if (graph == nullptr) return;
    // One batch, so the chart is rebuilt once and not once per point.
    graph->StartBatch();
    graph->ClearCategory(kCategory);
    for (size_t i = 0; i < prices.size(); ++i)
        graph->AddPointToCategory(kCategory, static_cast<double>(i), static_cast<double>(prices[i]), -1.0);
    graph->EndBatch();
}
