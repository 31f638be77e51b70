// The business: types and sizes, opening, the monthly result, upgrades, sale.
#include <gtest/gtest.h>

#include <limits>

#include "business/business.h"
#include "business/business_table_open.h"
#include "core/logic.h"
#include "lang/text_manager.h"
#include "person/person.h"
#include "platform/random.h"
#include "tests/game_fixture.h"

namespace {

// Drives a business by hand and compares its fields, the cash and the label texts with worked
// figures. The fixture wires Business, Logic and Person to one another and supplies widgets and a
// queue of random draws, so that a month has a known result. The usual path is to choose a type
// and a size, open, run months, then upgrade or sell. Cash lives in log.gold and is changed by
// opening, upgrades, months and the sale, so tests set it just before the call they check. The
// last two tests use the whole gameplay screen instead, mostly through console commands, to cover
// the wiring done here by hand.
class BusinessTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Fixed texts keep the expected strings independent of any language data. The ones ending
        // in a space are prefixes: a figure is appended to them.
        text.micro_bus = "Micro";
        text.small_bus = "Small";
        text.med_bus = "Medium";
        text.big_bus = "Big";
        text.corp_bus = "Corporation";
        text.last_m_rev_bus = "Last: ";
        text.sell_cost_bus = "Sale: ";
        text.invested_bus = "Invested: ";
        text.earned_bus = "Earned: ";
        text.stability_bus = "Stability: ";
        text.max_rev_bus = "Profit: ";
        text.max_los_bus = "Loss: ";
        text.stability_bus_short = "Stab ";

        // The links run both ways: the business takes cash from the log and asks the person about
        // a job, while those two point back at it.
        bus.log = &log;
        bus.pers = &pers;
        bus.text = &text;
        bus.random = &rnd;
        log.pers = &pers;
        log.bus = &bus;
        pers.log = &log;
        pers.bus = &bus;

        // Both tables are children of the container, so they can be switched while it stays up.
        // The refusal panels hang from the root and are checked on their own.
        bus.business_container = root.add<ui::Panel>("business_container");
        bus.open_table = bus.business_container->add<ui::Panel>("open_table");
        bus.manage_table = bus.business_container->add<ui::Panel>("manage_table");
        bus.no_money = root.add<ui::Panel>("no_money");
        bus.max_level = root.add<ui::Panel>("max_level");
        bus.you_have_job = root.add<ui::Panel>("you_have_job");
        // Pointers to members let one loop give each label field a widget of its own. A label
        // added to Business for these figures belongs in this list too.
        ui::Label* Business::*labels[] = {
            &Business::revenue_sum,          &Business::sell_cost_show,        &Business::invested_show,
            &Business::revenue_show,         &Business::earned_show,           &Business::stability_show,
            &Business::max_rev_percent_show, &Business::max_los_percent_show,  &Business::business_size,
            &Business::stability_up_cost_show, &Business::max_rev_up_cost_show, &Business::max_los_up_cost_show,
            &Business::stability_manage_show, &Business::max_rev_manage_show,  &Business::max_los_manage_show,
        };
        for (auto m : labels) bus.*m = root.add<ui::Label>("label");
    }

    // A micro business of the given type, opened with `cash` left over.
    void open_micro(int type, int64_t cash_left = 0) {
        // Type and size come before opening, because opening takes its price from the chosen size
        // and a month takes its fractions from the type's levels.
        bus.Business_Type(type);
        bus.Business_Size_Select(0);
        // The extra 1 is needed because cash equal to the investment is refused. Cash is then
        // overwritten, so a test starts from exactly cash_left.
        log.gold = 20000 + cash_left + 1;
        bus.Call_Open_Business();
        // A failed ASSERT returns only from this helper; the calling test carries on.
        ASSERT_TRUE(bus.business_open);
        log.gold = cash_left;
    }
    // One month with the two draws given.
    void month(float u, float r) {
        // Order matters: the first draw decides between profit and loss, the second how large the
        // result is.
        rnd.queue(u);
        rnd.queue(r);
        bus.NextMove();
        // An empty queue proves that the month took exactly two draws, so none is left over to
        // shift the next month's results.
        EXPECT_EQ(rnd.queued(), 0u);
    }

    // Declared first and so destroyed last, after the objects whose pointers lead to its widgets.
    ui::Widget root{ui::Kind::Node, "root"};
    Logic log;
    Text_manager text;
    ne::Random rnd;
    Person pers;
    Business bus;
};

