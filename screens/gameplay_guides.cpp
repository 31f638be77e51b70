// What the layout adds once every panel is built: the result shown at the end
// of a game, the help panels' titles and close controls, and the top bar's
// fixed arrangement.
#include <algorithm>
#include <array>
#include <vector>

#include "core/asset_members.h"
#include "core/end_result.h"
#include "platform/numfmt.h"
#include "platform/text_memo.h"
#include "platform/presentation.h"
#include "screens/gameplay.h"
#include "screens/widgets.h"

const std::string& asset_name(GameplayScreen& s, int32_t asset) {
    static const std::string none;
    const AssetRow* a = asset_row(asset);
    return a ? s.text.*members_of(*a).name : none;
}

namespace {

// A signed amount with its sign, so a gain and a loss read apart.
std::string signed_amount(int64_t v) { return (v > 0 ? "+" : "") + ne::fmt_group0(v); }

// An end panel and the lines of its result, each written again only when
// what it says changed (the lines of the best and the worst asset quote
// their names).
struct EndResultLines {
    ui::Widget* panel;
    std::array<ui::Label*, 7> lines;
    std::array<ui::LabelText, 6> memo{};
    // The day's bots and the player, best first, with the player's place.
    ui::Widget* par = nullptr;
    ui::Label* par_place = nullptr;
    std::array<ui::Label*, 7> par_rows{};
    ui::LabelText par_memo{};
};

// The day's bots' table of an end panel, hidden until they have played.
void add_par_table(GameplayScreen& s, ui::Widget& block, EndResultLines& b) {
    const std::string& name = b.panel->name();
    b.par = block.add<ui::Widget>(ui::Kind::Node, name + "_par");
    b.par->Hide();
    auto* head = layout::label(*b.par, name + "_par_title", s.project("ne_par_title"));
    head->set_role(ui::Role::Heading);
    b.par_place = layout::label(*b.par, name + "_par_place");
    for (size_t i = 0; i < b.par_rows.size(); ++i) b.par_rows[i] = layout::label(*b.par, name + "_par_" + std::to_string(i));
}

void refresh_par_table(GameplayScreen& s, EndResultLines& b, const ne::DayPar& par, int64_t worth) {
    struct Row {
        const std::string* bot;  // null: the player
        int64_t worth;
    };
    std::vector<Row> rows;
    for (const auto& bot : par.bots) rows.push_back({&bot.first, bot.second});
    // The player above the bots it passed, level ones first among equals.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& x, const Row& y) { return x.worth > y.worth; });
    size_t at = 0;
    while (at < rows.size() && rows[at].worth > worth) ++at;
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(at), Row{nullptr, worth});
    const int32_t place = par_place(par, worth);
    b.par_place->set_text(s.project("ne_par_place", {{"place", ne::fmt_plain(place)},
                                                     {"count", ne::fmt_plain(static_cast<int64_t>(rows.size()))}}));
    int32_t shown_place = 0;
    int64_t last = 0;
    for (size_t i = 0; i < b.par_rows.size(); ++i) {
        ui::Label* l = b.par_rows[i];
        l->set_shown(i < rows.size());
        if (i >= rows.size()) continue;
        const Row& r = rows[i];
        // Level rows share a place.
        if (i == 0 || r.worth != last) shown_place = static_cast<int32_t>(i) + 1;
        last = r.worth;
        std::vector<ne::Wording::Mark> marks = {{"place", ne::fmt_plain(shown_place)}, {"worth", ne::fmt_group0(r.worth)}};
        if (r.bot == nullptr) {
            l->set_text(s.project("ne_par_row_you", marks));
        } else {
            marks.push_back({"name", "ne_bot_" + *r.bot, true});
            marks.push_back({"how", "ne_bot_how_" + *r.bot, true});
            l->set_text(s.project("ne_par_row", marks));
        }
    }
}

// The result block of an end panel, placed before the panel's controls.
void add_end_result(GameplayScreen& s, ui::Widget* panel, std::vector<EndResultLines>& blocks) {
    if (panel == nullptr) return;
    auto* block = panel->add<ui::Widget>(ui::Kind::Node, panel->name() + "_result");
    auto* head = layout::label(*block, panel->name() + "_result_title", s.project("ne_result_title"));
    head->set_role(ui::Role::Heading);
    std::array<ui::Label*, 7> lines{};
    for (size_t i = 0; i < lines.size(); ++i) lines[i] = layout::label(*block, panel->name() + "_result_" + std::to_string(i));
    lines[6]->Hide();  // the bots' line, once they have played
    // The panel's controls come after the result.
    std::vector<ui::Widget*> controls;
    for (auto& c : panel->children())
        if (c->kind() == ui::Kind::Button) controls.push_back(c.get());
    EndResultLines b{panel, lines};
    add_par_table(s, *block, b);
    // Share sits with the result, before the panel's own controls.
    add_share_control(s, panel);
    for (ui::Widget* c : controls) panel->move_child_to_end(c);
    blocks.push_back(b);
}

