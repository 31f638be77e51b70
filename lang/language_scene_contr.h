#pragma once
// Fills the game screen's fixed labels from the catalogue, once, and hands
// thirteen texts to the trading panels.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/ui.h"

class Text_manager;
class Logic;

class Language_scene_contr {
public:
    Text_manager* text = nullptr;
    ui::Dropdown* bus_type = nullptr;
    Logic* log = nullptr;
    // The labels, by field name, registered by the panels' layouts. A name
    // may stand for several labels (every "not enough money" message).
    using Label_map = std::map<std::string, std::vector<ui::Label*>, std::less<>>;
    Label_map labels;
    void add_label(const std::string& name, ui::Label* l);
    ui::Label* Achieve_goals = nullptr;

    std::string btc_positive_forecast, btc_negative_forecast, goods_above_price, goods_below_price, stock_have,
        goods_have;
    // The coin's and each good's "have" text.
#define NE_CELL_have_text(text) std::string text;
#include "core/asset_rows.h"

    void FirstFrame();

    // Every label name FirstFrame fills through `labels`, paired with the
    // catalogue key it shows.
    struct Binding {
        const char* label;
        const char* key;
    };
    static const std::vector<Binding>& bindings();

    // The labels of each binding, in the order of bindings(): what FirstFrame
    // fills, found as add_label registers them rather than in every game.
    std::vector<std::vector<ui::Label*>> bound;
};
