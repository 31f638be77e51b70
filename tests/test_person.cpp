// The character: spending, the month's health and happiness, the job, ageing.
#include <gtest/gtest.h>

#include <limits>

#include "business/business.h"
#include "core/logic.h"
#include "lang/text_manager.h"
#include "person/person.h"
#include "person/person_table_control.h"
#include "platform/random.h"
#include "tests/game_fixture.h"

namespace {

// Wires a Person to its neighbours by hand, with no game screen: real Logic, Business and
// Person_table_control objects, fixed texts, and bare widgets in place of the real layout. Tests
// set fields directly, call one method, then read back the fields and label texts. Luck is steered
// by queueing numbers in rnd. The framework builds a new fixture for each test, so nothing carries
// over between tests, but inside a test the month's state does: a second job search needs a
// Next_Move in between.
class PersonTest : public ::testing::Test {
protected:
    void SetUp() override {
        text.age = "Age: ";
        text.salary = "Salary: ";
        text.job_pos = "Position: ";
        text.none = "Unemployed";
        // Indexed by position_count, so the valid range is 0 to 5, with "CEO" at 5.
        text.positions = {"Assistant", "Manager", "Supervisor", "Head", "VP", "CEO"};

        p.log = &log;
        p.bus = &bus;
        p.text = &text;
        p.random = &rnd;
        bus.log = &log;
        bus.pers = &p;
        table.pers = &p;
        table.text = &text;

        p.health = 50;
        p.happiness = 50;
        // Pointers to members let one loop fill all the label fields. The widgets share one name,
        // so tests reach them through Person's fields and not by a name search.
        ui::Label* Person::*labels[] = {
            &Person::age_sum_text, &Person::age_num_text, &Person::food_costs,    &Person::health_costs,
            &Person::housing_costs, &Person::leisure_costs, &Person::total_costs, &Person::expences_show,
            &Person::salary_display, &Person::job_display, &Person::age_show,
        };
        for (auto m : labels) p.*m = root.add<ui::Label>("label");
        ui::Widget* Person::*panels[] = {&Person::job_found,          &Person::job_not_found,   &Person::next_try,
                                         &Person::business_open,      &Person::Depression_message,
                                         &Person::Disease_message,    &Person::Grow_tbl};
        for (auto m : panels) p.*m = root.add<ui::Panel>("panel");
        p.work_button = root.add<ui::Button>("work");
        p.quit_button = root.add<ui::Button>("quit");
        // Matches a character without a job: the work button is shown and the quit button is not.
        // Hiring and quitting swap the two.
        p.quit_button->Hide();
        p.health_bar = root.add<ui::FillBar>("health_bar");
        p.happiness_bar = root.add<ui::FillBar>("happiness_bar");
    }

    // Writes the counts without going through the arrows, so total_spent is not brought up to date
    // here.
    void set_levels(int32_t level) { p.food_count = p.healthcare_count = p.housing_count = p.leisure_count = level; }
    // Queues 0.5, which is above the 0.4 a search has to beat. Needs job_tried to be false and the
    // business closed, or Goto_job returns without a draw and the queued number stays unused. The
    // ASSERT leaves this helper alone: the calling test still runs on after a failure.
    void hire() {
        rnd.queue(0.5f);
        p.Goto_job();
        ASSERT_TRUE(p.job);
    }
    // `n` months of pay; the search flag and the bars play no part here.
    void work(int n) {
        for (int i = 0; i < n; ++i) p.Job();
    }

