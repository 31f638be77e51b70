#include "headless/strategies.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <random>

#include "headless/lab_game.h"

namespace lab {

namespace {

constexpr int kFood = 0, kCare = 1, kHousing = 2, kLeisure = 3;
constexpr int kTopLevel = 4;

// The cheapest pair of levels of two categories whose gains reach `need`;
// the pair with the largest gain when none does.
std::pair<int, int> cheapest_pair(const std::array<float, kTopLevel + 1>& gain1, const std::array<float, kTopLevel + 1>& gain2,
                                  const std::array<float, kTopLevel + 1>& cost1, const std::array<float, kTopLevel + 1>& cost2,
                                  float need) {
    std::pair<int, int> best{0, 0};
    float best_cost = -1, best_gain = -1;
    bool reached = false;
    for (size_t a = 0; a <= kTopLevel; ++a)
        for (size_t b = 0; b <= kTopLevel; ++b) {
            float gain = gain1[a] + gain2[b];
            float cost = cost1[a] + cost2[b];
            bool ok = gain >= need;
            bool better = ok ? (!reached || cost < best_cost) : (!reached && (gain > best_gain || (gain == best_gain && cost < best_cost)));
            if (better) {
                best = {static_cast<int>(a), static_cast<int>(b)};
                best_cost = cost;
                best_gain = gain;
                reached = ok;
            }
        }
    return best;
}

// The same, for a player's categories c1 and c2. The answer depends on the
// figures alone, and month after month they are often those of the last
// month: the last answer for each first category is kept by the thread with
// the figures' bits.
std::pair<int, int> cheapest_pair(const Player& p, int c1, int c2, float need) {
    struct Asked {
        int c2;
        float need;
        std::array<float, kTopLevel + 1> gain1, gain2, cost1, cost2;
    };
    // Compared by its bytes, so it has no padding.
    static_assert(sizeof(Asked) == sizeof(int) + sizeof(float) * (1 + 4 * (kTopLevel + 1)));
    struct Kept {
        bool valid = false;
        Asked asked;
        std::pair<int, int> answer;
    };
    thread_local std::array<Kept, 4> kept;
    Asked now{c2, need, p.level_gains(c1), p.level_gains(c2), p.level_costs(c1), p.level_costs(c2)};
    Kept& k = kept[static_cast<size_t>(c1) & 3];
    if (k.valid && std::memcmp(&k.asked, &now, sizeof now) == 0) return k.answer;
    k.asked = now;
    k.answer = cheapest_pair(now.gain1, now.gain2, now.cost1, now.cost2, need);
    k.valid = true;
    return k.answer;
}

// What a bar needs from this month's spending: it may sink toward 50 but not
// below, and climbs back a little when it fell lower.
float bar_need(float bar, float drop) {
    if (bar < 30) return drop + 5;
    return std::clamp(drop - (bar - 50), 0.0f, drop);
}

// Spending that keeps the character healthy and happy at the least cost.
void live(Player& p) {
    auto [food, care] = cheapest_pair(p, kFood, kCare, bar_need(p.health(), p.health_drop()));
    auto [house, fun] = cheapest_pair(p, kHousing, kLeisure, bar_need(p.happiness(), p.happiness_drop()));
    const int want[] = {food, care, house, fun};
    for (int c = 0; c < 4; ++c)
        if (p.level(c) != want[c]) p.set_level(c, want[c]);
}

// A job pays every month; one search a month, and none while owning a business.
void work(Player& p) {
    if (!p.has_job() && !p.business_open() && !p.job_tried()) p.look_for_job();
}

// Cash kept back for three months of living.
int64_t reserve(const Player& p) { return 3 * static_cast<int64_t>(p.monthly_spending()) + 2000; }

int64_t spendable(const Player& p) { return std::max<int64_t>(0, p.cash() - reserve(p)); }

// Buys as much of an asset as `budget` pays; the slider stops at what the cash allows.
void buy_for(Player& p, int asset, int64_t budget) {
    int32_t price = p.price(asset);
    if (price <= 0 || budget < price || p.cash() <= 0) return;
    int64_t q = std::min<int64_t>(budget / price, 2000000000);
    p.buy(asset, static_cast<int32_t>(q));
}

class Idle : public Strategy {
public:
    void month(Player&) override {}
};

// Works, lives modestly and lends every spare unit to the bank.
class Saver : public Strategy {
public:
    void month(Player& p) override {
        live(p);
        work(p);
        // A top-up would restart the six months: lend again once the deposit is back.
        int64_t spare = spendable(p);
        if (p.lend_count() == 0 && p.cash() >= 1 && spare >= 1000) p.lend(spare);
    }
};

// Holds an asset while the news announce its rise, sells when they no longer do.
class Trader : public Strategy {
public:
    void month(Player& p) override {
        live(p);
        work(p);
        for (int a = 1; a <= kAssets; ++a)
            if (p.holding(a) > 0 && p.news(a) <= 0) p.sell_all(a);
        // Kept in place: this runs every month of every game.
        std::array<int, kAssets> rises{};
        size_t n = 0;
        for (int a = 1; a <= kAssets; ++a)
            if (p.news(a) > 0) rises[n++] = a;
        if (n == 0) return;
        int64_t share = spendable(p) / static_cast<int64_t>(n);
        for (size_t i = 0; i < n; ++i) buy_for(p, rises[i], share);
    }
};

// All in btc when the forecast (or the news) says it rises, out when it falls.
class Gambler : public Strategy {
public:
    void month(Player& p) override {
        live(p);
        work(p);
        int outlook = p.news(kBtc);
        if (!p.forecast_tried()) outlook += p.forecast();
        if (outlook > 0) buy_for(p, kBtc, spendable(p));
        else if (outlook < 0 && p.holding(kBtc) > 0) p.sell_all(kBtc);
    }
};

// Opens the largest business it can pay for, with the bank's loan when the
// rating allows, upgrades it, repays the loan and moves up a size when the
// business is at its best.
class Tycoon : public Strategy {
public:
    void month(Player& p) override {
        live(p);
        if (!p.business_open()) start_business(p);
        else run_business(p);
    }

private:
    static constexpr int kTopQuality = 10;