// A profit level is worth 3.5% each, and a loss level takes 3 points off 35%. Type 0 has levels 4
// and 4: 4 * 3.5 = 14% profit and 35 - 4 * 3 = 23% loss. A higher loss level therefore means a
// smaller loss.
TEST_F(BusinessTest, TypesSetLevelsAndTheirPercentages) {
    struct Case {
        int index, stability, max_rev, max_los;
        const char *rev, *los;
    } cases[] = {
        {0, 2, 4, 4, "Profit: 14%", "Loss: 23%"},   {1, 5, 1, 5, "Profit: 3.5%", "Loss: 20%"},
        {2, 3, 3, 3, "Profit: 10.5%", "Loss: 26%"}, {3, 1, 5, 1, "Profit: 17.5%", "Loss: 32%"},
        {4, 4, 2, 2, "Profit: 7%", "Loss: 29%"},
    };
    for (const auto& c : cases) {
        bus.Business_Type(c.index);
        EXPECT_EQ(bus.stability, c.stability) << c.index;
        EXPECT_EQ(bus.max_rev, c.max_rev);
        EXPECT_EQ(bus.max_los, c.max_los);
        // The comparison is exact, so the expected value is computed in double and then narrowed
        // to float; arithmetic done in float could differ in the last bit.
        EXPECT_EQ(bus.max_rev_percent, static_cast<float>(c.max_rev * 0.035));
        EXPECT_EQ(bus.max_los_percent, static_cast<float>(0.35 - c.max_los * 0.03));
        EXPECT_EQ(bus.max_rev_percent_show->text(), c.rev);
        EXPECT_EQ(bus.max_los_percent_show->text(), c.los);
        EXPECT_EQ(bus.max_rev_manage_show->text(), c.rev);
        EXPECT_EQ(bus.max_los_manage_show->text(), c.los);
        EXPECT_EQ(bus.stability_show->text(), "Stability: " + std::to_string(c.stability));
        EXPECT_EQ(bus.stability_manage_show->text(), "Stab " + std::to_string(c.stability));
    }
}

TEST_F(BusinessTest, EveryLevelShowsItsPercentage) {
    const char* rev[] = {"3.5", "7", "10.5", "14", "17.5", "21", "24.5", "28", "31.5", "35"};
    const char* los[] = {"32", "29", "26", "23", "20", "17", "14", "11", "8", "5"};
    for (int level = 1; level <= 10; ++level) {
        // The levels are written directly, since the five types cover only levels 1 to 5 and the
        // rest are reached by upgrades.
        bus.max_rev = bus.max_los = level;
        bus.Business_Type(-1);  // not a type: only the fractions follow the levels
        EXPECT_EQ(bus.max_rev_percent_show->text(), std::string("Profit: ") + rev[level - 1] + "%") << level;
        EXPECT_EQ(bus.max_los_percent_show->text(), std::string("Loss: ") + los[level - 1] + "%") << level;
        EXPECT_EQ(bus.max_rev, level);
    }
}

TEST_F(BusinessTest, SizesSetTheInvestmentAndName) {
    struct Case {
        int index;
        int32_t invest;
        const char* name;
    } cases[] = {{0, 20000, "Micro"},   {1, 100000, "Small"},     {2, 1000000, "Medium"},
                 {3, 10000000, "Big"}, {4, 50000000, "Corporation"}};
    for (const auto& c : cases) {
        bus.Business_Size_Select(c.index);
        EXPECT_EQ(bus._invest, c.invest);
        EXPECT_EQ(bus.business_size->text(), c.name);
    }
    // An index outside 0 to 4 changes nothing, so the last valid choice must still stand.
    bus.Business_Size_Select(5);
    bus.Business_Size_Select(-1);
    EXPECT_EQ(bus._invest, 50000000);
    EXPECT_EQ(bus.business_size->text(), "Corporation");
}

