#pragma once
// One whole game played by a policy: the real game screen, started from the
// title screen as a player starts it, and a Player that presses its controls
// and reads what its panels show.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/asset_count.h"
#include "platform/app.h"
#include "play/game_origin.h"
#include "save/platform_setter.h"

class GameplayScreen;
class GameplayReset;

namespace lab {

// The game's difficulties (core/difficulty.h).
using ne::Difficulty;
using ne::difficulty_name;

enum class End { Playing, Won, AgeLimit, Illness, Depression };
const char* end_name(End e);

// Assets by the game's numbers 1..kAssetCount (core/assets.def).
constexpr int kAssets = kAssetCount;
constexpr int kBtc = 1;
bool is_stock(int asset);

// Business qualities, in the order of the management panel's upgrade buttons.
enum class Quality { Stability, MaxRevenue, MaxLoss };

// The hands and eyes of a player in one game. Actions press the game's own
// controls (trade-table switch, sliders, buttons, arrows, drop-downs) and
// never check anything themselves: a control that refuses shows its message,
// which is counted as a refusal. Sliders are used as a player uses them, so a
// value is clamped to the maximum the last refresh gave; a refresh is run
// before a slider is moved whenever an earlier action may have changed it.
class Player {
public:
    explicit Player(GameplayScreen& s);

    // Market and holdings, as the trade tables and the news overview show them.
    int64_t cash() const;
    int32_t price(int asset) const;
    int32_t holding(int asset) const;
    int32_t news(int asset) const;  // +1 announced rise, -1 announced fall, 0 none
    int32_t economy() const;        // the analysts' phase, -3..3
    bool forecast_tried() const;    // the try-next-month notice was shown this month
    int32_t buy_limit(int asset);   // the buy slider's maximum for the asset

    // The person panel and the rules its help tells.
    int32_t age() const;
    float health() const;
    float happiness() const;
    float health_drop() const;
    float happiness_drop() const;
    int level(int category) const;  // 0 food, 1 healthcare, 2 housing, 3 leisure
    float level_cost(int category, int level) const;
    float level_gain(int category, int level) const;
    // A category's costs and gains of the levels 0..4.
    const std::array<float, 5>& level_costs(int category) const;
    const std::array<float, 5>& level_gains(int category) const;
    int32_t monthly_spending() const;
    bool has_job() const;
    bool job_tried() const;

    // The bank window.
    int32_t loaned() const;
    int64_t lended() const;
    int32_t lend_count() const;
    int64_t max_loan() const;
    int32_t rating() const;

    // The business window.
    bool business_open() const;
    int32_t business_base() const;
    int32_t quality_level(Quality q) const;
    int32_t upgrade_price(Quality q) const;
    float max_revenue() const;  // fractions of the investment, as the panel shows them
    float max_loss() const;
    int64_t business_sale_price() const;
    static int32_t size_invest(int size);  // the size drop-down's amounts

    // Cash, holdings at the current prices, the deposit and the business at
    // its sale price, less the loan.
    int64_t net_worth() const;

    // Actions. Each returns what the game did (units traded, a flag).
    int32_t buy(int asset, int32_t quantity);
    int32_t sell(int asset, int32_t quantity);
    int32_t sell_all(int asset) { return sell(asset, holding(asset)); }
    // Asks for the btc forecast: +1 rising, -1 falling, 0 no forecast this time.
    int forecast();
    void set_level(int category, int level);
    bool look_for_job();
    void quit_job();
    void take_loan(int32_t amount);
    void repay(int32_t amount);
    void lend(int64_t amount);
    // Opens the business window's start panel and chooses a type there; the
    // panel then shows that type's qualities.
    void choose_business_type(int type);
    bool open_business(int type, int size);
    void upgrade(Quality q);
    void sell_business();

