/*
 * Turns each asset's current news effect into a coloured text line in a panel. OnShow adds the
 * lines in the order of kClosingNewsOrder, OnHide clears them, and Rows reads them back from the
 * panel's widgets. OnShow does not clear first, so a second showing without OnHide between would
 * double the lines.
 */
#include "news/closing_news.h"

#include "core/asset_members.h"
#include "core/logic.h"
#include "lang/text_manager.h"

ui::Label* Closing_news::label_of(ui::Widget* line) {
    if (line == nullptr) return nullptr;
    if (line->kind() == ui::Kind::Label) return static_cast<ui::Label*>(line);
    for (auto& c : line->children())
        if (ui::Label* l = label_of(c.get())) return l;
    return nullptr;
}

void Closing_news::OnShow() {
    if (log == nullptr || text == nullptr || panel == nullptr || line_template == nullptr) return;
    for (int32_t n : kClosingNewsOrder) {
        const AssetRow& a = *asset_row(n);
        // The row's member pointers pick this asset's effect and its two texts: an effect of 1
        // gives news_good in black, -1 gives news_bad in red, 0 gives no line.
        const int32_t effect = log->*members_of(a).news;
        if (effect == 0) continue;
        ui::Label* l = label_of(panel->instantiate(*line_template));
        if (l == nullptr) continue;
        l->set_text(effect > 0 ? text->*members_of(a).news_good : text->*members_of(a).news_bad);
        l->set_color(effect > 0 ? ui::Color::Black : ui::Color::Red);
    }
}

// Removed at once rather than at the end of the frame: a reopening in the
// same frame must not find the old lines still there.
void Closing_news::OnHide() {
    if (panel != nullptr) panel->remove_all_children();
}

std::vector<std::string> Closing_news::Rows() const {
    std::vector<std::string> out;
    if (panel == nullptr) return out;
    for (auto& c : panel->children()) {
        ui::Label* l = label_of(c.get());
        if (l == nullptr) continue;
        // The colour set in OnShow is the one mark of bad news here, so both places must agree on
        // Red.
        out.push_back(l->text() + (l->color() == ui::Color::Red ? " (red)" : ""));
    }
    return out;
}
