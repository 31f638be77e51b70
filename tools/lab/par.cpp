/*
 * Plays the policies one after another through a game of the same origin and turns their results
 * into text or into the par the game keeps. ParRun works in slices and gathers finished results in
 * the policies' order. The command line runs it to the end in one call; DayBots runs it beside a
 * player's game, looks for a kept par first, and hands over and stores a new one when the last
 * policy is done.
 */
#include "tools/lab/par.h"

#include "core/end_result.h"
#include "platform/app.h"
#include "menu/start_scene_contoler.h"
#include "save/day_par_store.h"
#include "save/platform_setter.h"
#include "tools/lab/strategies.h"

namespace lab {

namespace {
// The policies' own choices are fixed too, so a day has one par everywhere.
constexpr uint64_t kPolicySeed = 1;
}  // namespace

ParRun::ParRun(const ne::GameOrigin& origin, bool keep_worth)
    : origin_(origin), keep_worth_(keep_worth), names_(strategy_names()) {}
ParRun::~ParRun() = default;

// Stops after building a game even with months left: if a bot ends 5 months into step(12), the
// next game is built and the other 7 months go unused.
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
        // Takes off at least one month, so the loop ends even if a step moves the game on by none.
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
    // A loop is needed however large the slice, because step() returns after building each game.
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
    for (const ParEntry& e : par)
        for (size_t m = 0; m < e.result.worth_by_month.size(); ++m)
            out += e.strategy + " " + std::to_string(m) + " " + std::to_string(e.result.worth_by_month[m]) + "\n";
    return out;
}

std::string standing_text(const std::vector<ParEntry>& par, int64_t net_worth, const ne::Prefs* prefs) {
    return ::standing_text(day_par_of(ne::GameOrigin{}, par), net_worth, prefs);
}

ne::DayPar day_par_of(const ne::GameOrigin& origin, const std::vector<ParEntry>& par) {
    ne::DayPar d;
    d.origin = origin;
    for (const ParEntry& e : par) {
        d.bots.emplace_back(e.strategy, e.result.net_worth);
        if (!e.result.worth_by_month.empty()) d.worths.push_back(e.result.worth_by_month);
    }
    // Worths are matched to bots by position, so one bot without a history would shift the rest;
    // then all are dropped.
    if (d.worths.size() != d.bots.size()) d.worths.clear();
    return d;
}

namespace {
// The bots' own programs set the program-wide settings of a game being
// started (the build, the start switch and the difficulty's terms): the
// player's game keeps its own.
class KeptGlobals {
public:
    KeptGlobals()
        : platform_(Platform_setter::platform),
          mon_(Start_scene_contoler::mon),
          money_(Start_scene_contoler::_start_money),
          age_(Start_scene_contoler::_age_limit) {}
    // Restoring here covers every way out of DayBots::step, exceptions included.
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

bool DayBots::step(ne::App& app, int months) {
    ne::Services& sv = app.services();
    if (!sv.origin.shared_market() || sv.day_par.of(sv.origin)) {
        run_.reset();
        return false;
    }
    KeptGlobals kept_globals;
    // A changed origin means another game is being played, so the old run is replaced. The kept
    // par is looked for only here, not on every slice.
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