    // Declared first, so it is destroyed last, after p, which holds plain pointers to widgets
    // added under this root.
    ui::Widget root{ui::Kind::Node, "root"};
    Logic log;
    Text_manager text;
    ne::Random rnd;
    Business bus;
    Person p;
    Person_table_control table;
};

// At level 0 food costs 500 and housing 1,250, while healthcare and leisure are free, which gives
// 1,750. Costs are positive in their own labels, and the totals carry a minus sign.
TEST_F(PersonTest, SpendingLevelsSetTheCosts) {
    p.Change_Spendings();
    EXPECT_EQ(p.total_spent, 1750);
    EXPECT_EQ(p.food_costs->text(), "500");
    EXPECT_EQ(p.health_costs->text(), "0");
    EXPECT_EQ(p.housing_costs->text(), "1,250");
    EXPECT_EQ(p.leisure_costs->text(), "0");
    EXPECT_EQ(p.total_costs->text(), "-1,750");
    EXPECT_EQ(p.expences_show->text(), "-1,750");

    for (int i = 0; i < 6; ++i) {  // the arrows stop at 4
        p.Food_spending_up();
        p.Healthcare_spending_Up();
        p.Housing_spending_Up();
        p.Leisure_spendings_Up();
    }
    EXPECT_EQ(p.food_count, 4);
    EXPECT_EQ(p.leisure_count, 4);
    // The four top costs are 20,000 food, 40,000 healthcare, 250,000 housing and 25,000 leisure.
    // Change_Spendings is not called again after the clicks, so the arrow methods must refresh the
    // total and the labels themselves.
    EXPECT_EQ(p.total_spent, 335000);
    EXPECT_EQ(p.housing_costs->text(), "250,000");
    EXPECT_EQ(p.total_costs->text(), "-335,000");
    EXPECT_EQ(p.expences_show->text(), "-335,000");

    p.Food_spending_down();
    p.Healthcare_spending_Down();
    p.Housing_spending_Down();
    p.Leisure_spendings_Down();
    // One step down from 4 puts all four at level 3, for 75,200 in total.
    EXPECT_EQ(p.total_spent, 12000 + 15000 + 45000 + 3200);
    for (int i = 0; i < 6; ++i) {  // and at 0
        p.Food_spending_down();
        p.Healthcare_spending_Down();
        p.Housing_spending_Down();
        p.Leisure_spendings_Down();
    }
    EXPECT_EQ(p.healthcare_count, 0);
    EXPECT_EQ(p.housing_count, 0);
    EXPECT_EQ(p.total_spent, 1750);
}

// New value = old value + gain - drop, capped at 100. The cases imply gains of 5, 20, 30 and 50 at
// levels 0, 1, 2 and 4. For example, level 4 with a drop of 40 gives 50 + 50 - 40 = 60, and from
// 70 with a drop of 10 the sum is 110, so the bar stops at 100.
TEST_F(PersonTest, TheMonthMovesTheBarsByGainLessDrop) {
    struct Case {
        int32_t level;
        float drop, start, health_after, happiness_after;
    } cases[] = {
        {0, 10, 50, 45, 45}, {0, 20, 50, 35, 35}, {0, 30, 50, 25, 25}, {0, 40, 50, 15, 15},
        {4, 10, 50, 90, 90}, {4, 40, 50, 60, 60}, {4, 10, 70, 100, 100},  // capped at the maximum
        {2, 25, 98, 100, 100},                                            // +5 from 98 stops at 100
        {1, 10, 50, 60, 60},
    };
    for (const auto& c : cases) {
        set_levels(c.level);
        p.health_drop = p.happiness_drop = c.drop;
        // Start values are set again for each case because Next_Move changes them in place.
        p.health = p.happiness = c.start;
        p.Next_Move();
        EXPECT_EQ(p.health, c.health_after) << c.level << " " << c.drop << " " << c.start;
        EXPECT_EQ(p.happiness, c.happiness_after) << c.level << " " << c.drop << " " << c.start;
        // The bar takes a fraction from 0 to 1, so a health of 45 fills it to 0.45. The tolerant
        // comparison allows for rounding in the division.
        EXPECT_FLOAT_EQ(p.health_bar->fill(), c.health_after / 100);
        EXPECT_FLOAT_EQ(p.happiness_bar->fill(), c.happiness_after / 100);
    }
}

// There is no lower limit on gold: -100 - 1,750 = -1,850. The 777 is a leftover salary that a
// month without a job must reset to 0, and the cleared job_tried lets the character search again.
TEST_F(PersonTest, TheMonthChargesTheSpendingEvenIntoDebt) {
    p.Change_Spendings();
    log.gold = -100;
    log.salary_show = 777;
    p.job_tried = true;
    p.age = 23;
    p.Next_Move();
    EXPECT_EQ(log.gold, -1850);
    EXPECT_EQ(log.salary_show, 0);
    EXPECT_FALSE(p.job_tried);
    // Next_Move refreshes this label but does not raise the age; that is the work of Grow_Up. The
    // number stands here without the "Age: " prefix that age_show has.
    EXPECT_EQ(p.age_num_text->text(), "23");
}

// A message appears when its bar is at zero or below after the month. The two bars are checked
// independently, so 4 and 3, both losing 5, bring up both messages at once.
TEST_F(PersonTest, EmptyBarsShowTheEndMessages) {
    struct Case {
        float health, happiness;
        bool illness, depression;
    } cases[] = {
        {5, 50, true, false},    // exactly 0 after the month
        {5.5f, 50, false, false},  // 0.5 is still alive
        {50, 5, false, true},
        {4, 3, true, true},  // both in the same month
    };
    for (const auto& c : cases) {
        // A shown message stays shown, so both are hidden first. Otherwise the result of an
        // earlier case would leak into the next.
        p.Disease_message->Hide();
        p.Depression_message->Hide();
        p.health = c.health;
        p.happiness = c.happiness;
        p.Next_Move();  // all levels 0: both fall by 5
        EXPECT_EQ(p.Disease_message->shown(), c.illness) << c.health;
        EXPECT_EQ(p.Depression_message->shown(), c.depression) << c.happiness;
    }
    p.Disease_message->Hide();
    p.health = 0;
    // The checks also work on their own, outside Next_Move, and read the current value of the bar.
    p.Disease_Check();
    EXPECT_TRUE(p.Disease_message->shown());
    p.Depression_message->Hide();
    // A fraction above zero still counts as alive. Cutting the value to a whole number before
    // comparing would break this.
    p.happiness = 0.25f;
    p.Depression_Check();
    EXPECT_FALSE(p.Depression_message->shown());
}

TEST_F(PersonTest, JobSearchOncePerMonth) {
    rnd.queue(0.4f);  // not strictly above 0.4
    p.Goto_job();
    EXPECT_TRUE(p.job_not_found->shown());
    EXPECT_FALSE(p.job);
    EXPECT_TRUE(p.job_tried);

    p.Goto_job();  // the same month: no draw
    EXPECT_TRUE(p.next_try->shown());
    // The count is still one, so the second call was stopped by job_tried before it reached the
    // random source.
    EXPECT_EQ(rnd.draws(), 1u);

    // Ending the month clears job_tried; without this call the next search would be refused too.
    p.Next_Move();
    // Just above the limit, so together with the 0.4 earlier it pins down a strict comparison.
    rnd.queue(0.41f);
    p.Goto_job();
    EXPECT_TRUE(p.job);
    EXPECT_TRUE(p.job_found->shown());
    EXPECT_EQ(p.salary_display->text(), "Salary: 2,500");
    EXPECT_EQ(p.job_display->text(), "Position: Assistant");
    EXPECT_FALSE(p.work_button->shown());
    EXPECT_TRUE(p.quit_button->shown());
}

// Ownership is tested before the draw and before job_tried is set, so being turned away does not
// use up the month's search.
TEST_F(PersonTest, ABusinessOwnerCannotLookForAJob) {
    bus.business_open = true;
    p.Goto_job();
    EXPECT_TRUE(p.business_open->shown());
    EXPECT_FALSE(p.job_tried);  // the search is not counted
    EXPECT_FALSE(p.job);
    EXPECT_EQ(rnd.draws(), 0u);
}

// Job pays first, then counts the month and checks for promotion. With experience at 12 nothing
// has changed yet; the 13th call pays 2,500, moves to position 1 and sets the experience back to
// 0. The new 5,500 arrives with the 14th call.
TEST_F(PersonTest, PromotionComesWithThe13thPaidMonth) {
    hire();
    work(12);
    EXPECT_EQ(p.position_count, 0);
    EXPECT_EQ(log.gold, 12 * 2500);
    work(1);
    EXPECT_EQ(log.salary_show, 2500);  // the month's pay is the old position's
    EXPECT_EQ(p.position_count, 1);
    EXPECT_EQ(p.job_exp, 0);
    EXPECT_EQ(p.salary_display->text(), "Salary: 5,500");
    EXPECT_EQ(p.job_display->text(), "Position: Manager");
    work(1);
    EXPECT_EQ(log.salary_show, 5500);
    EXPECT_EQ(log.gold, 13 * 2500 + 5500);

    // Through Next_Move as well: the salary is paid once per month.
    log.gold = 0;
    p.Change_Spendings();
    p.Next_Move();
    // One salary in and one month of spending out: 5,500 - 1,750 = 3,750. A second call to Job
    // inside the month would show up here as 9,250.
    EXPECT_EQ(log.gold, 5500 - 1750);
}

TEST_F(PersonTest, TheTopPositionIsNeverLeft) {
    hire();
    // Starts one step below the top with enough experience, so the next paid month promotes.
    p.position_count = 4;
    p.job_exp = 60;
    work(1);
    EXPECT_EQ(p.position_count, 5);
    EXPECT_EQ(p.job_display->text(), "Position: CEO");
    work(500);
    EXPECT_EQ(p.position_count, 5);
    // Experience still counts at the top, one per month from the 0 set by the promotion, but no
    // longer triggers anything.
    EXPECT_EQ(p.job_exp, 500);
    EXPECT_EQ(log.salary_show, 55000);
}

// Quitting clears the job flag and the labels but leaves position_count and job_exp alone, so a
// rehired character resumes at the old salary of 12,000.
TEST_F(PersonTest, QuittingKeepsThePosition) {
    hire();
    p.position_count = 2;
    p.job_exp = 7;
    p.Quit_Job();
    EXPECT_FALSE(p.job);
    EXPECT_EQ(p.salary_display->text(), "Salary: 0");
    EXPECT_EQ(p.job_display->text(), "Position: Unemployed");
    EXPECT_TRUE(p.work_button->shown());
    EXPECT_FALSE(p.quit_button->shown());
    // Does two things: shows that no pay comes without a job, and clears job_tried so that the
    // hire below can draw again.
    p.Next_Move();
    EXPECT_EQ(log.salary_show, 0);

    hire();
    EXPECT_EQ(p.salary_display->text(), "Salary: 12,000");
    work(1);
    EXPECT_EQ(log.salary_show, 12000);
    // 7 months before quitting plus 1 after; the month without a job added nothing.
    EXPECT_EQ(p.job_exp, 8);
}

// OnShow writes the salary as plain digits, "12000", where Person's own methods write "12,000".
// Both write to the same label, so the text depends on which ran last. The costs keep their
// separators in either case.
TEST_F(PersonTest, ThePanelShowsTheSalaryWithoutSeparators) {
    hire();
    p.position_count = 2;
    p.age = 30;
    table.OnShow();
    EXPECT_EQ(p.salary_display->text(), "Salary: 12000");
    EXPECT_EQ(p.job_display->text(), "Position: Supervisor");
    EXPECT_EQ(p.age_show->text(), "Age: 30");
    EXPECT_FALSE(p.work_button->shown());
    EXPECT_TRUE(p.quit_button->shown());
    EXPECT_EQ(p.total_costs->text(), "-1,750");

    // Clears the flag without Quit_Job, so the labels and buttons can only be right if OnShow
    // derives them from the flag.
    p.job = false;
    table.OnShow();
    EXPECT_EQ(p.salary_display->text(), "Salary: 0");
    EXPECT_EQ(p.job_display->text(), "Position: Unemployed");
    EXPECT_TRUE(p.work_button->shown());
    EXPECT_FALSE(p.quit_button->shown());
}

// The drop depends on the age reached: 10 below 25, 20 from 25, 30 from 30 and 40 from 35. The
// message belongs to the birthday that crosses a limit: 24 to 25 shows it, 25 to 26 does not.
TEST_F(PersonTest, GrowingUpRaisesTheDrops) {
    struct Case {
        int32_t age_before;
        float drop;
        bool message;
    } cases[] = {{21, 10, false}, {24, 20, true}, {25, 20, false}, {29, 30, true},
                 {33, 30, false}, {34, 40, true}, {50, 40, false}};
    for (const auto& c : cases) {
        p.Grow_tbl->Hide();
        p.age = c.age_before;
        p.Grow_Up();
        EXPECT_EQ(p.age, c.age_before + 1);
        EXPECT_EQ(p.age_show->text(), "Age: " + std::to_string(c.age_before + 1));
        EXPECT_EQ(p.health_drop, c.drop) << c.age_before;
        EXPECT_EQ(p.happiness_drop, c.drop);
        EXPECT_EQ(p.Grow_tbl->shown(), c.message) << c.age_before;
    }
}

// Levels outside 0 to 4 count as the nearest end: food -3 costs 500, as at level 0, and healthcare
// 99 costs 40,000, as at level 4. The stored fields can hold anything, so table lookups must not
// use them unchecked.
TEST_F(PersonTest, DamagedLevelsAndPositionsStayInTheTables) {
    p.food_count = -3;
    p.healthcare_count = 99;
    p.housing_count = std::numeric_limits<int32_t>::min();
    p.leisure_count = std::numeric_limits<int32_t>::max();
    p.Change_Spendings();
    EXPECT_EQ(p.total_spent, 500 + 40000 + 1250 + 25000);
    p.Food_spending_down();
    // Leisure holds the largest 32-bit value here, so a plain increment before the limit check
    // would overflow.
    p.Leisure_spendings_Up();
    p.Next_Move();
    EXPECT_EQ(p.health_increase, 5 + 25);
    EXPECT_EQ(p.happiness_increase, 5 + 20);

    // 6 is the first index past the six positions. With job_exp at its maximum, counting one more
    // month must not overflow either.
    for (int32_t pos : {-7, 6, 1000, std::numeric_limits<int32_t>::min()}) {
        p.job = true;
        p.position_count = pos;
        p.job_exp = std::numeric_limits<int32_t>::max();
        p.Job();
        p.Set_Job_Name();
        table.OnShow();
        // The lowest salary in the table is 2,500, so this holds whichever valid position the
        // value is brought back to.
        EXPECT_GE(log.salary_show, 2500) << pos;
    }
    // With maxima of zero no result is compared; the call just has to return.
    p.maxhealth = 0;
    p.maxhappy = 0;
    p.Change_Bars();
    p.age = std::numeric_limits<int32_t>::max();
    p.Grow_Up();
    // Age stops at the largest value instead of wrapping to a negative one.
    EXPECT_EQ(p.age, std::numeric_limits<int32_t>::max());
}

using PersonScreenTest = GameFixture;

// Runs on the full game screen, where the console reads fields, label texts and visibility by name
// and calls methods. It shows that the names are registered and the real widgets are connected.
TEST_F(PersonScreenTest, ANewCharacterStartsHealthyAndTheConsoleReachesIt) {
    GameplayScreen& g = start();
    EXPECT_EQ(run("get Person.health"), "100");
    EXPECT_EQ(run("get Person.happiness"), "100");
    EXPECT_EQ(run("value Person.health_bar"), "1");
    EXPECT_EQ(run("text Person.total_costs"), "-1,750");
    EXPECT_EQ(run("call Person.Food_spending_up"), "ok");
    // One food level up raises food from 500 to 2,000, so 1,750 becomes 3,250.
    EXPECT_EQ(run("get Person.total_spent"), "3250");

    // Queues the next random number through the console, as rnd.queue does in the tests above.
    EXPECT_EQ(run("draws 0.9"), "ok");
    EXPECT_EQ(run("call Person.Goto_job"), "ok");
    EXPECT_EQ(run("get Person.job"), "true");
    EXPECT_EQ(run("shown Person.job_found"), "true");
    g.pers.position_count = 3;
    EXPECT_EQ(run("show Person_table_control"), "ok");  // showing the window refreshes it
    EXPECT_EQ(run("text Person.salary_display"), g.text.salary + "20000");
    EXPECT_EQ(run("shown Person.work_button"), "false");

    // With a job the business refuses to open.
    EXPECT_EQ(run("call business_table_open.Open_Table"), "ok");
    EXPECT_EQ(run("call Business.Call_Open_Business"), "ok");
    EXPECT_EQ(run("shown Business.you_have_job"), "true");
}

TEST_F(PersonScreenTest, TheEndMessagesLeadBackToTheTitle) {
    struct Case {
        const char* field;
        const char* message;
    } cases[] = {{"happiness", "Depression_message"}, {"health", "Disease_message"}};
    for (const auto& c : cases) {
        // Each pass starts a new game, since the one before ended on the title screen.
        GameplayScreen& g = start();
        (std::string(c.field) == "health" ? g.pers.health : g.pers.happiness) = 1;
        EXPECT_EQ(run("call Person.Next_Move"), "ok");
        EXPECT_EQ(run(std::string("shown Person.") + c.message), "true");
        auto* panel = std::string(c.field) == "health" ? g.pers.Disease_message : g.pers.Depression_message;
        ui::Button* back = nullptr;
        // Looks the button up by its kind, as its name does not matter here. The kind check is
        // what makes the static_cast valid.
        for (const auto& ch : panel->children())
            if (ch->kind() == ui::Kind::Button) back = static_cast<ui::Button*>(ch.get());
        ASSERT_NE(back, nullptr);
        back->Click();
        // The screen is read after a full frame has run, not straight after the click.
        app.frame();
        EXPECT_EQ(run("screen"), "title") << c.message;
    }
}

}  // namespace