// The result block of an open end panel, from the game as it stands.
void refresh_end_result(GameplayScreen& s, EndResultLines& b) {
    const auto& lines = b.lines;
    auto& memo = b.memo;
    EndResult r = end_result(s.logic, s.date, s.bank, s.bus, s.pers);
    const int64_t lang = s.language();
    memo[0].set(lines[0], {lang, r.age}, {}, [&] { return s.project("ne_result_age", ne::fmt_plain(r.age)); });
    memo[1].set(lines[1], {lang, r.months_played}, {},
                [&] { return s.project("ne_result_months", ne::fmt_plain(r.months_played)); });
    memo[2].set(lines[2], {lang, r.cash}, {}, [&] { return s.project("ne_result_cash", ne::fmt_group0(r.cash)); });
    memo[3].set(lines[3], {lang, r.net_worth}, {},
                [&] { return s.project("ne_result_worth", ne::fmt_group0(r.net_worth)); });
    // With nothing held there is no best or worst; with one asset it is both.
    lines[4]->set_shown(r.assets_held >= 1);
    if (r.assets_held >= 1) {
        const std::string& best = asset_name(s, r.best_asset);
        memo[4].set(lines[4], {lang, r.best_asset, r.best_earned}, {best}, [&] {
            return s.project("ne_result_best", best + " (" + signed_amount(r.best_earned) + ")");
        });
    }
    lines[5]->set_shown(r.assets_held >= 2);
    // When every asset gained, the last one is the smallest gain, not a loss.
    if (r.assets_held >= 2) {
        const std::string& worst = asset_name(s, r.worst_asset);
        memo[5].set(lines[5], {lang, r.worst_asset, r.worst_earned}, {worst}, [&] {
            return s.project(r.worst_earned >= 0 ? "ne_result_least" : "ne_result_worst",
                             worst + " (" + signed_amount(r.worst_earned) + ")");
        });
    }
    // A daily or seeded game's place among the day's bots, once they have played.
    const ne::Services& sv = s.app().services();
    bool par = sv.day_par.of(sv.origin);
    lines[6]->set_shown(par);
    b.par->set_shown(par);
    if (par) {
        lines[6]->set_text(s.project("ne_par_line", standing_text(sv.day_par, r.net_worth, sv.prefs.get())));
        // Written again only when the language, the worth or the bots changed.
        const ne::DayPar& dp = sv.day_par;
        b.par_memo.set(b.par_place, {lang, r.net_worth, static_cast<int64_t>(dp.bots.size())}, {dp.origin.key()}, [&] {
            refresh_par_table(s, b, dp, r.net_worth);
            return b.par_place->text();
        });
    }
}

// Every help panel says which panel it explains and has a close control.
void finish_help(GameplayScreen& s, ui::Widget& w) {
    for (auto& c : w.children()) {
        if (c->role() == ui::Role::Help && c->kind() == ui::Kind::Panel && w.parent() != nullptr &&
            c.get() != s.logic.start_help) {
            ui::Widget* help = c.get();
            ui::Widget* owner = &w;
            if (auto* close = help->find_as<ui::Button>(help->name() + "_close"))
                if (close->caption()) close->caption()->set_text(s.text.close_btn_txt);
            help->on_shown.push_back([help, owner] { help->set_title(ui::panel_title(*owner)); });
        }
        finish_help(s, *c);
    }
}

}  // namespace

void build_guides(GameplayScreen& s) {
    // The ends of a game: win, age limit, illness, depression, and the
    // bankruptcy, which the game survives but a player looks back on too.
    std::vector<EndResultLines> blocks;
    for (ui::Widget* panel : {s.logic.win, s.logic.loose, s.pers.Disease_message, s.pers.Depression_message,
                              s.logic.bankrupcy_message})
        add_end_result(s, panel, blocks);
    // One refresh for the five, which are closed nearly always.
    s.guides.push_back([&s, blocks = std::move(blocks)]() mutable {
        for (EndResultLines& b : blocks)
            if (b.panel->visible()) refresh_end_result(s, b);
    });
    add_share_control(s, s.logic.summary);
    add_origin_header(s);

    finish_help(s, s.root());

    // The top bar keeps one arrangement whatever its texts say this month:
    // each group has a fixed width, in this order.
    ui::Widget& top = *s.top_bar;
    struct Slot {
        const char* lead;
        const char* follower;
        float width;
    };
    const Slot slots[] = {
        {"cash_caption", "gold_disp", 230}, {"date", nullptr, 250},           {"age_sum_text", "age_num_text", 120},
        {"health_top", "happiness_top", 300},
        {"total_earned", "total_earned_show", 300}, {"eindex_display", nullptr, 440}, {"Achieve_goals", nullptr, 600},
        {"origin_top", nullptr, 420},
    };
    for (const Slot& sl : slots) {
        ui::Widget* lead = top.find(sl.lead);
        if (lead == nullptr) continue;
        lead->set_same_line(false);
        lead->set_width(sl.width);
        top.move_child_to_end(lead);
        if (sl.follower != nullptr)
            if (ui::Widget* f = top.find(sl.follower)) {
                f->set_same_line(true);
                top.move_child_to_end(f);
            }
    }
    // Cash below zero is bad news, marked as the game marks it elsewhere.
    s.guides.push_back([&s] {
        if (s.logic.gold_disp) s.logic.gold_disp->set_color(s.logic.gold < 0 ? ui::Color::Red : ui::Color::Black);
    });
}
