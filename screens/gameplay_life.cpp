// The "Your life" panel and the picture of the game at its end, and the
// record of a finished game among the past games.
#include "core/end_result.h"
#include "lang/project_texts.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/presentation.h"
#include "platform/safe_math.h"
#include "screens/gameplay.h"
#include "save/life_record.h"
#include "screens/widgets.h"

std::function<int64_t()> Life_record::clock = [] { return ne::unix_time(); };

namespace {

// Line order and legend; the marks' kinds in the order of their bits.
const char* const kLines[][2] = {
    {"worth", "ne_life_worth"}, {"cash", "ne_life_cash"}, {"debt", "ne_life_debt"}, {"deposit", "ne_life_deposit"}};
// A name's position is its bit number and the kind Redraw gives the mark, so a new name needs its
// bit and a higher loop limit there.
const char* const kMarkNames[] = {"ne_life_bankruptcy", "ne_life_loan_taken", "ne_life_loan_repaid",
                                  "ne_life_bus_opened", "ne_life_bus_sold"};

// Months counted from the start of 2018, plus mon: year 2020 with mon 3 gives 2 * 12 + 3 = 27. The
// sum is made in 64 bits so an extreme year cannot overflow before it is narrowed.
int32_t month_index(const Date& d) { return ne::sat_i32((static_cast<int64_t>(d.year) - 2018) * 12 + d.mon); }

ui::Chart* life_chart(GameplayScreen& s, ui::Widget& parent, const std::string& name) {
    auto* c = parent.add<ui::Chart>(name);
    c->set_height(220);
    c->set_years_from(2018);
    for (const auto& l : kLines) c->set_label(l[0], s.project(l[1]));
    std::vector<std::string> mark_names;
    for (const char* k : kMarkNames) mark_names.push_back(s.project(k));
    c->set_mark_names(std::move(mark_names));
    return c;
}

}  // namespace

// Takes the month's figures from the live game without touching the history. Marks are not set
// here; MonthSaved passes them to record separately.
LifeMonth Life_record::now(GameplayScreen& s) const {
    EndResult r = end_result(s.logic, s.date, s.bank, s.bus, s.pers);
    LifeMonth m;
    m.month = month_index(s.date);
    m.cash = s.logic.gold;
    m.net_worth = r.net_worth;
    m.debt = s.bank.loaned;
    m.deposit = s.bank.lended;
    m.business = s.bus.business_open;
    return m;
}

void Life_record::tell(GameplayScreen& s, const std::string& text) {
    ne::warn(text);
    (void)s;
    if (notice_txt != nullptr) notice_txt->set_text(text);
    if (notice != nullptr) notice->Show();
}

void Life_record::Loaded(GameplayScreen& s) {
    loaded_ = now(s);
    started_ = false;
}

void Life_record::Start(GameplayScreen& s, bool continued) {
    ne::Services& sv = s.app().services();
    if (started_) return;
    started_ = true;
    // A file under the save's name that is no saved game: whatever is played
    // from it would stand in the records for a game never played, over the
    // picture of the game that was.
    if (!sv.keep_records || (continued && sv.save_not_a_game)) return;
    // The month the game was saved in, also when a month was played before
    // the screen's first frame (a console's "frame" then "enter").
    const LifeMonth here = continued && loaded_ ? *loaded_ : now(s);
    begun_at_continue_ = false;
    if (continued) {
        SideRead r = side_read(sv, kLifeHistoryFile);
        ne::Wording why = r.why;
        std::optional<LifeHistory> h;
        if (r.text) h = life_history_from_json(*r.text, why);
        if (h) {
            // Its own picture has this month with this cash; another game's
            // picture (a new game never saved, an imported save) has not.
            while (!h->months.empty() && h->months.back().month > here.month) h->months.pop_back();
            const LifeMonth* last = h->last();
            if (last != nullptr && last->month == here.month && last->cash == here.cash) history = std::move(*h);
        } else if (r.failed() || r.text) {
            const ne::Prefs* prefs = sv.prefs.get();
            ne::Wording kept_why;
            std::string kept;
            std::string text = ne::project_text(prefs, "ne_life_unreadable", ne::project_text(prefs, why)) + " ";
            if (side_keep_bad(sv, kLifeHistoryFile, kept, kept_why))
                text += ne::project_text(prefs, ne::Wording::of("ne_side_kept", {{"file", kept}}));
            else
                text += ne::project_text(prefs, kept_why);
            tell(s, text);
        }
    }
    bankruptcies_seen_ = s.logic.bankruptcies;
    if (history.id.empty()) {
        history = LifeHistory{};
        // A new game was given its id as it started (the record of its day names it).
        history.id = !continued && !sv.game_id.empty() ? sv.game_id : new_game_id();
        begun_at_continue_ = continued;
        history.record(here);
    }
    // A daily or seeded game is recorded with its day or seed, taken only from
    // the origin that belongs to it: a day written into the picture alone is not.
    history.day = sv.origin.is_daily() ? sv.origin.day : std::string();
    history.seed = sv.origin.is_seeded() ? sv.origin.seed : std::string();
    sv.game_id = history.id;
    Redraw();
    RedrawBots(s);
}