TEST_F(BusinessTest, OpeningNeedsCashStrictlyAboveTheInvestment) {
    bus.Business_Type(0);
    bus.Business_Size_Select(0);
    // Shown first so that the later check proves that opening hides it.
    bus.open_table->Show();
    log.gold = 20000;
    bus.Call_Open_Business();
    EXPECT_TRUE(bus.no_money->shown());
    EXPECT_FALSE(bus.business_open);
    // A refusal must leave no trace: no cash taken and nothing booked as invested.
    EXPECT_EQ(log.gold, 20000);
    EXPECT_EQ(bus.invested, 0);

    bus.no_money->Hide();
    log.gold = 20001;
    bus.Call_Open_Business();
    EXPECT_FALSE(bus.no_money->shown());
    EXPECT_TRUE(bus.business_open);
    EXPECT_EQ(log.gold, 1);
    EXPECT_EQ(bus.revenue_base, 20000);
    EXPECT_EQ(bus.invested, 20000);
    // Each upgrade starts at a tenth of the investment: 20,000 / 10 = 2,000.
    EXPECT_EQ(bus.stability_up_cost, 2000);
    EXPECT_EQ(bus.max_rev_up_cost, 2000);
    EXPECT_EQ(bus.max_los_up_cost, 2000);
    EXPECT_FALSE(bus.open_table->shown());
    EXPECT_TRUE(bus.manage_table->shown());
    EXPECT_EQ(bus.invested_show->text(), "Invested: 20,000");
    EXPECT_EQ(bus.revenue_show->text(), "Last: 0");
    EXPECT_EQ(bus.sell_cost_show->text(), "Sale: 0");
    EXPECT_EQ(bus.stability_up_cost_show->text(), "2,000");
}

TEST_F(BusinessTest, AJobRefusesTheOpeningBeforeTheCashIsLookedAt) {
    bus.Business_Size_Select(0);
    pers.job = true;
    // With no cash at all, only the job panel may appear, which shows that the job is tested
    // first. With ample cash, the job alone must still block the opening.
    for (int64_t cash : {int64_t{0}, int64_t{1000000}}) {
        log.gold = cash;
        bus.Call_Open_Business();
        EXPECT_TRUE(bus.you_have_job->shown());
        EXPECT_FALSE(bus.no_money->shown());
        EXPECT_FALSE(bus.business_open);
        EXPECT_EQ(log.gold, cash);
    }
}

TEST_F(BusinessTest, UpgradesRaiseLevelAndPrice) {
    open_micro(0, 10000);
    bus.Stability_Upgrade();
    EXPECT_EQ(bus.stability, 3);
    EXPECT_EQ(log.gold, 8000);
    // A price grows by a fifth with each purchase: 2,000 becomes 2,400, then 2,880.
    EXPECT_EQ(bus.stability_up_cost, 2400);
    EXPECT_EQ(bus.invested, 22400);  // the raised price, not the one paid
    EXPECT_EQ(bus.stability_up_cost_show->text(), "2,400");
    EXPECT_EQ(bus.stability_manage_show->text(), "Stab 3");

    // Each upgrade keeps its own price, so these two still cost 2,000 each although stability has
    // risen to 2,400. Cash goes from 8,000 to 4,000.
    bus.Max_Rev_Upgrade();
    EXPECT_EQ(bus.max_rev, 5);
    EXPECT_EQ(bus.max_rev_percent, static_cast<float>(5 * 0.035));
    EXPECT_EQ(bus.max_rev_manage_show->text(), "Profit: 17.5%");
    bus.Max_Loses_Upgrade();
    EXPECT_EQ(bus.max_los, 5);
    EXPECT_EQ(bus.max_los_percent, static_cast<float>(0.35 - 5 * 0.03));
    EXPECT_EQ(bus.max_los_manage_show->text(), "Loss: 20%");
    EXPECT_EQ(log.gold, 4000);
    EXPECT_EQ(bus.invested, 22400 + 2400 + 2400);

    // Cash equal to the price is enough; one unit less is not.
    log.gold = 2400;
    bus.Stability_Upgrade();
    EXPECT_EQ(bus.stability, 4);
    EXPECT_EQ(bus.stability_up_cost, 2880);
    log.gold = 2879;
    bus.Stability_Upgrade();
    EXPECT_TRUE(bus.no_money->shown());
    EXPECT_EQ(bus.stability, 4);
    EXPECT_EQ(log.gold, 2879);
}

