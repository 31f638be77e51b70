// The assets' price histories: the invented past of a new game, the monthly
// shift, and drawing the selected asset's history on its chart.
#include "charts/graph_set.h"

#include <cstring>

#include "core/asset_members.h"
#include "core/logic.h"
#include "platform/random.h"
#include "platform/safe_math.h"

namespace {

// The chart each kind of asset is drawn on.
ui::Chart* GraphSet::*chart_of(AssetKind k) {
    switch (k) {
        case AssetKind::Coin: return &GraphSet::btc_table;
        case AssetKind::Good: return &GraphSet::goods_table;
        case AssetKind::Stock: return &GraphSet::stock_table;
    }
    return &GraphSet::btc_table;
}

const char* const kCategory = "BTC";  // the one category of all three charts

}  // namespace

void GraphSet::StartGame() {
    if (log == nullptr || random == nullptr) return;
    // Entry-major: entry 0 of every asset, then entry 1, ... A non-zero entry
    // is kept and costs no draw.
    for (size_t i = 0; i < 24; ++i) {
        for (const AssetRow& r : kAssetTable) {
            int32_t& entry = (this->*members_of(r).history)[i];
            if (entry != 0) continue;
            float p = static_cast<float>(log->*members_of(r).price);
            float lo = p * r.chart_low;
            float hi = p * r.chart_high;
            entry = ne::trunc_i32(random->range(lo, hi));
        }
    }
    for (const AssetRow& r : kAssetTable) (this->*members_of(r).history)[24] = log->*members_of(r).price;
}

void GraphSet::NextMove() {
    for (const AssetRow& r : kAssetTable) {
        History& h = this->*members_of(r).history;
        // Four entries at a time, each group read before it is written back
        // one place on: a few wide moves, with no call.
        static_assert((History{}.size() - 1) % 4 == 0);
        for (size_t i = 0; i + 1 < h.size(); i += 4) {
            int32_t four[4];
            std::memcpy(four, &h[i + 1], sizeof four);
            std::memcpy(&h[i], four, sizeof four);
        }
        if (log != nullptr) h[24] = log->*members_of(r).price;
    }
}

void GraphSet::Graph_Change() {
    const AssetRow* r = log ? asset_row(log->choice) : nullptr;
    if (r == nullptr) return;
    Graph(this->*members_of(*r).history, this->*chart_of(r->kind));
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
