#pragma once
// Market news for the coming months and the analysts' line on the economy.
#include <array>
#include <cstdint>
#include <string>

#include "core/asset_count.h"
#include "platform/ui.h"

class Logic;
class Text_manager;
namespace ne {
class Random;
}

class news_display {
public:
    Logic* Logic_ = nullptr;  // the node named "Logic"
    Text_manager* text = nullptr;
    // The months each asset's running news item has left.
#define NE_CELL_news_count(field) int32_t field = 0;
#include "core/asset_rows.h"
    std::string analyt_say;
    std::string news_sharp_cris, news_cris, news_stagn, news_stable, news_growth, news_prosp, news_boom;
    std::array<float, kAssetCount> chances{};
    Logic* log = nullptr;
    ui::Label* eindex_display = nullptr;
    ne::Random* random = nullptr;

    void Start();  // game screen start: copy texts, find the game state, IndexChange
    void Next_Move();
    void IndexChange();
    void GenerateNews();
};