void Life_record::MonthSaved(GameplayScreen& s) {
    if (!started_) Start(s, Start_scene_contoler::mon == 1);
    if (!s.app().services().keep_records || history.id.empty()) return;
    history.record(now(s), s.logic.bankruptcies != bankruptcies_seen_ ? uint32_t{kMarkBankruptcy} : 0u);
    bankruptcies_seen_ = s.logic.bankruptcies;
    store(s);
    // A game played on after its end: its record learns where it now is.
    if (!history.ended.empty()) played_on(s);
    Redraw();
    RedrawBots(s);
    Update(s);  // an illness or depression of this month is recorded with its month
}

void Life_record::store(GameplayScreen& s) {
    ne::Services& sv = s.app().services();
    ne::Wording why;
    // A failed write loses nothing in memory, and the next store writes the whole history again.
    if (!side_write(sv, kLifeHistoryFile, life_history_json(history), why))
        tell(s, ne::project_text(sv.prefs.get(), "ne_life_write_failed", ne::project_text(sv.prefs.get(), why)));
}

void Life_record::Update(GameplayScreen& s) {
    if (!history.ended.empty() && !placed_) place_among_bots(s);
    const ne::Services& sv = s.app().services();
    if ((!bots_drawn_ && sv.day_par.of(sv.origin)) || (!race_drawn_ && sv.race.ready() && sv.race.of(sv.game_id)))
        RedrawBots(s);
    if (ending_.empty() || history.id.empty()) return;  // the picture begins in the first frame
    std::string result = std::move(ending_);
    ending_.clear();
    Ended(s, result);
}

void Life_record::Ended(GameplayScreen& s, const std::string& result) {
    ne::Services& sv = s.app().services();
    if (!sv.keep_records || history.id.empty() || !history.ended.empty()) return;
    std::string problem;
    PastGames past = read_past_games(sv, problem, PastUse::rewrite);
    if (!problem.empty()) tell(s, problem);
    const PastGame* before = begun_at_continue_ && !past.has(history.id) ? recorded_before(s, past) : nullptr;
    if (before != nullptr) sv.game_id = history.id = before->id;  // this game's own mark again
    if (past.has(history.id)) {
        history.ended = result;
        store(s);
        played_on(s);
        return;
    }
    EndResult r = end_result(s.logic, s.date, s.bank, s.bus, s.pers);
    PastGame g;
    g.id = history.id;
    g.played = clock();
    g.difficulty = difficulty_of(s.logic.limit_age);
    g.day = sv.origin.is_daily() ? sv.origin.day : std::string();
    g.seed = sv.origin.is_seeded() ? sv.origin.seed : std::string();
    g.result = result;
    g.months = r.months_played;
    g.age = r.age;
    g.cash = r.cash;
    g.net_worth = r.net_worth;
    g.best_asset = r.assets_held >= 1 ? asset_key(r.best_asset) : "";
    g.best_gain = r.assets_held >= 1 ? r.best_earned : 0;
    if (sv.day_par.of(sv.origin)) {
        g.par_place = par_place(sv.day_par, r.net_worth);
        g.par_count = static_cast<int32_t>(sv.day_par.bots.size()) + 1;
        placed_ = true;
    }
    past.add(std::move(g));
    ne::Wording why;
    if (!side_write(sv, kPastGamesFile, past_games_json(past), why)) {
        // Not marked as recorded: the next time this end is shown tries again.
        tell(s, ne::project_text(sv.prefs.get(), "ne_past_write_failed", ne::project_text(sv.prefs.get(), why)));
        return;
    }
    history.ended = result;
    store(s);
}

