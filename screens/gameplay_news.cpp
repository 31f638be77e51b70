// Layout of the news window and the analysts' line in the top bar.
#include <cstdio>

#include "core/assets.h"
#include "platform/numfmt.h"
#include "screens/gameplay.h"
#include "screens/widgets.h"

void build_news_panels(GameplayScreen& s) {
    // The analysts' line on the economy.
    auto* eindex = layout::label(*s.top_bar, "eindex_display");
    s.news.eindex_display = eindex;

    // The news window: its list holds exactly the lines built while it is shown.
    ui::Panel* win = layout::window(*s.windows, "Closing_news", "Close_news_btn");
    win->set_title(s.text.name_news);
    if (auto* close = win->find_as<ui::Button>("Closing_news_close")) s.lang.add_label("Close_news_btn", close->caption);

    s.help_txt.news_help = layout::help(*win, "news_help");

    auto* lines = win->add<ui::Widget>(ui::Kind::Node, "news_lines");
    lines->role = ui::Role::List;
    s.closing_news.panel = lines;
    auto* empty = layout::label(*win, "no_news", s.project("ne_no_news"));
    s.guides.push_back([lines, empty] { empty->set_shown(lines->children().empty()); });

    // One line: a node with its text label; a hidden template outside the list.
    auto* line = win->add<ui::Widget>(ui::Kind::Node, "news_line");
    line->role = ui::Role::Row;
    layout::label(*line, "news_line_text");
    line->Hide();
    s.closing_news.line_template = line;

    win->on_shown.push_back([&s] { s.closing_news.OnShow(); });
    win->on_hidden.push_back([&s] { s.closing_news.OnHide(); });

    auto* open = layout::opener(*s.main_menu, "news_btn", "name_news", win);
    s.lang.add_label("name_news", open->caption);

    // Console access.
    ne::Registry& reg = s.registry();
    const char* N = "news_display";
    NE_OP(reg, N, s.news, Start);
    NE_OP(reg, N, s.news, Next_Move);
    NE_OP(reg, N, s.news, IndexChange);
    NE_OP(reg, N, s.news, GenerateNews);
    for (const AssetSpec& a : kAssetTable) reg.field(N, a.news_count_name, &(s.news.*a.news_count));
    NE_FIELD(reg, N, s.news, analyt_say);
    NE_FIELD(reg, N, s.news, news_sharp_cris);
    NE_FIELD(reg, N, s.news, news_cris);
    NE_FIELD(reg, N, s.news, news_stagn);
    NE_FIELD(reg, N, s.news, news_stable);
    NE_FIELD(reg, N, s.news, news_growth);
    NE_FIELD(reg, N, s.news, news_prosp);
    NE_FIELD(reg, N, s.news, news_boom);
    // Same form as the console's other float lists.
    reg.value(N, "chances", [&s] {
        std::string out = "[";
        for (size_t i = 0; i < s.news.chances.size(); ++i) {
            out += (i ? "," : "") + ne::fmt_g9(s.news.chances[i]);
        }
        return out + "]";
    });
    NE_WIDGET(reg, N, s.news, eindex_display);

    const char* C = "Closing_news";
    NE_OP(reg, C, s.closing_news, OnShow);
    NE_OP(reg, C, s.closing_news, OnHide);
    NE_WIDGET(reg, C, s.closing_news, line_template);
    NE_WIDGET(reg, C, s.closing_news, panel);
    reg.panel_of(C, [win]() -> ui::Widget* { return win; });
    reg.rows(C, [&s] { return s.closing_news.Rows(); });
}
