#pragma once
// The positions table: one row per held asset, built when shown.
#include <memory>
#include <vector>

#include "platform/ui.h"

class Logic;
class GraphSet;
class SellButtons;
class Text_manager;
namespace ne {
class Screen;
}

class Closing_pos {
public:
    Closing_pos();
    ~Closing_pos();
    Logic* Logic_ = nullptr;  // the node named "Logic"
    Logic* log = nullptr;
    ui::Widget* panel = nullptr;  // the table's container of rows
    ne::Screen* screen = nullptr;
    GraphSet* graph = nullptr;
    SellButtons* sell = nullptr;
    Text_manager* text = nullptr;

    void OnShow();
    void OnHide();
    std::vector<std::string> RowTexts() const;
};
