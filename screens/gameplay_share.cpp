// "Share": a daily or seeded game's result in a line, with its link, for a
// friend to play the same market (or watch the same game).
#include <memory>

#include "core/end_result.h"
#include "lang/project_texts.h"
#include "menu/game_link_open.h"
#include "play/game_link.h"
#include "platform/numfmt.h"
#include "platform/text_memo.h"
#include "screens/gameplay.h"
#include "screens/widgets.h"

namespace {
bool up(const ui::Widget* w) { return w != nullptr && w->visible(); }
const char* difficulty_key(ne::Difficulty d) {
    return d == ne::Difficulty::easy ? "ne_diff_easy" : d == ne::Difficulty::hard ? "ne_diff_hard" : "ne_diff_normal";
}
// The difficulty as the title's buttons name it, for a line of its own.
const char* difficulty_name_key(ne::Difficulty d) {
    return d == ne::Difficulty::easy ? "ne_difficulty_easy"
           : d == ne::Difficulty::hard ? "ne_difficulty_hard"
                                       : "ne_difficulty_normal";
}
// A seed of digits is the game's number; any other is its word.
bool is_number(const std::string& key) {
    return !key.empty() && key.find_first_not_of("0123456789") == std::string::npos;
}
}  // namespace

std::string share_text(GameplayScreen& s) {
    const ne::GameOrigin& o = s.app().services().origin;
    if (!o.shared_market()) return {};
    const ne::Prefs* prefs = s.app().services().prefs.get();
    EndResult r = end_result(s.logic, s.date, s.bank, s.bus, s.pers);
    const char* result = "ne_share_playing";
    if (up(s.logic.win) || s.logic.game_won) result = "ne_share_won";
    else if (up(s.logic.loose)) result = "ne_share_age";
    else if (up(s.pers.Disease_message)) result = "ne_share_ill";
    else if (up(s.pers.Depression_message)) result = "ne_share_sad";
    const char* diff = difficulty_key(o.difficulty);
    std::string game = ne::project_text(prefs, o.is_daily() ? "ne_share_day" : "ne_share_seed", o.key());
    std::string line = ne::project_text(prefs, ne::Wording::of("ne_share_text", {{"game", game},
                                                                              {"difficulty", diff, true},
                                                                              {"months", ne::project_count(prefs, "ne_months", r.months_played)},
                                                                              {"age", ne::fmt_plain(r.age)},
                                                                              {"worth", ne::fmt_group0(r.net_worth)},
                                                                              {"result", result, true}}));
    // A link too long to pass on still gives a friend the same market.
    std::string link = current_game_link(s.app());
    if (link.size() > ne::kLinkLimit) link = ne::link_text(o);
    return line + " #" + link;
}

void add_share_control(GameplayScreen& s, ui::Widget* panel) {
    if (panel == nullptr) return;
    // Which game this is, so a player can tell a friend the day or the number.
    auto* which = layout::label(*panel, panel->name() + "_game");
    which->Hide();
    auto* b = panel->add<ui::Button>(panel->name() + "_share", panel->name() + "_share_txt");
    // What Share did: sent to the share sheet or copied; or the line itself,
    // to copy by hand (the console, or nothing took it).
    auto* answer = layout::label(*panel, panel->name() + "_share_answer");
    answer->Hide();
    b->on_click.push_back([&s, answer] {
        std::string text = share_text(s);
        if (text.empty()) return;
        std::string how = s.app().services().links->share(text);
        std::string said = s.project(how.c_str());
        // Where nothing took it (or the console, which only shows), the line itself.
        if (how == "ne_share_failed" || how == "ne_share_printed") said += "\n" + text;
        answer->set_text(said);
        answer->Show();
    });
    panel->on_shown.push_back([answer] { answer->Hide(); });
    // One refresh for every row, where the first one's was, each row in this
    // order; each text is written again only when the language or the game
    // changed. Most frames ask only that: the rows are what they were last
    // made for (a reused screen's are put back as built, for none).
    const bool first = s.share_rows.empty();
    s.share_rows.push_back({which, b, answer, {}, {}});
    if (!first) return;
    struct MadeFor {
        bool made = false;
        int lang = 0;
        ne::GameOrigin origin;
    };
    auto made_for = std::make_shared<MadeFor>();
    s.on_reuse.push_back([made_for] { made_for->made = false; });
    s.guides.push_back([&s, made_for] {
        const ne::GameOrigin& o = s.app().services().origin;
        const int lang = s.language();
        MadeFor& m = *made_for;
        if (m.made && m.lang == lang && m.origin == o) return;
        m = {true, lang, o};
        const bool shared = o.shared_market();
        for (GameplayScreen::ShareRow& r : s.share_rows) {
            r.which->set_shown(shared);
            if (shared) {
                const std::string& key = o.key();
                r.text.set(r.which, {lang, o.is_daily(), static_cast<int64_t>(o.difficulty)}, {key}, [&] {
                    const char* which = o.is_daily() ? "ne_daily_of" : is_number(key) ? "ne_game_seed" : "ne_game_word";
                    return s.project(which, key) + " (" + s.project(difficulty_name_key(o.difficulty)) + ")";
                });
            }
            r.button->set_shown(shared);
            r.caption.set(r.button->caption(), {lang}, {},
                          [&](std::string& out) { out.append(s.project("ne_share")); });
        }
    });
}

void add_origin_header(GameplayScreen& s) {
    // The note of a game opened from a link and replayed to its month (the
    // opener shows it): the month it reached, in the game's own words.
    layout::Message replayed = layout::message(*s.messages, "link_replayed", "link_replayed_txt");
    replayed.panel->set_title(s.project("ne_link_replayed_title"));
    replayed.panel->on_shown.push_back([&s, text = replayed.text] {
        text->set_text(s.project("ne_link_replayed", s.date.date ? s.date.date->text() : std::string()));
    });

    // The note of a link's game raced from its first month (the opener shows it).
    layout::Message raced = layout::message(*s.messages, "link_raced", "link_raced_txt");
    raced.panel->set_title(s.project("ne_link_replayed_title"));
    raced.panel->on_shown.push_back([&s, text = raced.text] { text->set_text(s.project("ne_link_raced")); });

    // A daily or seeded game says which market it plays, beside the date.
    auto* top = layout::label(*s.top_bar, "origin_top");
    top->Hide();
    s.guides.push_back([&s, top, memo = ui::LabelText{}]() mutable {
        const ne::GameOrigin& o = s.app().services().origin;
        top->set_shown(o.shared_market());
        if (!o.shared_market()) return;
        memo.set(top, {s.language(), o.is_daily(), static_cast<int64_t>(o.difficulty)}, {o.key()}, [&] {
            return s.project(o.is_daily() ? "ne_top_day" : "ne_game_seed", o.key()) + " (" +
                   s.project(difficulty_key(o.difficulty)) + ")";
        });
    });
}

void build_link_notice(GameplayScreen& s) {
    // Where a link opened during a game, or the replay of one, says what it could not do.
    layout::Message n = layout::message(*s.messages, "link_notice", "link_notice_txt");
    n.panel->set_title(s.project("ne_link_notice_title"));
    // The opener puts in what happened; until then the usual reason.
    n.text->set_text(s.project("ne_link_damaged"));
}
