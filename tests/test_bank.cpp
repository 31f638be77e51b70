// Loans, deposits, interest and the credit rating.
#include <gtest/gtest.h>

#include "tests/game_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <unistd.h>

#include "bank/banking.h"
#include "core/logic.h"
#include "frontends/console.h"
#include "lang/text_manager.h"
#include "platform/log.h"
#include "screens/gameplay.h"

namespace {

// A bank wired by hand to a few bare widgets, a Logic and a Text_manager, without an app or a game
// screen. Tests set the cash and rating directly, call the bank's methods and read back the
// figures, labels and panels.
class BankTest : public ::testing::Test {
protected:
    // Mirrors the wiring a screen would do. Widgets, callbacks and texts have to be in place
    // before Start at the end, which among other things resolves the take slider from Take_slider.
    void SetUp() override {
        auto panel = [this](const char* n) { return root.add<ui::Panel>(n); };
        auto label = [this](const char* n) { return root.add<ui::Label>(n); };
        b.Logic_ = &log;
        b.text = &text;
        b.Take_table = panel("Take_table");
        // Starts open, so that a test can see a granted loan close it.
        b.Take_table->Show();
        b.Take_message = panel("Take_message");
        b.Repay_table = panel("Repay_table");
        b.No_loans_message = panel("No_loans_message");
        b.Lend_repayed_message = panel("Lend_repayed_message");
        b.you_have_a_loan_message = panel("you_have_a_loan_message");
        b.no_money = panel("no_money");
        b.money_lended = panel("money_lended");
        b.loan_repayed_message = panel("loan_repayed_message");
        b.Take_loan_display = label("Take_loan_display");
        b.Lend_display = label("Lend_display");
        b.You_owe = label("You_owe");
        b.You_lended = label("You_lended");
        b.Repay_loan = label("Repay_loan");
        b.Lend_repay_count = label("Lend_repay_count");
        b._maxloan = label("_maxloan");
        b.maxloan_sum_text = label("maxloan_sum_text");
        b.loan_percent_text = label("loan_percent_text");
        b.lend_percent_text = label("lend_percent_text");
        // The sliders begin with both bounds at 0. Update later raises the limits for the loan and
        // the deposit, and Open_Repay the one for the repayment.
        auto* take = root.add<ui::Slider>("Take_slider", 0.0f, 0.0f, true);
        take->on_change.push_back([this](float v) { b.Set_loan_sum(v); });
        b.Take_slider = take;
        b.lend = root.add<ui::Slider>("lend", 0.0f, 0.0f, true);
        b.lend->on_change.push_back([this](float v) { b.Set_lend_sum(v); });
        b.repay = root.add<ui::Slider>("repay", 0.0f, 0.0f, true);
        b.repay->on_change.push_back([this](float v) { b.Set_Repay(v); });
        // The hidden pattern for the rating's stars. It hangs under root, not under
        // star_container, so it is not counted among the stars shown.
        b.star = root.add<ui::Image>("star", ui::Icon::Star);
        b.star->Hide();
        b.star_container = root.add<ui::Widget>(ui::Kind::Node, "star_container");
        // Short fixed texts, so the label checks below can spell out the whole string without
        // depending on a language.
        text.max_loan = "Max:";
        text.take_loan_disp = "Take ";
        text.you_owe = "Owe ";
        text.lend_disp = "Lend ";
        text.repay_loan = "Repay ";
        text.you_lended = "Lent ";
        text.lend_repay_count = "Back in ";
        text.months = " months";
        text.max_loan1 = "Largest: ";
        text.loan_percent = "Loan ";
        text.lend_percent = "Deposit ";
        b.Start();
    }
    // One turn as the turn cycle sees the bank: its step, then the interest.
    void turn() {
        // The step comes before the interest is booked. In the turn that returns a deposit,
        // Next_Move has already set lend_percent to 0, so that turn pays nothing on top of the sum
        // returned.
        b.Next_Move();
        log.gold += log.lend_percent - log.loan_percent;
    }
    // Sets the amount as the slider's callback would, but without the slider, so its limit does
    // not apply. The sums used here are small enough for a float to hold exactly.
    void loan(int32_t sum) {
        b.Set_loan_sum(static_cast<float>(sum));
        b.Take_Loan();
    }
    // Like loan, this goes past the slider's limit; Lend_money itself still refuses when there is
    // no cash.
    void deposit(int32_t sum) {
        b.Set_lend_sum(static_cast<float>(sum));
        b.Lend_money();
    }
    size_t stars() const { return b.star_container->children().size(); }

