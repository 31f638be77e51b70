#include "news/closing_news.h"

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
    struct Row {
        int32_t effect;
        const std::string* good;
        const std::string* bad;
    };
    // Production is listed before logistics here, unlike the asset numbers.
    const Row rows[11] = {
        {log->btc_news, &text->btc_news_pos, &text->btc_news_neg},
        {log->cotton_news, &text->cotton_news_pos, &text->cotton_news_neg},
        {log->Gold_news, &text->Gold_positive, &text->Gold_negative},
        {log->sugar_news, &text->sugar_positive, &text->sugar_negative},
        {log->barley_news, &text->barley_positive, &text->barley_negative},
        {log->oil_news, &text->oil_positive, &text->oil_negative},
        {log->steel_news, &text->steel_positive, &text->steel_negative},
        {log->it_news, &text->it_positive, &text->it_negative},
        {log->production_news, &text->prod_positive, &text->prod_negative},
        {log->logistics_news, &text->log_positive, &text->log_negative},
        {log->finance_news, &text->fin_positive, &text->fin_negative},
    };
    for (const Row& r : rows) {
        if (r.effect == 0) continue;
        ui::Label* l = label_of(panel->instantiate(*line_template));
        if (l == nullptr) continue;
        l->set_text(r.effect > 0 ? *r.good : *r.bad);
        l->set_color(r.effect > 0 ? ui::Color::Black : ui::Color::Red);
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
        out.push_back(l->text() + (l->color() == ui::Color::Red ? " (red)" : ""));
    }
    return out;
}