TEST_F(BusinessTest, TopLevelRefusalsTestCashBeforeLevel) {
    // Pairing each upgrade method with the level it raises lets one loop hold all three to the
    // same rules.
    struct Op {
        void (Business::*up)();
        int32_t Business::*level;
    } ops[] = {{&Business::Stability_Upgrade, &Business::stability},
               {&Business::Max_Rev_Upgrade, &Business::max_rev},
               {&Business::Max_Loses_Upgrade, &Business::max_los}};
    open_micro(0);
    for (const auto& op : ops) {
        bus.*op.level = 10;
        // Not enough cash: the cash test comes first.
        log.gold = 1999;
        (bus.*op.up)();
        EXPECT_TRUE(bus.no_money->shown());
        EXPECT_FALSE(bus.max_level->shown());
        bus.no_money->Hide();
        // Enough cash: the level refuses and nothing is paid.
        log.gold = 1000000;
        (bus.*op.up)();
        EXPECT_TRUE(bus.max_level->shown());
        EXPECT_FALSE(bus.no_money->shown());
        bus.max_level->Hide();
        EXPECT_EQ(bus.*op.level, 10);
        EXPECT_EQ(log.gold, 1000000);
    }
    // None of the six refused calls may add to the invested sum.
    EXPECT_EQ(bus.invested, 20000);
}

TEST_F(BusinessTest, MonthlyResultFollowsTheDraws) {
    // Type 3 has profit level 5 and loss level 1, so on 20,000 a month lies between 20,000 * 0.175
    // = 3,500 and -20,000 * 0.32 = -6,400. Starting with no cash makes log.gold equal to the
    // earned total.
    open_micro(3);
    month(1.0f, 1.0f);  // best case of a finance business
    EXPECT_EQ(bus.revenue, 3500);
    EXPECT_EQ(log.gold, 3500);
    EXPECT_EQ(bus.earned, 3500);
    EXPECT_EQ(bus.revenue_sum->text(), "3,500");
    EXPECT_EQ(bus.revenue_show->text(), "Last: 3,500");
    EXPECT_EQ(bus.earned_show->text(), "Earned: 3,500");

    // In a loss month the second draw works the other way round: 0 gives the full loss and 1 gives
    // none. Cash may go below zero: 3,500 - 6,400 = -2,900.
    month(0.0f, 0.0f);  // worst case: the whole loss fraction
    EXPECT_EQ(bus.revenue, -6400);
    EXPECT_EQ(bus.earned, -2900);
    EXPECT_EQ(log.gold, -2900);
    EXPECT_EQ(bus.revenue_sum->text(), "-6,400");

    month(0.0f, 1.0f);  // a loss month whose draw lands on 0
    EXPECT_EQ(bus.revenue, 0);
    EXPECT_EQ(bus.revenue_sum->text(), "0");
}

TEST_F(BusinessTest, ProfitableMonthsDependOnStabilityAndEconomy) {
    // The boundaries fit u >= 0.5 - 0.03 * stability - 0.1 * e_index. Stability 1 with e_index -3
    // gives 0.5 - 0.03 + 0.3 = 0.77; stability 2 with e_index 0 gives 0.44. Rows 0.0001 or 0.0002
    // apart pin each boundary from both sides.
    struct Case {
        int32_t stability, e_index;
        float u;
        bool profit;
    } cases[] = {
        {1, -3, 0.7701f, true}, {1, -3, 0.7699f, false}, {1, -3, 1.0f, true},
        {2, 0, 0.44f, true},    {2, 0, 0.4399f, false},  {10, 3, 0.0f, true},
        {1, 0, 0.47f, true},    {1, 0, 0.4699f, false},
    };
    open_micro(0);
    for (const auto& c : cases) {
        bus.stability = c.stability;
        log.e_index = c.e_index;
        // A second draw of 0.5 keeps the result away from zero in both directions; a draw of 1
        // would turn a loss into 0 and hide its sign.
        month(c.u, 0.5f);
        EXPECT_EQ(bus.sign_choose >= 0.5f, c.profit) << c.stability << " " << c.e_index << " " << c.u;
        EXPECT_EQ(bus.revenue > 0, c.profit) << c.u;
        EXPECT_EQ(bus.revenue < 0, !c.profit) << c.u;
    }
}