    // Expected monthly result as a fraction of the investment.
    static double expected(double stability, double rev, double loss, int economy) {
        double win = std::clamp(0.5 + 0.03 * stability + 0.1 * economy, 0.0, 1.0);
        return win * rev / 2 - (1 - win) * loss / 2;
    }
    // What the business needs beside its price: upgrades and bad months.
    static int64_t needed(int size) { return static_cast<int64_t>(Player::size_invest(size)) * 13 / 10; }

    int best_type(Player& p) {
        int best = 0;
        double best_e = -1e9;
        for (int t = 0; t < 5; ++t) {
            p.choose_business_type(t);
            double e = expected(p.quality_level(Quality::Stability), p.max_revenue(), p.max_loss(), p.economy());
            if (e > best_e) {
                best_e = e;
                best = t;
            }
        }
        return best;
    }

    void start_business(Player& p) {
        int64_t own = p.cash() - reserve(p);
        int64_t credit = p.loaned() == 0 ? p.max_loan() : 0;
        int size = -1;
        for (int s = 4; s >= 0 && size < 0; --s)
            if (own + credit > needed(s)) size = s;
        if (size < 0) {
            work(p);
            return;
        }
        if (own <= needed(size)) p.take_loan(static_cast<int32_t>(std::min<int64_t>(credit, needed(size) - own + 1)));
        // A job and a business do not go together.
        if (p.has_job()) p.quit_job();
        if (p.cash() > Player::size_invest(size)) p.open_business(best_type(p), size);
    }

    int64_t risk(const Player& p) const { return 2 * static_cast<int64_t>(p.max_loss() * static_cast<float>(p.business_base())); }