// The day's bots played after the game was recorded: its place joins its record.
void Life_record::place_among_bots(GameplayScreen& s) {
    ne::Services& sv = s.app().services();
    if (!sv.keep_records || !sv.day_par.of(sv.origin)) return;
    placed_ = true;  // tried once; a list that cannot be read or written keeps its game unplaced
    SideRead r = side_read(sv, kPastGamesFile);
    ne::Wording why;
    std::optional<PastGames> past;
    if (r.text) past = past_games_from_json(*r.text, why);
    if (!past) return;
    for (PastGame& g : past->games) {
        if (g.id != history.id || g.par_place > 0) continue;
        g.par_place = par_place(sv.day_par, g.net_worth);
        g.par_count = static_cast<int32_t>(sv.day_par.bots.size()) + 1;
        if (!side_write(sv, kPastGamesFile, past_games_json(*past), why))
            ne::warn("the place among the day's bots could not be recorded: " + ne::english(why));
        return;
    }
}

const PastGame* Life_record::recorded_before(GameplayScreen& s, const PastGames& past) const {
    // The game as it was saved: a game recorded at its end was saved with the
    // same month, cash and worth, or with those of the month it was last
    // continued to (which its record keeps).
    if (!loaded_) return nullptr;
    const std::string difficulty = difficulty_of(s.logic.limit_age);
    const LifeMonth& m = *loaded_;
    for (const PastGame& g : past.games) {
        if (g.difficulty != difficulty) continue;
        if ((g.months == m.month && g.cash == m.cash && g.net_worth == m.net_worth) ||
            (g.later.months == m.month && g.later.cash == m.cash && g.later.net_worth == m.net_worth))
            return &g;
    }
    return nullptr;
}

void Life_record::played_on(GameplayScreen& s) {
    ne::Services& sv = s.app().services();
    std::string problem;
    PastGames past = read_past_games(sv, problem);
    if (!problem.empty()) return;  // nothing to mark; the list stays as it is
    for (PastGame& g : past.games) {
        if (g.id != history.id) continue;
        const LifeMonth* m = history.last();
        if (m == nullptr || (g.later.months == m->month && g.later.cash == m->cash && g.later.net_worth == m->net_worth))
            return;
        g.later = {m->month, m->cash, m->net_worth};
        ne::Wording why;
        if (!side_write(sv, kPastGamesFile, past_games_json(past), why))
            tell(s, ne::project_text(sv.prefs.get(), "ne_past_write_failed", ne::project_text(sv.prefs.get(), why)));
        return;
    }
}

void Life_record::Redraw() {
    for (ui::Chart* c : charts) {
        c->StartBatch();
        for (const auto& l : kLines) c->ClearCategory(l[0]);
        std::vector<ui::ChartMark> marks;
        for (const LifeMonth& m : history.months) {
            const double x = m.month;
            c->AddPointToCategory("worth", x, static_cast<double>(m.net_worth), -1);
            c->AddPointToCategory("cash", x, static_cast<double>(m.cash), -1);
            c->AddPointToCategory("debt", x, static_cast<double>(m.debt), -1);
            c->AddPointToCategory("deposit", x, static_cast<double>(m.deposit), -1);
            // Bits become kinds: marks of 5 is binary 101, which gives kinds 0 and 2, a bankruptcy
            // and a repaid loan.
            for (int k = 0; k < 5; ++k)
                if (m.marks & (1u << k)) marks.push_back({x, k});
        }
        c->set_marks(std::move(marks));
        c->EndBatch();
    }
}

void Life_record::RedrawBots(GameplayScreen& s) {
    if (bots_chart == nullptr) return;
    const ne::Services& sv = s.app().services();
    const ne::DayPar& par = sv.day_par;
    bots_drawn_ = par.of(sv.origin) && par.worths.size() == par.bots.size() && !history.months.empty();
    // The sharer's line comes after the bots', so each line keeps its colour.
    race_drawn_ = bots_drawn_ && sv.race.of(sv.game_id) && sv.race.ready();
    bots_chart->set_shown(bots_drawn_);
    if (bots_head != nullptr) {
        bots_head->set_shown(bots_drawn_);
        bots_head->set_text(s.project(race_drawn_ ? "ne_life_race_title" : "ne_life_bots_title"));
    }
    if (!bots_drawn_) return;
    ui::Chart& c = *bots_chart;
    c.StartBatch();
    c.ClearCategory("you");
    for (const LifeMonth& m : history.months)
        c.AddPointToCategory("you", m.month, static_cast<double>(m.net_worth), -1);
    // Each bot as far as the player has come: where it stood in the same month.
    const int32_t now = history.months.back().month;
    for (size_t i = 0; i < par.bots.size(); ++i) {
        const std::string cat = "bot_" + par.bots[i].first;
        c.set_label(cat, s.project(("ne_bot_" + par.bots[i].first).c_str()));
        c.set_faint(cat);
        c.ClearCategory(cat);
        const std::vector<int64_t>& w = par.worths[i];
        for (size_t m = 0; m < w.size() && static_cast<int64_t>(m) <= now; ++m)
            c.AddPointToCategory(cat, static_cast<double>(m), static_cast<double>(w[m]), -1);
    }
    // The shared game raced, as far as the player has come too.
    if (race_drawn_) {
        c.set_label("sharer", s.project("ne_life_sharer"));
        c.set_faint("sharer");
        c.ClearCategory("sharer");
        const std::vector<int64_t>& w = sv.race.worths;
        for (size_t m = 0; m < w.size() && static_cast<int64_t>(m) <= now; ++m)
            c.AddPointToCategory("sharer", static_cast<double>(m), static_cast<double>(w[m]), -1);
    } else if (c.has_category("sharer")) {
        c.ClearCategory("sharer");
    }
    c.EndBatch();
}

