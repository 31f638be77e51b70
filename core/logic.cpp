// The game state's set-up, the month's turn cycle and the ends of a game.
#include "core/logic.h"

#include <algorithm>
#include <climits>

#include "bank/banking.h"
#include "business/business.h"
#include "charts/graph_set.h"
#include "core/asset_members.h"
#include "core/date.h"
#include "lang/text_manager.h"
#include "menu/rate_game_offer.h"
#include "menu/start_scene_contoler.h"
#include "news/news_display.h"
#include "person/person.h"
#include "play/game_streams.h"
#include "platform/numfmt.h"
#include "platform/safe_math.h"
#include "save/save_game.h"

Logic::Logic() = default;

void Logic::Start_Game() {
    limit_age = start->age_limit;
    gold = start->start_money;
    forecast_tried = false;
    // Only goods are put back to their reference price; coin and stock prices are left as they
    // are.
    for (const AssetRow& a : kAssetTable)
        if (a.kind == AssetKind::Good) this->*members_of(a).price = a.reference;
    if (streams) streams->new_game();
    if (graphSet) graphSet->StartGame();
    if (start_help) start_help->Show();
}

void Logic::FirstFrame() {
    // The cast gives null when the widget is not a slider.
    if (Buy_Slider) buy_slider = dynamic_cast<ui::Slider*>(Buy_Slider);
    if (Sell_Slider) sell_slider = dynamic_cast<ui::Slider*>(Sell_Slider);
    Dividens_Calculate();
    Total_earned_calc();
    if (streams) streams->player_month(calendar_month());
}

int32_t Logic::calendar_month() const {
    // Without a calendar the month is 0, the same as January 2018.
    if (date == nullptr) return 0;
    int64_t m = (static_cast<int64_t>(date->year) - 2018) * 12 + date->mon;
    return static_cast<int32_t>(std::clamp<int64_t>(m, INT32_MIN, INT32_MAX));
}

// The order matters. The economy index moves before the prices that read it, dividends are worked
// out from the new prices before they are paid, and interest is settled before the bankruptcy
// check looks at the cash.
void Logic::NextMove() {
    // Called before the date changes, so the market gets the month that is ending; player_month
    // below gets the new one.
    if (streams) streams->market_month(calendar_month());
    date->Change();
    EindexChange();
    Prices_Change();
    news->Next_Move();
    graphSet->NextMove();
    bank->Next_Move();
    Dividens_Calculate();
    Dividends_Pay();
    bus->NextMove();
    pers->Next_Move();
    Percent();
    Bankrupcy_Check();
    Summary();
    Total_earned_calc();
    save->Month_end();
    rate_game_offer->Rate_check();
    // Comes after Month_end, so the last month has been through it too. Losing does not cut the
    // turn short.
    if (pers->age >= limit_age) Lose_Game();
    if (streams) streams->player_month(calendar_month());
}

void Logic::Percent() { gold = ne::sat_add(gold, static_cast<int64_t>(lend_percent) - loan_percent); }

// Counts months in debt. The first raises the counter to 1, the second to 2 with the warning, and
// the third resets it and bankrupts the player. Positive cash clears the count; exactly 0 leaves
// it as it is.
void Logic::Bankrupcy_Check() {
    if (gold > 0) {
        bankrupcy_counter = 0;
    } else if (gold < 0) {
        if (bankrupcy_counter >= 2) {
            bankrupcy_counter = 0;
            Bankrupcy();
        } else {
            int32_t before = bankrupcy_counter;
            bankrupcy_counter += 1;
            if (before == 1 && bankrupt) bankrupt->Show();
        }
    }
}

void Logic::Bankrupcy() {
    ++bankruptcies;
    if (bankrupcy_message) bankrupcy_message->Show();
    for (const AssetRow& entry : kAssetTable) {
        AssetRef a = asset(entry.number);
        if (*a.holding >= 1) {
            // Sold at the current price, before the holding is zeroed. The average and the lots go
            // with it, so a later purchase starts with no old lots.
            gold = ne::sat_add(gold, static_cast<int64_t>(*a.holding) * *a.price);
            *a.holding = 0;
            *a.average = 0;
            a.lot_values->clear();
            a.lot_counts->clear();
        }
    }
    bank->Bankruptcy();
    bus->Sell_Business();
    // Last, so that debt still left after the sales and the bank and business steps is dropped.
    if (gold < 0) gold = 0;
}

void Logic::Win_Game() {
    if (summary && summary->shown()) summary->Hide();
    // CashUpdate tests this flag, so the win is announced once and not on each later frame.
    game_won = true;
    if (win_msg) win_msg->set_text(text->win_msg1 + ne::fmt_plain(pers->age) + text->win_msg2);
    if (win) win->Show();
}

void Logic::Lose_Game() {
    if (loose_msg) loose_msg->set_text(text->loose_msg);
    if (loose) loose->Show();
}

void Logic::Update() {
    CashUpdate();
    TradeTableUpdate();
}

void Logic::CashUpdate() {
    figure_texts_[6].set(gold_disp, gold, ne::fmt_group0);
    // Reached at 1,000,000,000 or more.
    if (gold > 999999999 && !game_won) Win_Game();
}

void Logic::RateUs() {
    if (start) start->RateUs();
}

// The pointers lead into this object, so writing through them changes the game. Either all five
// are set or all are null, so testing one is enough.
Logic::AssetRef Logic::asset(int32_t n) {
    const AssetRow* a = asset_row(n);
    if (a == nullptr) return {nullptr, nullptr, nullptr, nullptr, nullptr};
    const AssetMembers& m = members_of(*a);
    return {&(this->*m.holding), &(this->*m.price), &(this->*m.average), &(this->*m.lot_values), &(this->*m.lot_counts)};
}