TEST_F(BusinessTest, SalePriceFollowsTheLastSixResults) {
    open_micro(0);  // IT: profit up to 14% of 20,000 = 2,800
    // r = 0.5 of 0.14 gives 1,400 a month; r = 1 gives 2,800.
    for (int m = 0; m < 6; ++m) {
        // The first month is made larger on purpose. If it still counted after the seventh, the
        // price would be (2,800 + 5 * 1,400) * 10 = 98,000, not 84,000.
        month(1.0f, m == 0 ? 1.0f : 0.5f);
        // Six results are not enough for a price; it appears with the seventh.
        EXPECT_EQ(bus.sell_price, 0) << m;
    }
    month(1.0f, 0.5f);
    EXPECT_EQ(bus.av_revenue.size(), 6u);
    EXPECT_EQ(bus.sell_price, 6 * 1400 * 10);  // the first result has dropped out
    EXPECT_EQ(bus.sell_cost_show->text(), "Sale: 84,000");

    // Losses that outweigh the profits sell for nothing, never for less.
    for (int m = 0; m < 6; ++m) month(0.0f, 0.0f);
    EXPECT_LT(bus.av_revenue.back(), 0);
    EXPECT_EQ(bus.sell_price, 0);
    int64_t before = log.gold;
    bus.Sell_Business();
    EXPECT_EQ(log.gold, before);
}

TEST_F(BusinessTest, SellingClosesTheBusiness) {
    open_micro(0);
    for (int m = 0; m < 7; ++m) month(1.0f, 0.5f);
    // Seven months at 1,400 give 9,800, which covers the price of 2,000. The upgrade leaves the
    // sale price at 84,000, because that follows results and not levels.
    bus.Stability_Upgrade();  // cash from the results pays it
    bus.business_container->Show();
    int64_t cash = log.gold;
    bus.Sell_Business();
    EXPECT_FALSE(bus.business_open);
    EXPECT_EQ(log.gold, cash + 84000);
    EXPECT_EQ(bus.sell_price, 0);
    EXPECT_EQ(bus.revenue_base, 0);
    EXPECT_EQ(bus.revenue, 0);
    EXPECT_EQ(bus.invested, 0);
    EXPECT_EQ(bus._invest, 0);
    EXPECT_EQ(bus.earned, 0);
    EXPECT_TRUE(bus.av_revenue.empty());
    EXPECT_FALSE(bus.manage_table->shown());
    EXPECT_FALSE(bus.business_container->shown());
    // Levels and prices stay until the next type is chosen.
    EXPECT_EQ(bus.stability, 3);
    EXPECT_EQ(bus.stability_up_cost, 2400);
    EXPECT_EQ(bus.invested_show->text(), "Invested: 0");

    // Without a business the month only writes the summary line.
    bus.NextMove();
    // Seven months at two draws each make 14, so the call after the sale drew nothing.
    EXPECT_EQ(rnd.draws(), 14u);
    EXPECT_EQ(bus.revenue_sum->text(), "0");
}

