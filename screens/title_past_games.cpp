// The title screen's "Past games": the games that ended, best first, the
// best of each day's daily games above them, and a game's result on a press.
#include "core/asset_members.h"
#include "lang/project_texts.h"
#include "lang/text_manager.h"
#include "play/game_origin.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/numfmt.h"
#include "save/past_games.h"
#include "screens/title.h"
#include "screens/widgets.h"

namespace {

// Rows drawn at most; the export carries all of them.
constexpr size_t kRowsShown = 100;

// A result other than the three named ones, an empty or unknown one included, gets the depression
// text. The pointers are to literals, so a caller may keep them.
const char* result_key(const std::string& r) {
    if (r == "win") return "ne_past_win";
    if (r == "age") return "ne_past_age";
    if (r == "illness") return "ne_past_illness";
    return "ne_past_depression";
}

// "2026-12-25 16:00 UTC" of the record's time.
std::string when_text(int64_t t) {
    // Characters 0 to 9 are the date and 11 to 15 the hour and minute; the separator at 10 and
    // anything after the minutes are dropped. A text shorter than 11 characters would make substr
    // throw.
    std::string s = time_text(t);
    return s.substr(0, 10) + " " + s.substr(11, 5) + " UTC";
}

}  // namespace

// Takes the name from the title's own difficulty labels, so it reads as those labels do now. A
// name that is not known, or a label that is null, falls back to the catalogue's "ne_past_other".
std::string TitleScreen::difficulty_name(const std::string& d) {
    const auto known = ne::difficulty_from_name(d);
    const ui::Label* l = !known                            ? nullptr
                         : *known == ne::Difficulty::easy   ? lang.easy_text
                         : *known == ne::Difficulty::normal ? lang.norm_text
                                                            : lang.hard_text;
    return l != nullptr ? l->text() : ne::project_text(app().services().prefs.get(), "ne_past_other");
}

