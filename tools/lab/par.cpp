#include "tools/lab/par.h"

#include "lang/project_texts.h"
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
        }
        int before = run_->result().months;
        bool playing = run_->step(months);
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
    // The nearest bot below the player, the nearest above, and any level with.
    const ParEntry *below = nullptr, *above = nullptr, *level = nullptr;
    for (const ParEntry& e : par) {
        int64_t w = e.result.net_worth;
        if (w < net_worth && (below == nullptr || w > below->result.net_worth)) below = &e;
        if (w > net_worth && (above == nullptr || w < above->result.net_worth)) above = &e;
        if (w == net_worth && level == nullptr) level = &e;
    }
    auto name = [&](const ParEntry& e) { return ne::project_text(prefs, "ne_bot_" + e.strategy); };
    std::vector<std::string> parts;
    if (level) parts.push_back(ne::project_text(prefs, "ne_par_level", name(*level)));
    else if (below) parts.push_back(ne::project_text(prefs, "ne_par_ahead", name(*below)));
    if (above) parts.push_back(ne::project_text(prefs, "ne_par_behind", name(*above)));
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) out += (i ? ", " : "") + parts[i];
    return out;
}

}  // namespace lab