void build_life_panels(GameplayScreen& s) {
    Life_record& life = s.life;
    // The notice of what could not be read or kept; the game goes on.
    layout::Message n = layout::message(*s.messages, "life_notice", "life_notice_txt");
    n.panel->set_title(s.project("ne_life_notice_title"));
    life.notice = n.panel;
    life.notice_txt = n.text;

    ui::Panel* win = layout::window(*s.windows, "life_panel", "life_close_txt");
    win->set_title(s.project("ne_life_title"));
    if (auto* close = win->find_as<ui::Button>("life_panel_close"))
        if (close->caption()) close->caption()->set_text(s.text.close_btn_txt);
    life.charts.push_back(life_chart(s, *win, "life_chart"));
    // Why the line fell when a business opened: it counts at its sale price.
    auto* zero = layout::label(*win, "life_business_zero", s.project("ne_life_business_zero"));
    s.guides.push_back([&s, zero] { zero->set_shown(s.bus.business_open && s.bus.sell_price <= 0); });
    layout::help(*win, "life_help")->set_text(s.project("ne_life_help"));
    // Like every help panel: the window's title and the usual close caption.
    if (ui::Widget* hp = win->find("life_help_panel")) {
        if (auto* close = hp->find_as<ui::Button>("life_help_panel_close"))
            if (close->caption()) close->caption()->set_text(s.text.close_btn_txt);
        hp->on_shown.push_back([hp, win] { hp->set_title(ui::panel_title(*win)); });
    }
    // The day's bots beside the player, as ghosts of their games.
    auto* bots_head = layout::label(*win, "life_bots_title", s.project("ne_life_bots_title"));
    bots_head->set_role(ui::Role::Heading);
    bots_head->Hide();
    auto* bots = win->add<ui::Chart>("life_bots_chart");
    bots->set_height(220);
    bots->set_years_from(2018);
    bots->set_label("you", s.project("ne_life_you"));
    bots->Hide();
    life.bots_chart = bots;
    life.bots_head = bots_head;
    auto* open = layout::opener(*s.main_menu, "life_btn", "life_btn_txt", win);
    if (open->caption()) open->caption()->set_text(s.project("ne_life_title"));

    // The ends of a game show its picture under their result, and record it.
    struct End {
        ui::Widget* panel;
        const char* result;
    };
    const End ends[] = {{s.logic.win, "win"},
                        {s.logic.loose, "age"},
                        {s.pers.Disease_message, "illness"},
                        {s.pers.Depression_message, "depression"}};
    for (const End& e : ends) {
        if (e.panel == nullptr) continue;
        ui::Widget* block = e.panel->find(e.panel->name() + "_result");
        life.charts.push_back(life_chart(s, block ? *block : *e.panel, e.panel->name() + "_life_chart"));
        e.panel->on_shown.push_back([&life, result = std::string(e.result)] { life.Ending(result); });
    }
    s.save.on_saved = [&s] { s.life.MonthSaved(s); };
    s.load.on_loaded = [&s] { s.life.Loaded(s); };

    if constexpr (!NESTEGG_CONSOLE_NAMES) return;
    auto& reg = s.registry();
    reg.value("Life_record", "id", [&life] { return life.history.id; });
    reg.value("Life_record", "months", [&life] { return std::to_string(life.history.months.size()); });
    reg.value("Life_record", "history", [&life] { return life_history_json(life.history); });
    NE_WIDGET(reg, "Life_record", life, notice);
    NE_WIDGET(reg, "Life_record", life, notice_txt);
    reg.panel_of("Life_record", [win]() -> ui::Widget* { return win; });
}