// Builds the list panel, the result panel, the notice and the menu button once, with no games in
// them. The rows are made by the on_shown handler, and the result's lines by show_past_result when
// a row is pressed.
void TitleScreen::build_past_games(ui::Widget& root, ui::Widget& menu) {
    const ne::Prefs* prefs = app().services().prefs.get();
    auto* panel = root.add<ui::Panel>("past_games_panel");
    panel->set_role(ui::Role::Window);
    panel->set_title(ne::project_text(prefs, "ne_past_games"));
    past_games_panel = panel;
    auto* rows = panel->add<ui::Widget>(ui::Kind::Node, "past_rows");
    auto* close = layout::button(*panel, "past_games_close", "past_games_close_txt", [panel] { panel->Hide(); },
                                 ne::project_text(prefs, "ne_past_close"));
    close->set_role(ui::Role::Close);

    // One game's result, opened from its row.
    auto* result = root.add<ui::Panel>("past_result");
    result->set_role(ui::Role::Window);
    past_result = result;
    result->add<ui::Widget>(ui::Kind::Node, "past_result_lines");
    auto* close_r = layout::button(*result, "past_result_close", "past_result_close_txt", [result] { result->Hide(); },
                                   ne::project_text(prefs, "ne_past_close"));
    close_r->set_role(ui::Role::Close);

    // The notice of a list that could not be read.
    layout::Message notice = layout::message(root, "past_notice", "past_notice_txt");
    notice.panel->set_title(ne::project_text(prefs, "ne_past_games"));
    past_notice = notice.panel;

    auto* open = layout::button(menu, "past_games_btn", "past_games_btn_txt", [this] {
        buttons.Play();
        if (past_games_panel) past_games_panel->Show();
    }, ne::project_text(prefs, "ne_past_games"));
    past_games_btn = open;
    // The chooser changes the language on this screen, and the browser fetches
    // a language's file after the choice: the texts follow whenever they can.
    difficulty_terms.push_back([this, panel, close, close_r, notice, open] {
        const ne::Prefs* p = app().services().prefs.get();
        const std::string title = ne::project_text(p, "ne_past_games");
        const std::string close_text = ne::project_text(p, "ne_past_close");
        // Each text is compared first and set only when it differs, so a run with nothing new
        // writes nothing.
        if (panel->title() != title) panel->set_title(title);
        if (notice.panel->title() != title) notice.panel->set_title(title);
        for (ui::Button* b : {close, close_r, open})
            if (b->caption() && b->caption()->text() != (b == open ? title : close_text))
                b->caption()->set_text(b == open ? title : close_text);
    });

    // Built afresh each time it is shown, from what is stored then.
    panel->on_shown.push_back([this, rows, notice] {
        ne::Services& sv = app().services();
        const ne::Prefs* p = sv.prefs.get();
        std::string problem;
        // Kept in the member because a row's press comes later and show_past_result looks the game
        // up there.
        past = read_past_games(sv, problem);
        // A problem does not end the build: the notice is shown and the rows are still made from
        // whatever was returned.
        if (!problem.empty()) {
            ne::warn(problem);
            notice.text->set_text(problem);
            notice.panel->Show();
        }
        // Clears the last showing's rows, or the same names would be added again. It comes before
        // the empty check so that old rows also go when no games are left.
        rows->remove_all_children();
        if (past.games.empty()) {
            layout::label(*rows, "past_none", ne::project_text(p, "ne_past_none"));
            return;
        }
        // Adds one game's button to a list. The references it captures are good only during this
        // handler, so what the press needs is copied into the button's own handler.
        auto row = [&](ui::Widget& list, const PastGame& g, const std::string& name, size_t rank) {
            std::string caption = std::to_string(rank) + ". " + ne::project_text(p, result_key(g.result)) + " · " +
                                  ne::fmt_group0(g.net_worth) + " · " + difficulty_name(g.difficulty) + " · " +
                                  (g.day.empty() ? time_text(g.played).substr(0, 10) : g.day);
            // A place of zero or less means there is none to tell, and the caption ends at the
            // date.
            if (g.par_place > 0)
                caption += " · " + ne::project_text(p, ne::Wording::of("ne_past_row_place", {{"place", ne::fmt_plain(g.par_place)},
                                                                                            {"count", ne::fmt_plain(g.par_count)}}));
            // The press holds a copy of the id, not the game: the next showing replaces `past`,
            // and a reference into it would dangle.
            const std::string id = g.id;
            auto* b = layout::button(list, name, name + "_txt", [this, id] { show_past_result(id); }, caption);
            b->set_role(ui::Role::Row);
        };
        auto days = days_best(past);
        // Without daily games neither heading is made and the full list stands alone.
        if (!days.empty()) {
            auto* head = layout::label(*rows, "past_days_head", ne::project_text(p, "ne_past_days_best"));
            head->set_role(ui::Role::Heading);
            auto* list = rows->add<ui::Widget>(ui::Kind::Node, "past_days");
            list->set_role(ui::Role::List);
            // Ranks start at 1 in each list, so one game can be 1st here and 7th below. The
            // prefixes "past_day_" and "past_game_" keep its two rows' names apart.
            for (size_t i = 0; i < days.size() && i < kRowsShown; ++i)
                row(*list, *days[i], "past_day_" + std::to_string(i), i + 1);
            auto* all = layout::label(*rows, "past_all_head", ne::project_text(p, "ne_past_all"));
            all->set_role(ui::Role::Heading);
        }
        auto* list = rows->add<ui::Widget>(ui::Kind::Node, "past_list");
        list->set_role(ui::Role::List);
        auto best = best_first(past);
        for (size_t i = 0; i < best.size() && i < kRowsShown; ++i) row(*list, *best[i], "past_game_" + std::to_string(i), i + 1);
        // With 101 games, 100 rows are followed by this line; with exactly 100 it is not added.
        if (best.size() > kRowsShown)
            layout::label(*rows, "past_more", ne::project_text(p, "ne_past_shown", std::to_string(kRowsShown)));
    });
}