    void run_business(Player& p) {
        for (int i = 0; i < 30; ++i) {
            const Quality all[] = {Quality::Stability, Quality::MaxRevenue, Quality::MaxLoss};
            double base = expected(p.quality_level(Quality::Stability), p.max_revenue(), p.max_loss(), p.economy());
            Quality pick = Quality::Stability;
            double best = 0;
            for (Quality q : all) {
                if (p.quality_level(q) >= kTopQuality) continue;
                double s = p.quality_level(Quality::Stability), rev = p.max_revenue(), loss = p.max_loss();
                if (q == Quality::Stability) s += 1;
                if (q == Quality::MaxRevenue) rev += 0.035;
                if (q == Quality::MaxLoss) loss -= 0.03;
                double gain = (expected(s, rev, loss, p.economy()) - base) / std::max(1, p.upgrade_price(q));
                if (gain > best) {
                    best = gain;
                    pick = q;
                }
            }
            if (best <= 0 || p.cash() - reserve(p) - risk(p) < p.upgrade_price(pick)) break;
            p.upgrade(pick);
        }
        int64_t free = p.cash() - reserve(p) - risk(p);
        if (p.loaned() >= 1 && free >= 1) p.repay(static_cast<int32_t>(std::min<int64_t>(free, p.loaned())));
        bool at_best = p.quality_level(Quality::Stability) >= kTopQuality &&
                       p.quality_level(Quality::MaxRevenue) >= kTopQuality &&
                       p.quality_level(Quality::MaxLoss) >= kTopQuality;
        int size = 0;
        while (size < 4 && Player::size_invest(size) <= p.business_base()) ++size;
        if (at_best && p.loaned() == 0 && Player::size_invest(size) > p.business_base() && p.business_sale_price() > 0 &&
            p.cash() + p.business_sale_price() - reserve(p) > needed(size))
            p.sell_business();
    }
};

// A legal move or none at random, a few times a month.
class Random : public Strategy {
public:
    explicit Random(uint64_t seed) : rng_(seed) {}
    void month(Player& p) override {
        int moves = static_cast<int>(below(4));
        for (int i = 0; i < moves; ++i) move(p);
    }

private:
    uint64_t below(uint64_t n) { return n == 0 ? 0 : rng_() % n; }
    // 1..n, for n >= 1.
    int64_t upto(int64_t n) { return n <= 1 ? 1 : 1 + static_cast<int64_t>(below(static_cast<uint64_t>(n))); }

    void move(Player& p) {
        switch (below(11)) {
            case 0: {
                int a = 1 + static_cast<int>(below(kAssets));
                if (p.cash() > 0 && p.cash() >= p.price(a)) p.buy(a, static_cast<int32_t>(upto(std::min<int64_t>(p.cash() / p.price(a), 2000000000))));
                break;
            }
            case 1: {
                std::vector<int> held;
                for (int a = 1; a <= kAssets; ++a)
                    if (p.holding(a) > 0) held.push_back(a);
                if (!held.empty()) {
                    int a = held[below(held.size())];
                    p.sell(a, static_cast<int32_t>(upto(p.holding(a))));
                }
                break;
            }
            case 2: {
                // Drawn one after the other: the order in which a call's
                // arguments are made is the compiler's, and the page's differs.
                const int level = static_cast<int>(below(kTopLevel + 1));
                const int kind = static_cast<int>(below(4));
                p.set_level(kind, level);
                break;
            }
            case 3:
                if (p.has_job()) p.quit_job();
                else work(p);
                break;
            case 4:
                if (p.loaned() == 0) p.take_loan(static_cast<int32_t>(upto(std::min<int64_t>(p.max_loan(), 2000000000))));
                break;
            case 5:
                if (p.loaned() >= 1 && p.cash() >= 1) p.repay(static_cast<int32_t>(upto(std::min<int64_t>(p.cash(), p.loaned()))));
                break;
            case 6:
                if (p.cash() >= 1) p.lend(upto(std::min<int64_t>(p.cash(), 2000000000)));
                break;
            case 7: {
                int size = static_cast<int>(below(5));
                if (!p.business_open() && !p.has_job() && p.cash() > Player::size_invest(size))
                    p.open_business(static_cast<int>(below(5)), size);
                break;
            }
            case 8: {
                const Quality all[] = {Quality::Stability, Quality::MaxRevenue, Quality::MaxLoss};
                Quality q = all[below(3)];
                if (p.business_open() && p.quality_level(q) < 10 && p.cash() >= p.upgrade_price(q)) p.upgrade(q);
                break;
            }
            case 9:
                if (p.business_open() && below(6) == 0) p.sell_business();
                break;
            default:
                if (!p.forecast_tried()) p.forecast();
                break;
        }
    }
    std::mt19937_64 rng_;
};

}  // namespace

const std::vector<std::string>& strategy_names() {
    static const std::vector<std::string> names = {"idle", "saver", "trader", "gambler", "tycoon", "random"};
    return names;
}

std::unique_ptr<Strategy> make_strategy(const std::string& name, uint64_t seed) {
    if (name == "idle") return std::make_unique<Idle>();
    if (name == "saver") return std::make_unique<Saver>();
    if (name == "trader") return std::make_unique<Trader>();
    if (name == "gambler") return std::make_unique<Gambler>();
    if (name == "tycoon") return std::make_unique<Tycoon>();
    // The policy's own draws, apart from the game's.
    if (name == "random") return std::make_unique<Random>(seed ^ 0x6A09E667F3BCC909ull);
    return nullptr;
}

}  // namespace lab
