/*
 * Plays games away from the player's screen, a slice at a time, to get net worths the player can
 * be measured against. DayBots::step is the entry: it first works on the bots' games through
 * ParRun, and once these need nothing more, on the sharer's game through SharerRun. Each stage
 * looks for a kept result before computing one, then writes what it finds into the player's
 * Services and keeps it. Both runs are driven by calling step() until it returns false, and
 * unfinished work stays in their members between calls. Program-wide settings are shared with the
 * player's game, so they are swapped around each slice.
 */
#include "headless/par.h"

#include "core/end_result.h"
#include "menu/game_link_open.h"
#include "menu/start_scene_contoler.h"
#include "platform/app.h"
#include "play/game_link.h"
#include "play/replay.h"
#include "save/day_par_store.h"
#include "save/platform_setter.h"
#include "save/race_store.h"
#include "screens/gameplay.h"
#include "headless/strategies.h"

namespace lab {

namespace {
// The policies' own choices are fixed too, so a day has one par everywhere.
constexpr uint64_t kPolicySeed = 1;
}  // namespace

ParRun::ParRun(const ne::GameOrigin& origin, bool keep_worth)
    : origin_(origin), keep_worth_(keep_worth), names_(strategy_names()) {}
ParRun::~ParRun() = default;

// Strategies are played in the order of names_, with next_ marking the current one. Building a
// game ends the call without using any months, so true means "call again", not that months were
// played.
bool ParRun::step(int months) {
    while (months > 0 && !over()) {
        if (!run_) {
            GamePlan plan;
            plan.seed = kPolicySeed;
            plan.origin = origin_;
            plan.keep_worth = keep_worth_;
            run_ = std::make_unique<GameRun>(plan, names_[next_]);
            // Building a game is a slice's work of its own in a page.
            return true;
        }
        int before = run_->result().months;
        bool playing = run_->step(months);
        // Charges at least one month even if the game ended without adding any, so the budget
        // always shrinks. With 12 months given and a game that ends after 5, 7 remain; the next
        // pass builds the following bot's game and returns.
        months -= std::max(1, run_->result().months - before);
        if (!playing) {
            done_.push_back({names_[next_], run_->result()});
            run_.reset();
            ++next_;
        }
    }
    return !over();
}

std::vector<ParEntry> day_par(const ne::GameOrigin& origin, bool keep_worth) {
    ParRun run(origin, keep_worth);
    // The budget is far beyond a game's length, but the loop is still needed because step()
    // returns right after building each game.
    while (run.step(1 << 20)) {
    }
    return run.entries();
}

std::string par_text(const std::vector<ParEntry>& par) {
    std::string out;
    for (const ParEntry& e : par)
        out += e.strategy + " " + end_name(e.result.end) + " " + std::to_string(e.result.months) + " " +
               std::to_string(e.result.net_worth) + "\n";
    return out;
}

std::string par_months_text(const std::vector<ParEntry>& par) {
    std::string out;
    // Writes nothing for an entry whose game was played without keep_worth, as its worth_by_month
    // is empty.
    for (const ParEntry& e : par)
        for (size_t m = 0; m < e.result.worth_by_month.size(); ++m)
            out += e.strategy + " " + std::to_string(m) + " " + std::to_string(e.result.worth_by_month[m]) + "\n";
    return out;
}

std::string standing_text(const std::vector<ParEntry>& par, int64_t net_worth, const ne::Prefs* prefs) {
    // The leading :: picks the global function of this name, which takes a DayPar instead of
    // entries.
    return ::standing_text(day_par_of(ne::GameOrigin{}, par), net_worth, prefs);
}

ne::DayPar day_par_of(const ne::GameOrigin& origin, const std::vector<ParEntry>& par) {
    ne::DayPar d;
    d.origin = origin;
    for (const ParEntry& e : par) {
        d.bots.emplace_back(e.strategy, e.result.net_worth);
        if (!e.result.worth_by_month.empty()) d.worths.push_back(e.result.worth_by_month);
    }
    // worths is matched to bots by position, so a partial set would pair histories with the wrong
    // bots. With 3 bots and 2 histories, all histories are dropped.
    if (d.worths.size() != d.bots.size()) d.worths.clear();
    return d;
}

namespace {
// The bots' own programs set the program-wide settings of a game being
// started (the build, the start switch and the difficulty's terms): the
// player's game keeps its own.
class KeptGlobals {
public:
    // Copies the settings on construction; the destructor restores them on whichever path the
    // scope is left.
    KeptGlobals()
        : platform_(Platform_setter::platform),
          mon_(Start_scene_contoler::mon),
          money_(Start_scene_contoler::_start_money),
          age_(Start_scene_contoler::_age_limit) {}
    ~KeptGlobals() {
        Platform_setter::platform = platform_;
        Start_scene_contoler::mon = mon_;
        Start_scene_contoler::_start_money = money_;
        Start_scene_contoler::_age_limit = age_;
    }
    KeptGlobals(const KeptGlobals&) = delete;
    KeptGlobals& operator=(const KeptGlobals&) = delete;

private:
    Platform_setter::Platforms platform_;
    int32_t mon_, money_, age_;
};
}  // namespace

SharerRun::SharerRun(const ne::GameOrigin& origin, std::vector<ne::Command> commands)
    : origin_(origin), commands_(std::move(commands)) {}
SharerRun::~SharerRun() {
    app_.reset();
    ui::drop_changes();
}

// Each month's net worth as the game saves it, as the sharer's picture notes it.
void SharerRun::hear_saves() {
    auto* g = dynamic_cast<GameplayScreen*>(app_->screen());
    // The screen count keeps the callback from being wrapped twice on one screen, and lets a newly
    // built screen be hooked in its turn.
    if (g == nullptr || heard_screen_ == app_->screens_built()) return;
    heard_screen_ = app_->screens_built();
    // The screen's own callback is moved into the new one and still runs first, so its work is not
    // lost.
    g->save.on_saved = [this, g, own = std::move(g->save.on_saved)] {
        if (own) own();
        // Months are counted from 2018: year 2019 with mon 3 gives 15. The range check below keeps
        // an odd date from causing a negative index or a huge resize.
        const int64_t month = (static_cast<int64_t>(g->date.year) - 2018) * 12 + g->date.mon;
        if (month < 0 || month > 100000) return;
        const int64_t worth = end_result(g->logic, g->date, g->bank, g->bus, g->pers).net_worth;
        const size_t m = static_cast<size_t>(month);
        // No month is skipped; one saved again (the start) keeps the last figure.
        if (worths_.size() < m) worths_.resize(m, worths_.empty() ? worth : worths_.back());
        // This also cuts the list when an earlier month is saved again, so the month just saved is
        // always the last entry.
        worths_.resize(m + 1);
        worths_[m] = worth;
    };
}

bool SharerRun::step(int months) {
    ui::UnheardChanges unheard;
    if (!app_) {
        // False because globals_ holds nothing of this game yet; the slice's destructor fills it
        // with what the setup leaves behind.
        GlobalsSlice slice(globals_, false);
        app_ = std::make_unique<ne::App>();
        set_up(*app_, kPolicySeed);
        prepare_game_of(*app_, origin_);
        app_->start("gameplay");
        // Hooked before the first frame so that a save made during it is heard. If none was, the
        // starting worth is computed directly below.
        hear_saves();
        app_->frame();  // its first frame: the start, month 0
        auto* g = dynamic_cast<GameplayScreen*>(app_->screen());
        if (g == nullptr) {
            over_ = true;
            return false;
        }
        if (worths_.empty()) worths_.push_back(end_result(g->logic, g->date, g->bank, g->bus, g->pers).net_worth);
        return true;
    }
    // Its own build setting, or it would save into, and continue from, a
    // save file in the bots' folder instead of its record in memory.
    GlobalsSlice slice(globals_);
    while (months > 0 && !over_) {
        if (next_ >= commands_.size()) {
            over_ = true;
            break;
        }
        // Up to the next month, or to a resume, after which another game
        // screen saves the months.
        size_t end = next_;
        while (end < commands_.size() && commands_[end].kind != ne::CommandKind::next_month &&
               commands_[end].kind != ne::CommandKind::resume)
            ++end;
        // Takes the stopping command into the part. For buy, sell, next_month, buy, the first part
        // is the first three commands and the second is the last one; a part is never empty, so
        // back() is valid.
        if (end < commands_.size()) ++end;
        const std::vector<ne::Command> part(commands_.begin() + static_cast<std::ptrdiff_t>(next_),
                                            commands_.begin() + static_cast<std::ptrdiff_t>(end));
        // Repeated for every part, since a resume in the previous one may have put up another
        // screen.
        hear_saves();
        const ne::ReplayOutcome r = ne::replay_commands(*app_, part);
        next_ += r.done;
        if (!r.complete()) over_ = true;
        if (part.back().kind == ne::CommandKind::next_month) --months;
    }
    // If the budget runs out exactly on the last command this is still true, and the next call
    // finds no commands left and ends the run.
    return !over_;
}

// Ranges from 0 to 2. A race counts only when it belongs to the current game and is ready.
int DayBots::known(const ne::Services& sv) {
    return (sv.day_par.of(sv.origin) ? 1 : 0) + (sv.race.of(sv.game_id) && sv.race.ready() ? 1 : 0);
}

bool DayBots::step(ne::App& app, int months) {
    KeptGlobals kept_globals;
    if (bots_step(app, months)) return true;
    return race_step(app, months);
}

bool DayBots::race_step(ne::App& app, int months) {
    ne::Services& sv = app.services();
    if (!sv.origin.shared_market()) return false;
    if (!sv.race.of(sv.game_id)) {
        sharer_.reset();
        // A game continued: the race it was opened for, kept beside the save.
        if (sv.game_id.empty() || looked_up_ == sv.game_id) return false;
        looked_up_ = sv.game_id;
        auto kept = read_kept_race(sv, sv.game_id);
        if (!kept) return false;
        sv.race = std::move(*kept);
    }
    if (sv.race.ready()) {
        sharer_.reset();
        return false;
    }
    if (!sharer_ || sharer_of_ != sv.race.game_id) {
        std::string why;
        auto link = ne::parse_link(sv.race.link, why);
        if (!link) {
            sv.race = {};
            return false;
        }
        sharer_ = std::make_unique<SharerRun>(link->origin, std::move(link->commands));
        sharer_of_ = sv.race.game_id;
    }
    if (sharer_->step(months)) return true;
    // The worths go in before keep_race(), so the kept copy includes them. A replay that stopped
    // early hands over the months it reached.
    sv.race.worths = sharer_->worths();
    keep_race(sv, sv.race);
    sharer_.reset();
    return false;
}

bool DayBots::bots_step(ne::App& app, int months) {
    ne::Services& sv = app.services();
    if (!sv.origin.shared_market() || sv.day_par.of(sv.origin)) {
        run_.reset();
        return false;
    }
    // A run for another market is discarded here. The kept par is read only when no run for this
    // origin exists, not at every slice.
    if (!run_ || !(origin_ == sv.origin)) {
        if (auto kept = read_kept_par(sv, sv.origin)) {
            sv.day_par = std::move(*kept);
            run_.reset();
            return false;
        }
        run_ = std::make_unique<ParRun>(sv.origin, true);
        origin_ = sv.origin;
    }
    if (run_->step(months)) return true;
    sv.day_par = day_par_of(origin_, run_->entries());
    keep_par(sv, sv.day_par);
    run_.reset();
    return false;
}

void DayBots::finish(ne::App& app) {
    while (step(app, 1 << 20)) {
    }
}

}  // namespace lab
