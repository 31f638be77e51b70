/*
 * Plays the policies one after another on the same market and turns their finished games into text
 * or the game's own form. With no game in run_, step() builds the one for names_[next_]; otherwise
 * it plays on, and at a game's end it stores the result and moves next_ on. The entries are
 * complete only once over() is true.
 */
#include "tools/lab/par.h"

#include "core/end_result.h"
#include "tools/lab/strategies.h"

namespace lab {

namespace {
// The policies' own choices are fixed too, so a day has one par everywhere.
constexpr uint64_t kPolicySeed = 1;
}  // namespace

ParRun::ParRun(const ne::GameOrigin& origin) : origin_(origin), names_(strategy_names()) {}
ParRun::~ParRun() = default;

bool ParRun::step(int months) {
    while (months > 0 && !over()) {
        if (!run_) {
            GamePlan plan;
            plan.seed = kPolicySeed;
            plan.origin = origin_;
            run_ = std::make_unique<GameRun>(plan, names_[next_]);
            // Building a game is a slice's work of its own in a page.
            return true;
        }
        int before = run_->result().months;
        bool playing = run_->step(months);
        // Takes off at least one, so a step that adds no month cannot keep the loop going forever.
        // With 12 asked and the game over after 5 more, 7 are left, but the next pass only builds
        // the next game and returns.
        months -= std::max(1, run_->result().months - before);
        if (!playing) {
            done_.push_back({names_[next_], run_->result()});
            run_.reset();
            ++next_;
        }
    }
    return !over();
}

std::vector<ParEntry> day_par(const ne::GameOrigin& origin) {
    ParRun run(origin);
    // The slice size affects only the number of calls; the loop runs until every policy is done.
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

std::string standing_text(const std::vector<ParEntry>& par, int64_t net_worth, const ne::Prefs* prefs) {
    return ::standing_text(day_par_of(ne::GameOrigin{}, par), net_worth, prefs);
}

ne::DayPar day_par_of(const ne::GameOrigin& origin, const std::vector<ParEntry>& par) {
    ne::DayPar d;
    d.origin = origin;
    for (const ParEntry& e : par) d.bots.emplace_back(e.strategy, e.result.net_worth);
    return d;
}

}  // namespace lab