    // Declared first and therefore destroyed last, so the widgets outlive the bank that holds
    // pointers to them.
    ui::Widget root{ui::Kind::Node, "root"};
    Logic log;
    Text_manager text;
    Banking b;
};

// A rating counts from 0 and shows one star more than its number: level 0 has one star, level 4
// has five. Each row is the full card for its level.
TEST_F(BankTest, EachLevelSetsItsCardAndStars) {
    struct Case {
        int32_t rating;
        int64_t maxloan;
        const char* maxloan_text;
        const char* loan_rate;
        const char* lend_rate;
    } cases[] = {
        {0, 60000, "Largest: 60,000", "Loan 25%", "Deposit 1%"},
        {1, 800000, "Largest: 800,000", "Loan 20%", "Deposit 1.5%"},
        {2, 4000000, "Largest: 4,000,000", "Loan 10%", "Deposit 1.5%"},
        {3, 20000000, "Largest: 20,000,000", "Loan 5%", "Deposit 2%"},
        {4, 100000000, "Largest: 100,000,000", "Loan 2%", "Deposit 2%"},
    };
    for (const auto& c : cases) {
        b.rating = c.rating;
        b.Change_Values();
        b.Change_Values();  // the old stars go; they never pile up
        EXPECT_EQ(stars(), static_cast<size_t>(c.rating + 1));
        for (auto& s : b.star_container->children()) {
            ASSERT_EQ(s->kind(), ui::Kind::Image);
            // The cast is sound because the ASSERT above has already established that the child is
            // an image.
            EXPECT_EQ(static_cast<ui::Image*>(s.get())->icon(), ui::Icon::Star);
            // The pattern star is hidden, so the stars made for the container have to be shown
            // explicitly.
            EXPECT_TRUE(s->shown());
        }
        EXPECT_EQ(b.maxloan, c.maxloan);
        EXPECT_EQ(b.maxloan_sum_text->text(), c.maxloan_text);
        EXPECT_EQ(b.loan_percent_text->text(), c.loan_rate);
        EXPECT_EQ(b.lend_percent_text->text(), c.lend_rate);
    }
}

TEST_F(BankTest, ADamagedRatingIsPulledIntoTheTables) {
    struct Case {
        int32_t rating, level;
    } cases[] = {{9, 4}, {-2, 0}, {std::numeric_limits<int32_t>::min(), 0}};
    for (const auto& c : cases) {
        b.rating = c.rating;
        b.Change_Values();
        // The corrected level is written back to rating, not just used for the lookup: 9 becomes 4
        // and draws five stars, -2 becomes 0 and draws one.
        EXPECT_EQ(b.rating, c.level);
        EXPECT_EQ(stars(), static_cast<size_t>(c.level + 1));
    }
}

TEST_F(BankTest, InterestIsTruncatedFromSinglePrecision) {
    // A month's share of a yearly rate: 0.25 x 60,000 / 12 = 1,250.
    EXPECT_EQ(Banking::interest_amount(0.25f, 60000), 1250);
    // The float nearest to 0.02 lies slightly below it, so the result falls just short of 100 and
    // truncation drops it to 99. Rounding, or a change of precision, would alter what players are
    // paid.
    EXPECT_EQ(Banking::interest_amount(0.02f, 60000), 99);  // not 100
    EXPECT_EQ(Banking::interest_amount(0.02f, 0), 0);
    // A huge deposit saturates instead of overflowing.
    EXPECT_EQ(Banking::interest_amount(0.02f, std::numeric_limits<int64_t>::max()), std::numeric_limits<int32_t>::max());
    // Through the operations: a level-0 loan and a level-3 deposit.
    log.gold = 100000;
    loan(60000);
    EXPECT_EQ(log.loan_percent, 1250);
    b.rating = 3;
    // Loads the rates of the new level. The deposit that follows then earns 2% a year, the rate of
    // level 3, instead of the 1% of level 0.
    b.Change_Values();
    deposit(60000);
    EXPECT_EQ(log.lend_percent, 99);
}

TEST_F(BankTest, TakingALoanAndTheRefusals) {
    log.gold = 500;
    // 500 in cash plus 60,000 borrowed gives 60,500.
    loan(60000);
    EXPECT_EQ(log.gold, 60500);
    EXPECT_EQ(b.loaned, 60000);
    EXPECT_FALSE(b.Take_table->shown());
    EXPECT_TRUE(b.Take_message->shown());
    // A second loan is refused and changes nothing.
    b.Take_table->Show();
    // The table was reopened just above so that the last check can tell a refusal, which leaves it
    // open, from a grant, which closes it.
    loan(1000);
    EXPECT_TRUE(b.you_have_a_loan_message->shown());
    EXPECT_EQ(log.gold, 60500);
    EXPECT_EQ(b.loaned, 60000);
    EXPECT_EQ(log.loan_percent, 1250);
    EXPECT_TRUE(b.Take_table->shown());
}

// A loan of 0 shows the usual message but leaves loaned at 0. As an open loan is what causes the
// refusal, the loan of 2,000 after it goes through.
TEST_F(BankTest, ALoanOfZeroIsGrantedAndLeavesTheWayOpen) {
    loan(0);
    EXPECT_EQ(b.loaned, 0);
    EXPECT_TRUE(b.Take_message->shown());
    loan(2000);
    EXPECT_EQ(b.loaned, 2000);
    EXPECT_FALSE(b.you_have_a_loan_message->shown());
}

TEST_F(BankTest, RepayingInPartsAndInFull) {
    // Nothing owed: refused.
    log.gold = 1000;
    b.Open_Repay();
    EXPECT_TRUE(b.No_loans_message->shown());
    EXPECT_FALSE(b.Repay_table->shown());

    loan(60000);
    // Opening the panel sets the slider's limit to the smaller of the debt and the cash, here
    // 60,000 owed against 61,000 held.
    b.Open_Repay();
    EXPECT_TRUE(b.Repay_table->shown());
    EXPECT_FLOAT_EQ(b.repay->max(), 60000.0f);  // the loan is below the cash of 61,000
    log.gold = 25000;
    b.Open_Repay();
    EXPECT_FLOAT_EQ(b.repay->max(), 25000.0f);  // now the cash is the limit

    // Moving the slider reaches Set_Repay through its callback. 60,000 - 12,000 leaves 48,000
    // owed, and 25,000 - 12,000 leaves 13,000 in cash.
    b.repay->set_value(12000);
    b.Loan_Repay();
    EXPECT_EQ(b.loaned, 48000);
    EXPECT_EQ(log.gold, 13000);
    EXPECT_EQ(b.You_owe->text(), "Owe 48,000");
    // Interest is worked out again on what is still owed: 0.25 x 48,000 / 12 = 1,000.
    EXPECT_EQ(log.loan_percent, 1000);
    EXPECT_FALSE(b.loan_repayed_message->shown());

    // The cash has to cover the whole debt before the panel is opened again; with the 13,000 left,
    // the slider would stop there and the loan could not be cleared.
    log.gold = 48000;
    b.Open_Repay();
    b.repay->set_value(48000);
    b.Loan_Repay();
    EXPECT_EQ(b.loaned, 0);
    EXPECT_EQ(log.gold, 0);
    EXPECT_EQ(b.You_owe->text(), "Owe 0");
    EXPECT_EQ(log.loan_percent, 0);
    // This message belongs to a debt paid off entirely; the partial repayment above did not bring
    // it up.
    EXPECT_TRUE(b.loan_repayed_message->shown());
    // A new loan is possible again.
    loan(5000);
    EXPECT_EQ(b.loaned, 5000);
    EXPECT_FALSE(b.you_have_a_loan_message->shown());
}

TEST_F(BankTest, AnOverpaidLoanIsClearedByTheNextTurn) {
    log.gold = 100000;
    loan(1000);
    // Loan_Repay does not cap the sum at the debt, so 1,000 - 3,000 leaves -2,000. It counts as
    // repaid, and Next_Move then sets the balance and its interest to 0.
    b.Set_Repay(3000);  // beyond the slider's limit, from elsewhere
    b.Loan_Repay();
    EXPECT_EQ(b.loaned, -2000);
    EXPECT_TRUE(b.loan_repayed_message->shown());
    b.Next_Move();
    EXPECT_EQ(b.loaned, 0);
    EXPECT_EQ(log.loan_percent, 0);
}

TEST_F(BankTest, ADepositNeedsCash) {
    // Covers both sides of the condition: a balance of exactly 0 is refused just like a debt.
    for (int64_t cash : {int64_t{0}, int64_t{-500}}) {
        log.gold = cash;
        // The round before left the message showing, which would let this round pass without a
        // refusal of its own.
        b.no_money->Hide();
        b.lend_sum = 100;  // the slider cannot go there with such cash, a call can
        b.Lend_money();
        EXPECT_TRUE(b.no_money->shown()) << cash;
        EXPECT_EQ(log.gold, cash);
        EXPECT_EQ(b.lended, 0);
        EXPECT_EQ(b.lend_count, 0);
        EXPECT_FALSE(b.money_lended->shown());
    }
}

// The term starts at 6 and drops by one a turn. At level 3 the 60,000 earn 99 a turn for five
// turns, and the sixth brings the sum back.
TEST_F(BankTest, ADepositComesBackInTheSixthTurnWithFiveTurnsOfInterest) {
    b.rating = 3;
    b.Change_Values();
    log.gold = 60000;
    deposit(60000);
    // The whole cash was deposited, so from here on gold holds nothing but interest until the sum
    // returns.
    EXPECT_EQ(log.gold, 0);
    EXPECT_EQ(b.lended, 60000);
    EXPECT_EQ(b.lend_count, 6);
    EXPECT_TRUE(b.money_lended->shown());
    for (int t = 1; t <= 5; ++t) {
        turn();
        EXPECT_EQ(b.lend_count, 6 - t);
        EXPECT_EQ(log.gold, 99 * t) << t;
        EXPECT_FALSE(b.Lend_repayed_message->shown());
    }
    EXPECT_EQ(b.Lend_repay_count->text(), "Back in 1 months");
    turn();
    // 5 x 99 + 60,000 = 60,495. The sixth turn adds no interest to the cash because the deposit is
    // closed before the interest is booked.
    EXPECT_EQ(log.gold, 5 * 99 + 60000);
    EXPECT_EQ(b.lended, 0);
    EXPECT_EQ(log.lend_percent, 0);
    EXPECT_EQ(b.You_lended->text(), "Lent 0");
    EXPECT_TRUE(b.Lend_repayed_message->shown());
    // The interest of all six turns counted towards the rating.
    EXPECT_EQ(b.rating_count, 6 * 99);
}

// There is one deposit with one term, not a list of them. Adding 20,000 with four turns left makes
// it 30,000 with six turns to go, so the first 10,000 wait longer too.
TEST_F(BankTest, ToppingUpRestartsTheTermForTheWholeSum) {
    log.gold = 100000;
    deposit(10000);
    turn();
    turn();
    EXPECT_EQ(b.lend_count, 4);
    deposit(20000);
    EXPECT_EQ(b.lended, 30000);
    EXPECT_EQ(b.lend_count, 6);
    // Interest covers the joined 30,000, not just the part added. Asking interest_amount for the
    // expected value gives it the same truncation as the bank's own.
    EXPECT_EQ(log.lend_percent, Banking::interest_amount(0.01f, 30000));
}

TEST_F(BankTest, TheRatingRisesOnlyBeyondItsThreshold) {
    log.gold = 1000000;
    loan(60000);  // 1,250 a turn
    // 16 x 1,250 = 20,000, exactly the threshold of level 0, which is not yet enough. The 17th
    // turn passes it, raises the level and starts the count again from 0.
    for (int t = 1; t <= 16; ++t) turn();
    EXPECT_EQ(b.rating_count, 20000);  // equal to the threshold: no rise
    EXPECT_EQ(b.rating, 0);
    turn();
    EXPECT_EQ(b.rating, 1);
    EXPECT_EQ(b.rating_count, 0);
    EXPECT_EQ(b.maxloan, 800000);
    EXPECT_EQ(stars(), 2u);
    // The open loan keeps its monthly interest until the next repayment.
    EXPECT_EQ(log.loan_percent, 1250);
    // Repaying nothing leaves the debt as it is but still makes Loan_Repay work out the interest,
    // now at the new level's rate: 0.20 x 60,000 / 12 = 1,000.
    b.Set_Repay(0);
    b.Loan_Repay();
    EXPECT_EQ(log.loan_percent, 1000);  // 20% a year on 60,000
}

// However far the count is over the threshold, a turn gives one level and drops the surplus.
TEST_F(BankTest, TheRatingRisesOneLevelATurnAndStopsAtTheTop) {
    b.rating_count = 1000000000;
    b.Next_Move();
    EXPECT_EQ(b.rating, 1);
    for (int i = 0; i < 10; ++i) {
        // Filled up again before each turn, because every rise sets the count back to 0.
        b.rating_count = 1000000000;
        b.Next_Move();
    }
    EXPECT_EQ(b.rating, 4);
    // At the top level there is no further rise, so nothing resets the count and it keeps its
    // value.
    EXPECT_EQ(b.rating_count, 1000000000);
    EXPECT_EQ(stars(), 5u);
}

TEST_F(BankTest, RatingUpgradeRaisesOneLevelButNotPastTheTop) {
    b.rating_count = 77;
    // Raises the level without regard to the threshold, and the progress of 77 towards the next
    // one is lost.
    b.Rating_Upgrade();
    EXPECT_EQ(b.rating, 1);
    EXPECT_EQ(b.rating_count, 0);
    EXPECT_EQ(b.maxloan, 800000);
    b.rating = 4;
    // Brings the card and the five stars in line with the rating set by hand, so that the checks
    // below see what Rating_Upgrade leaves alone.
    b.Change_Values();
    b.rating_count = 55;
    b.Rating_Upgrade();
    EXPECT_EQ(b.rating, 4);
    EXPECT_EQ(b.rating_count, 55);
    EXPECT_EQ(stars(), 5u);
}

// The deposit is set against the loan, and the difference comes out of the cash: 10,000 - 50,000 =
// -40,000, which takes the 50,000 held before down to 10,000. Progress towards the next rating
// stays.
TEST_F(BankTest, BankruptcySettlesLoanAndDeposit) {
    log.gold = 10000;
    loan(50000);
    deposit(10000);
    b.rating_count = 1234;
    int64_t before = log.gold;
    b.Bankruptcy();
    EXPECT_EQ(log.gold, before - 40000);
    EXPECT_EQ(b.loaned, 0);
    EXPECT_EQ(b.lended, 0);
    EXPECT_EQ(b.lend_count, 0);
    EXPECT_EQ(log.loan_percent, 0);
    EXPECT_EQ(log.lend_percent, 0);
    EXPECT_EQ(b.rating, 0);
    EXPECT_EQ(b.rating_count, 1234);
    loan(100);  // the way to a new loan is open
    EXPECT_EQ(b.loaned, 100);
}

// Converting a float outside the range of int32_t is undefined in C++, as is NaN, so the setters
// have to limit the value before the conversion. Fractions are cut towards zero: 123.9 gives 123
// and -0.5 gives 0.
TEST_F(BankTest, BadSliderValuesAreClamped) {
    const float inf = std::numeric_limits<float>::infinity();
    const int32_t top = std::numeric_limits<int32_t>::max();
    const int32_t bottom = std::numeric_limits<int32_t>::min();
    // The deposit and the repayment are floored at 0; the loan amount is only truncated.
    struct Case {
        float in;
        int32_t out;
        int32_t loan;
    } cases[] = {{123.9f, 123, 123}, {-0.5f, 0, 0},   {-5000, 0, -5000}, {-inf, 0, bottom},
                 {NAN, 0, 0},        {3e9f, top, top}, {1e30f, top, top}, {inf, top, top}};
    for (const auto& c : cases) {
        b.Set_loan_sum(c.in);
        b.Set_lend_sum(c.in);
        b.Set_Repay(c.in);
        EXPECT_EQ(b.loan_sum, c.loan) << c.in;
        EXPECT_EQ(b.lend_sum, c.out) << c.in;
        EXPECT_EQ(b.repay_sum, c.out) << c.in;
    }
    // The largest amounts saturate the loan and the cash instead of wrapping.
    log.gold = std::numeric_limits<int64_t>::max() - 5;
    // Cash stands 5 below the largest int64_t, so adding any loan above 5 would overflow without
    // the limit.
    b.Set_loan_sum(inf);
    b.Take_Loan();
    EXPECT_EQ(b.loaned, top);
    EXPECT_EQ(log.gold, std::numeric_limits<int64_t>::max());
    b.Set_Repay(inf);
    // The first repayment takes the debt from the largest int32_t to 0, the second from 0 to its
    // negative, which still fits. The next turn clears it.
    b.Loan_Repay();
    b.Loan_Repay();
    EXPECT_EQ(b.loaned, -top);
    b.Next_Move();
    EXPECT_EQ(b.loaned, 0);
    // A slider given NaN falls back to its minimum.
    b.repay->set_max(100);
    // Moves the slider off 0 first, so that the 0 read afterwards can only come from the NaN.
    b.repay->set_value(50);
    b.repay->set_value(NAN);
    EXPECT_EQ(b.repay_sum, 0);
}

TEST_F(BankTest, TheFrameRefreshShowsTheFiguresAndLimitsTheSliders) {
    log.gold = 45000;
    // Update refreshes the labels and the limits together: the loan slider ends at the level's
    // largest loan, the deposit slider at the cash held.
    b.Update();
    EXPECT_EQ(b._maxloan->text(), "Max: 60,000");
    EXPECT_EQ(b.Take_loan_display->text(), "Take 0");
    EXPECT_EQ(b.You_owe->text(), "Owe 0");
    EXPECT_EQ(b.Lend_display->text(), "Lend 0");
    EXPECT_EQ(b.Repay_loan->text(), "Repay 0");
    EXPECT_EQ(b.You_lended->text(), "Lent 0");
    EXPECT_EQ(b.Lend_repay_count->text(), "Back in 0 months");
    ASSERT_NE(b.take, nullptr);  // resolved from Take_slider at start
    EXPECT_FLOAT_EQ(b.take->max(), 60000.0f);
    EXPECT_FLOAT_EQ(b.lend->max(), 45000.0f);

    b.take->set_value(70000);  // clamped to the largest loan
    EXPECT_EQ(b.loan_sum, 60000);
    b.lend->set_value(45000);
    b.Update();
    EXPECT_EQ(b.Take_loan_display->text(), "Take 60,000");
    EXPECT_EQ(b.Lend_display->text(), "Lend 45,000");
    // Spending lowers the deposit slider, and its value with it, next frame.
    log.gold = 30000;
    b.Update();
    // The chosen 45,000 no longer fits the new limit of 30,000. The stored sum has to follow the
    // slider, or Lend_money would deposit more than the cash.
    EXPECT_EQ(b.lend_sum, 30000);
    // With negative cash the slider rests at 0.
    log.gold = -100;
    b.Update();
    // The limit is held at 0 rather than following the cash to -100, so no negative deposit can be
    // chosen.
    EXPECT_EQ(b.lend_sum, 0);
    EXPECT_FLOAT_EQ(b.lend->value(), 0.0f);
}

// The bank window of a real game screen, through the console.
class BankScreenTest : public GameFixture {
protected:
    // The base class has to build the app and reach the title screen first. The frame after
    // Easy_Start switches to the game screen, and only then does the cast find it; the last frame
    // draws the labels with the fixed text.
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_EQ(run("call Start_scene_contoler.Easy_Start"), "ok");
        app.frame();
        g = dynamic_cast<GameplayScreen*>(app.screen());
        ASSERT_NE(g, nullptr);
        g->text.you_owe = "You owe: ";
        run("frame");
    }
    // Borrowed from the app, which owns the screen, so it holds only while the game screen stays
    // current.
    GameplayScreen* g = nullptr;
};