void TitleScreen::daily_played_notice(ui::Label& notice) {
    ne::Services& sv = app().services();
    // Only read: a damaged list is the list's own to tell of when it is opened.
    SideRead r = side_read(sv, kPastGamesFile);
    // With no text, or one that does not parse, the notice is left as it was.
    if (!r.text) return;
    ne::Wording why;
    auto read = past_games_from_json(*r.text, why);
    if (!read) return;
    // `read` ends with this function, so the entry added below carries copies of the result and
    // the worth. The notice itself is held by reference and must outlive that entry.
    const PastGames& played = *read;
    const std::string today = ne::utc_today();
    for (const PastGame* g : days_best(played)) {
        // Both days are compared as text, today's being the UTC date. The first match returns, so
        // at most one entry is added.
        if (g->day != today) continue;
        notice.Show();
        // In the language chosen now (the title can change it), written when it changed.
        difficulty_terms.push_back([this, &notice, result = std::string(result_key(g->result)), worth = g->net_worth,
                                    lang = -1]() mutable {
            const ne::Prefs* p = app().services().prefs.get();
            const int now = p->GetInt("Language", 0);
            // `lang` starts at -1, so the first run writes the text for a stored language of 0 or
            // more; later runs write only after a change.
            if (now == lang) return;
            lang = now;
            notice.set_text(ne::project_text(p, ne::Wording::of("ne_daily_played", {{"result", result, true},
                                                                                   {"worth", ne::fmt_group0(worth)}})));
        });
        return;
    }
}

void TitleScreen::show_past_result(const std::string& id) {
    const PastGame* g = nullptr;
    // The search runs to the end, so of two games with the same id the later one is shown.
    for (const PastGame& x : past.games)
        if (x.id == id) g = &x;
    if (g == nullptr || past_result == nullptr) return;
    const ne::Prefs* p = app().services().prefs.get();
    ui::Widget* lines = past_result->find("past_result_lines");
    lines->remove_all_children();
    // Numbers the lines actually written, so a skipped one leaves no gap: the months are
    // "past_result_3" for a game without day, seed and place, and "past_result_6" for one with all
    // three.
    int n = 0;
    auto line = [&](const std::string& text) { layout::label(*lines, "past_result_" + std::to_string(n++), text); };
    past_result->set_title(ne::project_text(p, "ne_result_title"));
    line(ne::project_text(p, "ne_past_result", ne::project_text(p, result_key(g->result))));
    line(ne::project_text(p, "ne_past_when", when_text(g->played)));
    line(ne::project_text(p, "ne_past_difficulty", difficulty_name(g->difficulty)));
    if (!g->day.empty()) line(ne::project_text(p, "ne_past_day", g->day));
    if (!g->seed.empty()) line(ne::project_text(p, "ne_past_seed", g->seed));
    if (g->par_place > 0)
        line(ne::project_text(p, ne::Wording::of("ne_par_place", {{"place", ne::fmt_plain(g->par_place)},
                                                                  {"count", ne::fmt_plain(g->par_count)}})));
    line(ne::project_text(p, "ne_result_months", ne::fmt_plain(g->months)));
    line(ne::project_text(p, "ne_result_age", ne::fmt_plain(g->age)));
    line(ne::project_text(p, "ne_result_cash", ne::fmt_group0(g->cash)));
    line(ne::project_text(p, "ne_result_worth", ne::fmt_group0(g->net_worth)));
    if (!g->best_asset.empty()) {
        // The assets' names are the game screen's catalogue entries.
        Text_manager t;
        t.LoadText(*app().services().prefs);
        // A key without a row in the asset table is shown as it was stored.
        const AssetRow* a = asset_row(asset_of_key(g->best_asset));
        // Only a gain above zero gets a plus sign here; zero gets none.
        std::string gain = (g->best_gain > 0 ? "+" : "") + ne::fmt_group0(g->best_gain);
        line(ne::project_text(p, "ne_result_best", (a ? t.*members_of(*a).name : g->best_asset) + " (" + gain + ")"));
    }
    past_result->Show();
    // The list panel is not hidden when a row is pressed, so the result has to be brought in front
    // of it.
    past_result->raise();
}