    uint32_t refusals() const { return refusals_; }
    // The win panel is up: the game is over and no control is pressed any more.
    bool won() const;
    GameplayScreen& screen() { return s_; }
    // Runs a frame now: the refreshes and the win check.
    void frame();
    // Runs one when something was pressed since the last.
    void refresh() { before_slider(); }

private:
    void before_slider();
    void check_refusals(bool forecast_was_tried = false);
    void pressed() { stale_ = true; }
    GameplayScreen& s_;
    bool stale_ = true;
    uint32_t refusals_ = 0;
};

class Strategy;

struct GameResult {
    End end = End::Playing;
    int32_t months = 0;
    int64_t cash = 0;
    int64_t net_worth = 0;
    int32_t bankruptcies = 0;
    int32_t win_month = -1;  // the month in which the cash first went over the line
    uint32_t refusals = 0;
    std::vector<int64_t> worth_by_month;  // month 0 (the start) onwards, when asked for
};

struct GamePlan {
    uint64_t seed = 1;
    Difficulty difficulty = Difficulty::easy;
    bool keep_worth = false;
    // Months between the saves into the in-memory store, as the game saves
    // every month; 0 saves only at the end. Nothing reads the saves back, so
    // the results do not depend on it.
    int save_every = 0;
    // A daily or seeded game's market instead of the difficulty's ordinary
    // game (its difficulty is the origin's); `seed` then feeds only the policy.
    ne::GameOrigin origin;
};

// A program set up as the lab plays its games: the web build's saves, in
// memory, and no records kept.
void set_up(ne::App& app, uint64_t seed);

// Seed of game number n of a run with seed s; the same whatever the threads.
uint64_t game_seed(uint64_t run_seed, uint64_t n);

// A program with its game screen kept for game after game on one thread: an
// ordinary game played on it starts on the screen put back as built instead
// of a newly built title and game screen, and plays exactly as it would there.
class GameTable {
public:
    GameTable();
    ~GameTable();
    GameTable(const GameTable&) = delete;
    GameTable& operator=(const GameTable&) = delete;
    ne::App& app() { return app_; }
    GameplayReset& reset() { return *reset_; }

private:
    ne::App app_;
    std::unique_ptr<GameplayReset> reset_;
};

// One game played a month at a time, so that a caller can spread a game over
// small slices (the page keeps answering between them).
// The program-wide settings a game runs with (its build, its start switch,
// its difficulty's terms). A game played in slices between another game's
// frames (the day's bots, a raced link's sharer) puts its own in place for
// each slice and takes them back after it: in between, the player's game has
// its own.
class SliceGlobals {
public:
    void take();
    void put() const;
private:
    Platform_setter::Platforms platform_ = Platform_setter::Platforms::web;
    int32_t mon_ = 0, start_money_ = 0, age_limit_ = 0;
};

// For the length of one slice: the game's own settings in place (once it has
// set them up), and the caller's back afterwards.
class GlobalsSlice {
public:
    explicit GlobalsSlice(SliceGlobals& own, bool set_up = true) : own_(own) {
        caller_.take();
        if (set_up) own_.put();
    }
    ~GlobalsSlice() {
        own_.take();
        caller_.put();
    }
    GlobalsSlice(const GlobalsSlice&) = delete;
    GlobalsSlice& operator=(const GlobalsSlice&) = delete;

private:
    SliceGlobals& own_;
    SliceGlobals caller_;
};

class GameRun {
public:
    // On `table` when one is given and the game is an ordinary one; else on
    // a program of its own.
    GameRun(const GamePlan& plan, const std::string& strategy, GameTable* table = nullptr);
    ~GameRun();
    // Plays up to `months` months; false once the game has ended.
    bool step(int months = 1);
    bool over() const { return r_.end != End::Playing; }
    const GameResult& result() const { return r_; }
    std::string record();
    ne::App& app() { return *app_; }

private:
    void finish();
    void start_own();
    GamePlan plan_;
    std::unique_ptr<ne::App> own_app_;
    ne::App* app_ = nullptr;
    GameplayScreen* g_ = nullptr;
    std::unique_ptr<Player> p_;
    std::unique_ptr<Strategy> policy_;
    GameResult r_;
    SliceGlobals globals_;
};

// Plays one game to its end with a fresh policy. `final_record`, when given,
// receives the game's web record at its end.
GameResult play_game(const GamePlan& plan, const std::string& strategy, std::string* final_record = nullptr,
                     GameTable* table = nullptr);

}  // namespace lab
