#pragma once
// Market news for the coming months and the analysts' line on the economy.
#include <array>
#include <cstdint>
#include <string>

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
    int32_t btc_news_count = 0;
    int32_t cotton_news_count = 0;
    int32_t Gold_news_count = 0;
    int32_t oil_new_count = 0;
    int32_t sugar_news_count = 0;
    int32_t barley_news_count = 0;
    int32_t steel_news_count = 0;
    int32_t it_news_count = 0;
    int32_t log_news_count = 0;
    int32_t prod_news_count = 0;
    int32_t fin_news_count = 0;
    std::string analyt_say;
    std::string news_sharp_cris, news_cris, news_stagn, news_stable, news_growth, news_prosp, news_boom;
    std::array<float, 11> chances{};
    Logic* log = nullptr;
    ui::Label* eindex_display = nullptr;
    ne::Random* random = nullptr;

    void Start();  // game screen start: copy texts, find the game state, IndexChange
    void Next_Move();
    void IndexChange();
    void GenerateNews();
};
