// The positions table and its rows.
#include "core/closing_pos.h"

#include "charts/graph_set.h"
#include "core/asset_members.h"
#include "core/logic.h"
#include "core/sell_buttons.h"
#include "lang/text_manager.h"
#include "platform/numfmt.h"
#include "platform/safe_math.h"
#include "platform/screen.h"

namespace {

// Gives every row class a creation function of the same type, so that they fit in one array. Row
// must derive from Position_row and be constructible from the table and the copied widget.
template <class Row>
std::unique_ptr<Position_row> make_row(Closing_pos& table, ui::Widget& copy) {
    return std::make_unique<Row>(table, copy);
}
using Row_maker = std::unique_ptr<Position_row> (*)(Closing_pos&, ui::Widget&);
// In the order of the asset table, so asset n is made by entry n - 1: asset 4 by kMakers[3].
const Row_maker kMakers[kAssetCount] = {
#define NE_CELL_row_class(c) make_row<c>,
#include "core/asset_rows.h"
};

}  // namespace

const char* const Closing_pos::kRowNames[kAssetCount] = {
#define NE_CELL_row_class(c) #c,
#include "core/asset_rows.h"
};

Position_row::Position_row(Closing_pos& table, int32_t asset_number, ui::Widget& row)
    : table_(table), number_(asset_number), row_(&row) {
    asset = row.find_as<ui::Label>("asset");
    quant = row.find_as<ui::Label>("quant");
    price = row.find_as<ui::Label>("price");
    bought_price = row.find_as<ui::Label>("bought_price");
    delta = row.find_as<ui::Label>("delta");
    // The copy has no handlers of its own: the sell control is wired here.
    if (auto* b = row.find_as<ui::Button>("Sell_Button")) {
        b->on_click.push_back([this] { Sell_Button(); });
        caption_.sell_btn = b->caption();
        trade_ = b;
    }
    // The steps capture this, so a row must stay at its address. rows_ holds pointers, so growing
    // the vector does not move the rows themselves.
    if (table_.screen) steps_ = table_.screen->add_steps([this] { Start(); }, [this] { Update(); });
}

// Takes the steps out so that the screen cannot call into a destroyed row; 0 means none were
// registered.
Position_row::~Position_row() {
    if (table_.screen && steps_ != 0) table_.screen->remove_steps(steps_);
}

// Copies the table's pointers, so the table must have them before this runs; a later change there
// is not seen by the row.
void Position_row::Start() {
    Logic_ = table_.Logic_;
    log = Logic_;
    graph = table_.graph;
    sell = table_.sell;
    text = table_.text;
    caption_.Logic_ = Logic_;
    caption_.text = text;
    caption_.Start();
}

void Position_row::Update() {
    if (!log) return;
    Logic::AssetRef a = log->asset(number_);
    if (!a.holding) return;
    if (asset && text) asset->set_text(text->*members_of(*asset_row(number_)).name);
    // Every row's control reads "Trade"; out of its row (a screen reader's list
    // of controls) it must say which asset it trades.
    if (trade_ && asset) trade_->set_access_name(trade_->caption_text() + ": " + asset->text());
    if (quant) quant->set_text(ne::fmt_group(*a.holding));
    if (price) price->set_text(ne::fmt_group(*a.price));
    if (bought_price) bought_price->set_text(ne::fmt_group(*a.average));
    // Subtracts in 64 bits, as the difference of two 32-bit values may not fit in 32. With price
    // 120, average 100 and 50 held, diff is 20 and delta_temp 1000.
    int32_t diff = ne::sat_i32(static_cast<int64_t>(*a.price) - *a.average);
    delta_temp = static_cast<int64_t>(*a.holding) * diff;
    if (delta) delta->set_text(ne::fmt_group0(delta_temp));
}

void Position_row::Sell_Button() {
    if (!sell) Start();  // pressed before the row's first frame
    if (sell) (sell->*members_of(*asset_row(number_)).sell_op)();
    // Redraws the asset selected in log, which need not be the one this row trades.
    if (graph) graph->Graph_Change();
}

// A missing label after the first still gets its separator, which keeps the columns in place:
// without a price the text reads "Gold | 5 |  | 90 | 50".
std::string Position_row::Text() const {
    std::string s;
    for (const ui::Label* l : {asset, quant, price, bought_price, delta}) {
        if (!s.empty()) s += " | ";
        if (!l) continue;
        s += l->text();
        if (l->color() == ui::Color::Red) s += " (red)";
    }
    return s;
}

Closing_pos::Closing_pos() = default;
Closing_pos::~Closing_pos() = default;

ui::Widget* Closing_pos::row_template(int32_t n) const {
    const AssetRow* a = asset_row(n);
    return a ? this->*members_of(*a).row_template : nullptr;
}

// Appends a row for each asset held, in asset number order, and leaves the rows already in rows_
// alone. Rows of an earlier showing may still be there, marked doomed, until the frame ends.
void Closing_pos::OnShow() {
    log = Logic_;
    if (!log || !panel) return;
    for (const AssetRow& a : kAssetTable) {
        ui::Widget* tmpl = this->*members_of(a).row_template;
        if (!tmpl || log->*members_of(a).holding < 1) continue;
        ui::Widget* copy = panel->instantiate(*tmpl);
        rows_.push_back(kMakers[a.number - 1](*this, *copy));
    }
}

// Marks the present rows and removes them later. If three rows are hidden and two are added in the
// same frame, the removal drops the three and keeps the two. A second hide that finds nothing
// newly marked schedules nothing.
void Closing_pos::OnHide() {
    bool any = false;
    for (auto& r : rows_)
        if (!r->doomed) any = r->doomed = true;
    if (!any) return;
    auto remove_doomed = [this] {
        std::vector<std::unique_ptr<Position_row>> keep;
        for (auto& r : rows_) {
            if (!r->doomed) {
                keep.push_back(std::move(r));
                continue;
            }
            // The widget pointer is read before reset destroys the row, and the row goes before
            // its widget because its labels point into that widget.
            ui::Widget* w = r->widget();
            r.reset();
            if (panel) panel->remove_child(w);
        }
        rows_ = std::move(keep);
    };
    // Not at once: a row's sell control hides the table and must run to its end.
    // Rows of a showing that follows within the same frame stay.
    if (screen) screen->at_end_of_frame(remove_doomed);
    else remove_doomed();
}

// Doomed rows are included until their removal has run.
std::vector<std::string> Closing_pos::RowTexts() const {
    std::vector<std::string> out;
    for (const auto& r : rows_) out.push_back(r->Text());
    return out;
}