TEST_F(BankScreenTest, ALoanThroughTheConsole) {
    EXPECT_EQ(run("show Banking"), "ok");
    // The reply gives the number of rows and then their names, here the single star of level 0.
    EXPECT_EQ(run("rows Banking"), "1\nstar");
    EXPECT_EQ(run("max Banking.take"), "60000");
    EXPECT_EQ(run("slide Banking.take 60000"), "ok");
    EXPECT_EQ(run("call Banking.Take_Loan"), "ok");
    EXPECT_EQ(run("get Banking.loaned"), "60000");
    EXPECT_EQ(run("shown Banking.Take_message"), "true");
    // The 30,000 of an easy start plus the 60,000 borrowed. The label and the deposit limit follow
    // only with the next frame, hence the frame before they are read.
    EXPECT_EQ(g->logic.gold, 90000);
    run("frame");
    EXPECT_EQ(run("text Banking.You_owe"), "You owe: 60,000");
    EXPECT_EQ(run("max Banking.lend"), "90000");
    // The repay button of the window opens the panel with its limit.
    auto* open_repay = g->root().find_as<ui::Button>("open_repay");
    ASSERT_NE(open_repay, nullptr);
    // Open_Repay sets the limit during the click, so it can be read without a frame in between:
    // 60,000 owed is less than the 90,000 held.
    open_repay->Click();
    EXPECT_EQ(run("shown Banking.Repay_table"), "true");
    EXPECT_EQ(run("max Banking.repay"), "60000");
    EXPECT_EQ(run("slide Banking.repay 60000"), "ok");
    g->root().find_as<ui::Button>("loan_repay")->Click();
    EXPECT_EQ(run("get Banking.loaned"), "0");
    EXPECT_EQ(run("shown Banking.loan_repayed_message"), "true");
    // The console passes the NaN straight to the method without a slider in between, so Set_Repay
    // itself has to turn it into 0.
    EXPECT_EQ(run("call Banking.Set_Repay nan"), "ok");
    EXPECT_EQ(run("get Banking.repay_sum"), "0");
}