TEST_F(BusinessTest, OpenTableShowsTheRightPanel) {
    business_table_open t;
    t.bus = &bus;
    t.Start_table = bus.open_table;
    t.Manage_table = bus.manage_table;
    t.Business_container = bus.business_container;
    t.Business_type_select = root.add<ui::Widget>(ui::Kind::Node, "Business_type_select");
    t.Business_size_select = root.add<ui::Widget>(ui::Kind::Node, "Business_size_select");
    auto* type = t.Business_type_select->add<ui::Dropdown>("type", 5);
    auto* size = t.Business_size_select->add<ui::Dropdown>("size", 5);
    // Start finds the two drop-downs inside their selector nodes, so they must be added before it
    // runs.
    t.Start();
    EXPECT_EQ(t.type, type);
    EXPECT_EQ(t.size, size);

    // The drop-downs and the business are both moved off their first entries, so the checks below
    // can tell a reset from values that were never changed.
    type->set_value_silent(3);
    size->set_value_silent(2);
    bus.Business_Type(3);
    bus.Business_Size_Select(2);
    t.Open_Table();
    EXPECT_TRUE(bus.business_container->shown());
    EXPECT_TRUE(bus.open_table->shown());
    EXPECT_FALSE(bus.manage_table->shown());
    EXPECT_EQ(type->value(), 0);
    EXPECT_EQ(size->value(), 0);
    EXPECT_EQ(bus._invest, 20000);
    // Opening the table resets the business as well as the drop-downs: stability 2 belongs to type
    // 0 and 20,000 to size 0.
    EXPECT_EQ(bus.stability, 2);
    EXPECT_EQ(bus.business_size->text(), "Micro");

    log.gold = 50000;
    bus.Call_Open_Business();
    // Hidden again so that the next Open_Table has to show the container itself, now with the
    // management panel because a business is open.
    bus.business_container->Hide();
    t.Open_Table();
    EXPECT_TRUE(bus.business_container->shown());
    EXPECT_TRUE(bus.manage_table->shown());
    EXPECT_FALSE(bus.open_table->shown());
}

TEST_F(BusinessTest, DamagedLevelsAndHugeAmountsStaySafe) {
    open_micro(0);
    bus.stability = std::numeric_limits<int32_t>::max();
    bus.max_rev = 1000;
    bus.max_los = std::numeric_limits<int32_t>::min();
    // Not a type, so the extreme levels stay and only the fractions are worked out from them.
    bus.Business_Type(99);
    log.gold = std::numeric_limits<int64_t>::max() - 10;
    month(1.0f, 1.0f);
    // Cash stops at the largest int64_t instead of wrapping to a negative amount.
    EXPECT_EQ(log.gold, std::numeric_limits<int64_t>::max());
    bus.Stability_Upgrade();
    bus.Max_Rev_Upgrade();
    EXPECT_TRUE(bus.max_level->shown());
    // The level cap refuses anything above 9, so the largest int32_t is not incremented and cannot
    // overflow.
    EXPECT_EQ(bus.stability, std::numeric_limits<int32_t>::max());
    bus.Max_Loses_Upgrade();  // a level below 1 is not "above 9"
    EXPECT_EQ(bus.max_los, std::numeric_limits<int32_t>::min() + 1);

    bus.max_rev_up_cost = std::numeric_limits<int32_t>::max();
    bus.max_rev = 1;
    bus.Max_Rev_Upgrade();
    // A fifth more would not fit in int32_t, so the price stays at its maximum. The level is set
    // to 1 first, otherwise the cap would refuse the purchase and the price would not be touched.
    EXPECT_EQ(bus.max_rev_up_cost, std::numeric_limits<int32_t>::max());

    bus.earned = std::numeric_limits<int64_t>::min() + 5;
    bus.revenue_base = std::numeric_limits<int32_t>::max();
    bus.stability = 1;
    bus.max_los = 1;
    // The fractions are not recomputed when a level is written directly; this call refreshes them
    // before the month uses them.
    bus.Business_Type(-1);
    month(0.0f, 0.0f);
    // The loss is about 0.32 * 2,147,483,647, far more than the 5 left above the minimum, so the
    // total has to stop there.
    EXPECT_EQ(bus.earned, std::numeric_limits<int64_t>::min());
    for (int i = 0; i < 20; ++i) bus.av_revenue.push_back(std::numeric_limits<int32_t>::max());
    month(1.0f, 1.0f);
    // One month must trim an overfull list down to six, not just drop a single entry. Five of the
    // six kept are the largest int32_t, and their sum must not wrap to a negative price.
    EXPECT_EQ(bus.av_revenue.size(), 6u);
    EXPECT_GT(bus.sell_price, 0);
}

