// Layout of the news window and the analysts' line in the top bar.
#include "screens/gameplay.h"
#include "screens/widgets.h"

void build_news_panels(GameplayScreen& s) {
    // The analysts' line on the economy.
    auto* eindex = layout::label(*s.top_bar, "eindex_display");
    s.news.eindex_display = eindex;

    // The news window: its list holds exactly the lines built while it is shown.
    ui::Panel* win = layout::window(*s.windows, "Closing_news", "Close_news_btn");
    win->set_title(s.text.name_news);
    if (auto* close = win->find_as<ui::Button>("Closing_news_close")) s.lang.add_label("Close_news_btn", close->caption());

    s.help_txt.news_help = layout::help(*win, "news_help");
    // The help speaks of the analysts' line: it is read here too, where a
    // phone's top bar keeps it folded away.
    auto* economy = layout::label(*win, "news_eindex");
    s.guides.push_back([eindex, economy] {
        if (!economy->visible()) return;
        if (economy->text() != eindex->text()) economy->set_text(eindex->text());
        economy->set_color(eindex->color());
    });

    auto* lines = win->add<ui::Widget>(ui::Kind::Node, "news_lines");
    lines->set_role(ui::Role::List);
    s.closing_news.panel = lines;
    auto* empty = layout::label(*win, "no_news", s.project("ne_no_news"));
    s.guides.push_back([lines, empty] { empty->set_shown(lines->children().empty()); });

    // One line: a node with its text label; a hidden template outside the list.
    auto* line = win->add<ui::Widget>(ui::Kind::Node, "news_line");
    line->set_role(ui::Role::Row);
    layout::label(*line, "news_line_text");
    line->Hide();
    s.closing_news.line_template = line;

    win->on_shown.push_back([&s] { s.closing_news.OnShow(); });
    win->on_hidden.push_back([&s] { s.closing_news.OnHide(); });

    auto* open = layout::opener(*s.main_menu, "news_btn", "name_news", win);
    s.lang.add_label("name_news", open->caption());
}