TEST_F(BankScreenTest, EveryFixedLabelIsHandedToTheBinder) {
    for (const char* name : {"Banking", "Cred_score", "Take_loan", "Lend", "Repay_loan", "Close_bank_btn",
                             "close_loan_btn", "close_lend_btn", "close_repay_btn", "lend_btn", "repay_btn",
                             "take_loan_btn", "Msg_loan", "Msg_lend", "Msg_noloans", "Msg_lend_repayed",
                             "Msg_youhaveloan", "Msg_nomoney", "Msg_loan_repayed", "name_bank"}) {
        // Other panels may share a name ("not enough money"), so look for ours.
        ASSERT_GE(g->lang.labels[name].size(), 1u) << name;
        // The size check above matters here: over an empty list this loop would pass without
        // looking at anything.
        for (ui::Label* l : g->lang.labels[name]) EXPECT_NE(l, nullptr) << name;
    }
    // Each bank message box's own text is bound.
    struct Msg {
        ui::Widget* panel;
        const char* label;
    } msgs[] = {{g->bank.Take_message, "Msg_loan"},
                {g->bank.money_lended, "Msg_lend"},
                {g->bank.No_loans_message, "Msg_noloans"},
                {g->bank.Lend_repayed_message, "Msg_lend_repayed"},
                {g->bank.you_have_a_loan_message, "Msg_youhaveloan"},
                {g->bank.no_money, "Msg_nomoney"},
                {g->bank.loan_repayed_message, "Msg_loan_repayed"}};
    for (const auto& m : msgs) {
        ASSERT_NE(m.panel, nullptr) << m.label;
        // Looks only inside this message's own panel, then checks that this very label is among
        // those bound. A label of the same name in another panel would otherwise hide one that was
        // left out.
        auto* text = m.panel->find_as<ui::Label>(m.label);
        ASSERT_NE(text, nullptr) << m.label;
        const auto& bound = g->lang.labels[m.label];
        EXPECT_NE(std::find(bound.begin(), bound.end(), text), bound.end()) << m.label;
    }
    EXPECT_NE(g->help_txt.bank_help, nullptr);
    // Every operation and widget field is reachable.
    for (const char* op : {"Start", "Update", "Change_Values", "Take_Loan", "Lend_money", "Open_Repay",
                           "Loan_Repay", "Rating_Upgrade", "Next_Move", "Bankruptcy"})
        EXPECT_EQ(run(std::string("call Banking.") + op), "ok") << op;
    // Looks up each field by its registered name; a name missing from the registry comes back null
    // and is printed.
    for (const char* w : {"Take_table", "Take_slider", "Take_message", "Repay_table", "No_loans_message",
                          "Lend_repayed_message", "you_have_a_loan_message", "Take_loan_display", "Lend_display",
                          "You_owe", "You_lended", "Repay_loan", "Lend_repay_count", "take", "lend", "repay",
                          "_maxloan", "star", "star_container", "maxloan_sum_text", "loan_percent_text",
                          "lend_percent_text", "no_money", "money_lended", "loan_repayed_message"})
        EXPECT_NE(g->registry().find_widget(std::string("Banking.") + w), nullptr) << w;
}

}  // namespace
