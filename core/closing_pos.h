#pragma once
// The positions table: one row per held asset, built when shown and removed
// when hidden. The row classes (one per asset, named in core/assets.def) share
// one shape, Position_row, and differ only in the asset they show.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/assets.h"
#include "lang/label_binders.h"
#include "platform/ui.h"

class Logic;
class GraphSet;
class SellButtons;
class Text_manager;
class Closing_pos;
namespace ne {
class Screen;
}

class Position_row {
public:
    // `row` is the copy of the asset's template, already in the table.
    Position_row(Closing_pos& table, int32_t asset_number, ui::Widget& row);
    virtual ~Position_row();
    Position_row(const Position_row&) = delete;
    Position_row& operator=(const Position_row&) = delete;

    Logic* Logic_ = nullptr;
    Text_manager* text = nullptr;
    Logic* log = nullptr;
    GraphSet* graph = nullptr;
    SellButtons* sell = nullptr;
    int64_t delta_temp = 0;
    ui::Label* asset = nullptr;
    ui::Label* quant = nullptr;
    ui::Label* price = nullptr;
    ui::Label* bought_price = nullptr;
    ui::Label* delta = nullptr;

    void Start();   // first frame: binds its references
    void Update();  // every frame: the live figures
    void Sell_Button();

    int32_t asset_number() const { return number_; }
    ui::Widget* widget() const { return row_; }
    // The five figures, " | " between them, " (red)" after a red one.
    std::string Text() const;
    bool doomed = false;  // hidden with its table; goes at the end of the frame

private:
    Closing_pos& table_;
    int32_t number_;
    ui::Widget* row_;
    int steps_ = 0;
    Sell_btn_translate caption_;  // the sell control's "trade" caption
    ui::Button* trade_ = nullptr;  // named for its row: every row's caption is the same
};

// One row class per asset, in asset order.
template <int32_t Asset>
class Asset_row : public Position_row {
public:
    Asset_row(Closing_pos& table, ui::Widget& row) : Position_row(table, Asset, row) {}
};
#define NE_CELL_row_class(c)                                                  \
    class c : public Asset_row<asset_named(&AssetRow::row_class_name, #c).number> { \
    public:                                                                   \
        using Asset_row::Asset_row;                                           \
    };
#include "core/asset_rows.h"

class Closing_pos {
public:
    Closing_pos();
    ~Closing_pos();
    Logic* Logic_ = nullptr;  // the node named "Logic"
    Logic* log = nullptr;
    // The row template of each asset.
#define NE_CELL_row_template(field) ui::Widget* field = nullptr;
#include "core/asset_rows.h"

    ui::Widget* panel = nullptr;  // the table's container of rows
    ne::Screen* screen = nullptr;
    GraphSet* graph = nullptr;
    SellButtons* sell = nullptr;
    Text_manager* text = nullptr;

    void OnShow();
    void OnHide();
    std::vector<std::string> RowTexts() const;
    const std::vector<std::unique_ptr<Position_row>>& rows() const { return rows_; }
    ui::Widget* row_template(int32_t asset_number) const;

    // The row templates' names (their row classes' names), in asset order.
    static const char* const kRowNames[kAssetCount];

private:
    std::vector<std::unique_ptr<Position_row>> rows_;
};
