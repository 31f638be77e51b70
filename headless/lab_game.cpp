#include "headless/lab_game.h"

#include "menu/game_link_open.h"
#include "menu/start_scene_contoler.h"

#include <stdexcept>

#include "core/asset_members.h"
#include "platform/safe_math.h"
#include "screens/app_setup.h"
#include "screens/gameplay.h"
#include "screens/gameplay_commands.h"
#include "headless/gameplay_reset.h"
#include "screens/title.h"
#include "headless/strategies.h"

namespace lab {

const char* end_name(End e) {
    switch (e) {
        case End::Playing: return "playing";
        case End::Won: return "won";
        case End::AgeLimit: return "age_limit";
        case End::Illness: return "illness";
        case End::Depression: return "depression";
    }
    return "playing";
}

bool is_stock(int asset) { return is_kind(asset, AssetKind::Stock); }

namespace {

// The title screen's new-game control of the difficulty, pressed.
void start_new_game(TitleScreen& title, Difficulty d) {
    switch (d) {
        case Difficulty::easy: title.start.Easy_Start(); return;
        case Difficulty::normal: title.start.Normal(); return;
        case Difficulty::hard: title.start.Hard(); return;
    }
    title.start.Easy_Start();
}

// A slider moved by hand: away and back, so the game hears the value even
// when the slider already stood there (a sale leaves the slider where it was
// but its quantity at 0).
void slide(ui::Slider* s, double v) {
    if (s == nullptr) return;
    s->set_value(0);
    s->set_value(static_cast<float>(v));
}

bool shown(const ui::Widget* w) { return w != nullptr && w->shown(); }

uint64_t splitmix64(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

}  // namespace

uint64_t game_seed(uint64_t run_seed, uint64_t n) { return splitmix64(splitmix64(run_seed) ^ splitmix64(n + 1)); }

Player::Player(GameplayScreen& s) : s_(s) {}

int64_t Player::cash() const { return s_.logic.gold; }

// Read through the asset table alone: the policies ask these for every
// asset every month.
int32_t Player::price(int asset) const {
    const AssetRow* a = asset_row(asset);
    return a ? s_.logic.*members_of(*a).price : 0;
}

int32_t Player::holding(int asset) const {
    const AssetRow* a = asset_row(asset);
    return a ? s_.logic.*members_of(*a).holding : 0;
}

int32_t Player::news(int asset) const {
    const AssetRow* a = asset_row(asset);
    return a ? s_.logic.*members_of(*a).news : 0;
}

int32_t Player::economy() const { return s_.logic.e_index; }
bool Player::forecast_tried() const { return s_.logic.forecast_tried; }

int32_t Player::buy_limit(int asset) {
    if (s_.logic.choice != asset) {
        s_.sell.Open(asset);
        pressed();
    }
    before_slider();
    return s_.logic.buy_slider ? ne::trunc_i32(s_.logic.buy_slider->max()) : 0;
}

int32_t Player::age() const { return s_.pers.age; }
float Player::health() const { return s_.pers.health; }
float Player::happiness() const { return s_.pers.happiness; }
float Player::health_drop() const { return s_.pers.health_drop; }
float Player::happiness_drop() const { return s_.pers.happiness_drop; }

int Player::level(int category) const {
    const Person& p = s_.pers;
    switch (category) {
        case 0: return p.food_count;
        case 1: return p.healthcare_count;
        case 2: return p.housing_count;
        default: return p.leisure_count;
    }
}

const std::array<float, 5>& Player::level_costs(int category) const {
    const Person& p = s_.pers;
    switch (category) {
        case 0: return p.food_expences;
        case 1: return p.healthcare_expenses;
        case 2: return p.housing_expenses;
        default: return p.leisure_expenses;
    }
}

const std::array<float, 5>& Player::level_gains(int category) const {
    const Person& p = s_.pers;
    switch (category) {
        case 0: return p.food_increase;
        case 1: return p.healthcare_increase;
        case 2: return p.housing_increase;
        default: return p.leisure_increase;
    }
}

float Player::level_cost(int category, int level) const { return level_costs(category)[static_cast<size_t>(level)]; }
float Player::level_gain(int category, int level) const { return level_gains(category)[static_cast<size_t>(level)]; }

int32_t Player::monthly_spending() const { return s_.pers.total_spent; }
bool Player::has_job() const { return s_.pers.job; }
bool Player::job_tried() const { return s_.pers.job_tried; }

int32_t Player::loaned() const { return s_.bank.loaned; }
int64_t Player::lended() const { return s_.bank.lended; }
int32_t Player::lend_count() const { return s_.bank.lend_count; }
int64_t Player::max_loan() const { return s_.bank.maxloan; }
int32_t Player::rating() const { return s_.bank.rating; }

bool Player::business_open() const { return s_.bus.business_open; }
int32_t Player::business_base() const { return s_.bus.revenue_base; }

int32_t Player::quality_level(Quality q) const {
    const Business& b = s_.bus;
    return q == Quality::Stability ? b.stability : q == Quality::MaxRevenue ? b.max_rev : b.max_los;
}

int32_t Player::upgrade_price(Quality q) const {
    const Business& b = s_.bus;
    return q == Quality::Stability ? b.stability_up_cost : q == Quality::MaxRevenue ? b.max_rev_up_cost : b.max_los_up_cost;
}

float Player::max_revenue() const { return s_.bus.max_rev_percent; }
float Player::max_loss() const { return s_.bus.max_los_percent; }
int64_t Player::business_sale_price() const { return s_.bus.sell_price; }

int32_t Player::size_invest(int size) {
    static constexpr int32_t kSizes[] = {20000, 100000, 1000000, 10000000, 50000000};
    return size >= 0 && size < 5 ? kSizes[size] : 0;
}

int64_t Player::net_worth() const {
    int64_t w = cash();
    for (int a = 1; a <= kAssets; ++a) w = ne::sat_add(w, static_cast<int64_t>(holding(a)) * price(a));
    w = ne::sat_add(w, lended());
    w = ne::sat_sub(w, loaned());
    if (business_open()) w = ne::sat_add(w, business_sale_price());
    return w;
}

bool Player::won() const { return s_.logic.game_won; }

void Player::frame() {
    s_.app().frame();
    stale_ = false;
    // What changed is told to a renderer; with none, the thread's log of
    // changed widgets is emptied here so it does not grow game after game.
    ui::drop_changes();
}

void Player::before_slider() {
    if (stale_) frame();
}

void Player::check_refusals(bool forecast_was_tried) {
    // The messages a control shows when it refuses; the player reads and closes them.
    ui::Widget* const refusals[] = {s_.logic.no_money1,   s_.bank.you_have_a_loan_message,
                                    s_.bank.no_money,     s_.bank.No_loans_message,
                                    s_.bus.no_money,      s_.bus.max_level,
                                    s_.bus.you_have_job,  s_.pers.business_open,
                                    s_.pers.next_try};
    for (ui::Widget* w : refusals)
        if (shown(w)) {
            ++refusals_;
            w->Hide();
        }
    // A failed forecast shows the same notice as a second try in that month;
    // only the second try is a refusal.
    if (shown(s_.logic.btc_next_mon_try)) {
        if (forecast_was_tried) ++refusals_;
        s_.logic.btc_next_mon_try->Hide();
    }
    for (ui::Widget* w : {s_.pers.job_found, s_.pers.job_not_found})
        if (shown(w)) w->Hide();
}

int32_t Player::buy(int asset, int32_t quantity) {
    if (won()) return 0;
    int32_t before = holding(asset);
    buy_limit(asset);  // opens the asset's table and brings its slider up to date
    if (won()) return 0;  // that refresh may have shown the win
    slide(s_.logic.buy_slider, quantity);
    issue_command(s_, {ne::CommandKind::buy, asset, s_.logic.Buy_quantity});
    pressed();
    check_refusals();
    return holding(asset) - before;
}

int32_t Player::sell(int asset, int32_t quantity) {
    if (won()) return 0;
    int32_t before = holding(asset);
    if (s_.logic.choice != asset) {
        s_.sell.Open(asset);
        pressed();
    }
    before_slider();
    if (won()) return 0;
    slide(s_.logic.sell_slider, quantity);
    issue_command(s_, {ne::CommandKind::sell, asset, s_.logic.Sell_quantity});
    pressed();
    check_refusals();
    return before - holding(asset);
}

int Player::forecast() {
    if (won()) return 0;
    bool tried = s_.logic.forecast_tried;
    ui::Widget* panel = s_.logic.btc_forecast_table;
    if (panel) panel->Hide();
    issue_command(s_, {ne::CommandKind::forecast});
    check_refusals(tried);
    if (!shown(panel)) return 0;
    panel->Hide();
    const std::string& text = s_.logic.btc_forecast ? s_.logic.btc_forecast->text() : std::string();
    return text == s_.lang.btc_positive_forecast ? 1 : -1;
}

void Player::set_level(int category, int level) {
    if (won()) return;
    issue_command(s_, {ne::CommandKind::spending, category, level});
    pressed();
}

bool Player::look_for_job() {
    if (won()) return false;
    issue_command(s_, {ne::CommandKind::find_job});
    pressed();
    check_refusals();
    return s_.pers.job;
}

void Player::quit_job() {
    if (won()) return;
    issue_command(s_, {ne::CommandKind::quit_job});
    pressed();
}

void Player::take_loan(int32_t amount) {
    if (won()) return;
    before_slider();
    if (won()) return;
    if (s_.bank.Take_table) s_.bank.Take_table->Show();
    slide(s_.bank.take, amount);
    issue_command(s_, {ne::CommandKind::loan, s_.bank.loan_sum});
    pressed();
    check_refusals();
}

void Player::repay(int32_t amount) {
    if (won()) return;
    s_.bank.Open_Repay();  // sets the repayment slider's maximum
    check_refusals();
    if (shown(s_.bank.Repay_table)) {
        slide(s_.bank.repay, amount);
        issue_command(s_, {ne::CommandKind::repay, s_.bank.repay_sum});
        s_.bank.Repay_table->Hide();
    }
    pressed();
}

void Player::lend(int64_t amount) {
    if (won()) return;
    before_slider();
    if (won()) return;
    slide(s_.bank.lend, static_cast<double>(amount));
    issue_command(s_, {ne::CommandKind::deposit, s_.bank.lend_sum});
    pressed();
    check_refusals();
}

void Player::choose_business_type(int type) {
    // With a business open the window shows its management panel; a type
    // chosen then would overwrite the business's qualities.
    if (won() || business_open()) return;
    open_business_window(s_, s_.bus_table);
    issue_command(s_, {ne::CommandKind::business_type, type});
    pressed();
}

bool Player::open_business(int type, int size) {
    if (won()) return false;
    choose_business_type(type);
    issue_command(s_, {ne::CommandKind::business_size, size});
    issue_command(s_, {ne::CommandKind::open_business, type, size});
    pressed();
    check_refusals();
    return s_.bus.business_open;
}

void Player::upgrade(Quality q) {
    if (won()) return;
    open_business_window(s_, s_.bus_table);
    issue_command(s_, {ne::CommandKind::upgrade, static_cast<int64_t>(q)});
    pressed();
    check_refusals();
}

void Player::sell_business() {
    if (won()) return;
    issue_command(s_, {ne::CommandKind::sell_business});
    pressed();
    check_refusals();
}

// The program as the lab sets it up. The web build keeps its save in the
// preference store, here one in memory: nothing reaches the disk. "/" exists,
// so setting up creates no directory either, and the web build reads nothing
// from it that matters.
void set_up(ne::App& app, uint64_t seed) {
    ne::AppOptions opt;
    opt.seed = seed;
    opt.platform = "web";
    opt.memory_prefs = true;
    opt.data_dir = "/";
    if (auto err = ne::setup_app(app, opt); !err.empty()) throw std::runtime_error(err);
    app.services().keep_records = false;
}

GameTable::GameTable() {
    set_up(app_, 1);
    reset_ = std::make_unique<GameplayReset>(app_);
}

GameTable::~GameTable() {
    reset_.reset();
    ui::drop_changes();
}

GameRun::GameRun(const GamePlan& plan, const std::string& strategy, GameTable* table) : plan_(plan) {
    GlobalsSlice slice(globals_, false);
    if (table != nullptr && !plan.origin.shared_market()) {
        app_ = &table->app();
        table->reset().put_back();
        table->reset().new_game(ne::difficulty_start_money(plan.difficulty), ne::difficulty_age_limit(plan.difficulty),
                                plan.seed, plan.save_every != 0);
    } else {
        start_own();
    }
    g_ = dynamic_cast<GameplayScreen*>(app_->screen());
    if (g_ == nullptr) throw std::runtime_error("no game screen");
    g_->save.save_every = plan.save_every;
    // A policy never leaves through Menu, the one reader of the month's start.
    g_->keep_month_start = false;
    p_ = std::make_unique<Player>(*g_);
    policy_ = make_strategy(strategy, plan.seed);
    if (!policy_) throw std::runtime_error("unknown strategy " + strategy);
    if (plan.keep_worth) r_.worth_by_month.push_back(p_->net_worth());
}

// A program of the game's own, started from the title as a player starts it.
void GameRun::start_own() {
    own_app_ = std::make_unique<ne::App>();
    app_ = own_app_.get();
    ne::App& app = *app_;
    set_up(app, plan_.seed);
    if (plan_.origin.shared_market()) {
        // The day's bots go straight to the game: the page builds them between
        // its frames, and the title would only double the work.
        prepare_game_of(app, plan_.origin);
        app.start("gameplay");
        app.frame();  // its first frame
        return;
    }
    app.start("title");
    app.frame();
    auto* title = dynamic_cast<TitleScreen*>(app.screen());
    if (title == nullptr) throw std::runtime_error("the title screen has no new-game control");
    start_new_game(*title, plan_.difficulty);
    app.frame();  // the switch to the game screen
    // Saving only at the end, it skips the save at the start too.
    if (auto* g = dynamic_cast<GameplayScreen*>(app.screen()); g != nullptr && plan_.save_every == 0)
        g->save_at_start = false;
    app.frame();  // its first frame
}

void SliceGlobals::take() {
    platform_ = Platform_setter::platform;
    mon_ = Start_scene_contoler::mon;
    start_money_ = Start_scene_contoler::_start_money;
    age_limit_ = Start_scene_contoler::_age_limit;
}

void SliceGlobals::put() const {
    Platform_setter::platform = platform_;
    Start_scene_contoler::mon = mon_;
    Start_scene_contoler::_start_money = start_money_;
    Start_scene_contoler::_age_limit = age_limit_;
}

GameRun::~GameRun() { ui::drop_changes(); }

bool GameRun::step(int months) {
    // Each frame of the months drops what changed, so nothing is noted; a
    // page that plays a game in slices keeps its own log between them.
    ui::UnheardChanges unheard;
    // Without its own build setting a bot's game played between a desktop
    // player's frames would save into the bots' folder as a save file.
    GlobalsSlice slice(globals_);
    Player& p = *p_;
    GameplayScreen* g = g_;
    GameResult& r = r_;
    // A game runs until an end; the age limit brings one at the latest.
    for (int m = 0; m < months && r.end == End::Playing; ++m) {
        policy_->month(p);
        p.refresh();  // the win can come between months, right after a sale
        if (g->logic.game_won) {
            r.end = End::Won;
            break;
        }
        issue_command(*g, {ne::CommandKind::next_month});  // the next-month control
        ++r.months;
        if (shown(g->logic.bankrupcy_message)) {
            ++r.bankruptcies;
            g->logic.bankrupcy_message->Hide();
        }
        bool ill = shown(g->pers.Disease_message);
        bool low = shown(g->pers.Depression_message);
        bool aged = shown(g->logic.loose);
        p.frame();
        if (plan_.keep_worth) r.worth_by_month.push_back(p.net_worth());
        // In the order the month shows them: the person's messages, the loss
        // at its end, then the win in the frame after it.
        if (ill) r.end = End::Illness;
        else if (low) r.end = End::Depression;
        else if (aged) r.end = End::AgeLimit;
        else if (g->logic.game_won) r.end = End::Won;
    }
    if (r.end != End::Playing) finish();
    return r.end == End::Playing;
}

void GameRun::finish() {
    if (plan_.save_every != 1) g_->save.Save();  // the store holds the end, as after every month in the game
    if (r_.end == End::Won) r_.win_month = r_.months;
    r_.cash = p_->cash();
    r_.net_worth = p_->net_worth();
    r_.refusals = p_->refusals();
}

std::string GameRun::record() { return g_->state_json(); }

GameResult play_game(const GamePlan& plan, const std::string& strategy, std::string* final_record,
                     GameTable* table) {
    GameRun run(plan, strategy, table);
    while (run.step(1 << 20)) {
    }
    if (final_record) *final_record = run.record();
    return run.result();
}

}  // namespace lab