using BusinessScreenTest = GameFixture;

TEST_F(BusinessScreenTest, TheConsoleRunsABusiness) {
    GameplayScreen& g = start();
    EXPECT_EQ(run("call business_table_open.Open_Table"), "ok");
    EXPECT_EQ(run("shown Business.open_table"), "true");
    EXPECT_EQ(run("shown Business.business_container"), "true");
    EXPECT_EQ(run("call Business.Business_Type 3"), "ok");
    EXPECT_EQ(run("get Business.stability"), "1");
    EXPECT_EQ(run("call Business.Business_Size_Select 1"), "ok");
    EXPECT_EQ(run("get Business._invest"), "100000");
    EXPECT_EQ(run("call Business.Call_Open_Business"), "ok");
    // The start cash is 30,000, as the 10,000 left after paying 20,000 shows below, so the small
    // size at 100,000 is refused and the micro size is accepted.
    EXPECT_EQ(run("shown Business.no_money"), "true");
    EXPECT_EQ(run("call Business.Business_Size_Select 0"), "ok");
    EXPECT_EQ(run("call Business.Call_Open_Business"), "ok");
    EXPECT_EQ(run("get Business.business_open"), "true");
    EXPECT_EQ(run("shown Business.manage_table"), "true");
    EXPECT_EQ(g.logic.gold, 10000);
    EXPECT_EQ(run("text Business.stability_up_cost_show"), "2,000");

    // The type drop-down reaches the business, and the owner cannot take a job.
    auto* type = dynamic_cast<ui::Dropdown*>(g.root().find("Business_type_select")->find("type"));
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(g.lang.bus_type, type);
    EXPECT_EQ(type->options().size(), 5u);
    // Unlike the silent setter used earlier, this one notifies the business, which takes over the
    // levels of type 4 even though it is already open.
    type->set_value(4);
    EXPECT_EQ(g.bus.stability, 4);
    EXPECT_EQ(run("call Person.Goto_job"), "ok");
    EXPECT_EQ(run("shown Person.business_open"), "true");
    EXPECT_EQ(run("get Person.job_tried"), "false");

    EXPECT_EQ(run("draws 1 1"), "ok");
    // Called directly on the business, so both queued draws go to its own month.
    g.bus.NextMove();
    EXPECT_EQ(run("text Business.revenue_sum"), "1,400");  // retail now: 7% of 20,000
    EXPECT_EQ(run("call Business.Sell_Business"), "ok");
    EXPECT_EQ(run("shown Business.business_container"), "false");
    // Showing by the object's name brings back the container that the sale has just hidden.
    EXPECT_EQ(run("show Business"), "ok");
    EXPECT_TRUE(g.bus.business_container->shown());
}

TEST_F(BusinessScreenTest, AContinuedBusinessShowsItsFigures) {
    GameplayScreen& g = start();
    // As a loaded game leaves it: the fields set, the labels not yet written.
    g.bus.business_open = true;
    g.bus.invested = 1234567;
    g.bus.stability = 7;
    // 4,147 is what a price of 2,000 reaches after four raises of a fifth: 2,400, 2,880, 3,456,
    // 4,147.
    g.bus.max_rev_up_cost = 4147;
    // Opening the table must write the labels from the fields, since no opening or upgrade has run
    // here to do it.
    EXPECT_EQ(run("call business_table_open.Open_Table"), "ok");
    EXPECT_EQ(run("shown Business.manage_table"), "true");
    EXPECT_EQ(run("shown Business.open_table"), "false");
    EXPECT_EQ(run("text Business.invested_show"), g.text.invested_bus + "1,234,567");
    EXPECT_EQ(run("text Business.stability_manage_show"), g.text.stability_bus_short + "7");
    EXPECT_EQ(run("text Business.max_rev_up_cost_show"), "4,147");
}

}  // namespace
