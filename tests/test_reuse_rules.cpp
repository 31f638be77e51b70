// The rules a reused screen relies on, checked on the real game screen. A
// refresh put off while its panel is closed writes nothing but the labels it
// was given: the reset of a reused screen drops what such a refresh owes and
// puts back only those labels, so a refresh that wrote any other widget would
// leave that widget as the last game left it.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui.h"
#include "tests/game_fixture.h"

namespace {

// The labels of each put-off refresh on a screen.
using Refreshes = std::map<ui::PutOff*, std::set<uint64_t>>;

void collect(const ui::Widget& w, Refreshes& out) {
    if (w.kind() == ui::Kind::Label)
        if (ui::PutOff* p = static_cast<const ui::Label&>(w).put_off_refresh()) out[p].insert(w.id());
    for (const auto& c : w.children()) collect(*c, out);
}

// Every widget of the tree, by id, with its edit stamp, in tree order.
void stamps(const ui::Widget& w, std::vector<std::pair<uint64_t, uint64_t>>& out) {
    out.emplace_back(w.id(), w.edited());
    for (const auto& c : w.children()) stamps(*c, out);
}

// A refresh named by its first label.
std::string name(GameplayScreen& g, const std::set<uint64_t>& labels) {
    const ui::Widget* w = labels.empty() ? nullptr : ui::find_by_id(g.root(), *labels.begin());
    return w != nullptr ? w->name() : "?";
}

class ReuseRules : public GameFixture {};

// A game played for a year with the panels closed, trading a different asset
// each month, with a loan, a deposit and a repayment: after each month every
// refresh that is owed is run alone, and the widgets whose stamps moved must be
// its own labels (or those of a refresh it made run by reading one of them).
// The tree keeps its shape. Each refresh must have written at least once, so
// that the check is no empty one.
TEST_F(ReuseRules, APutOffRefreshWritesOnlyItsOwnLabels) {
    GameplayScreen& g = start();
    Refreshes refreshes;
    collect(g.root(), refreshes);
    ASSERT_GE(refreshes.size(), 5u);
    std::map<ui::PutOff*, int> wrote;
    for (int m = 0; m < 12; ++m) {
        const std::vector<std::string> moves[] = {
            {"call Banking.Set_loan_sum 5000", "call Banking.Take_Loan"},
            {"call Banking.Set_lend_sum 2000", "call Banking.Lend_money"},
            {"call Banking.Set_Repay 1000", "call Banking.Loan_Repay"},
        };
        run("call Logic.Set_Choice " + std::to_string(1 + m % 11));
        run("call Logic.SetBuyQuantity " + std::to_string(1 + m));
        if (m % 2 == 0) run("call Logic.Buy");
        for (const std::string& line : moves[m % 3]) run(line);
        app.frame();
        run("call Logic.NextMove");
        app.frame();
        for (auto& [refresh, labels] : refreshes) {
            if (!refresh->due()) continue;
            SCOPED_TRACE("month " + std::to_string(m) + ", the refresh of " + name(g, labels));
            std::vector<ui::PutOff*> owed;
            for (auto& [other, l] : refreshes)
                if (other->due()) owed.push_back(other);
            std::vector<std::pair<uint64_t, uint64_t>> before, after;
            stamps(g.root(), before);
            refresh->now();
            stamps(g.root(), after);
            std::set<uint64_t> allowed = labels;
            for (ui::PutOff* other : owed)
                if (!other->due()) allowed.insert(refreshes[other].begin(), refreshes[other].end());
            ASSERT_EQ(after.size(), before.size());
            for (size_t i = 0; i < after.size(); ++i) {
                ASSERT_EQ(after[i].first, before[i].first);
                if (after[i].second == before[i].second) continue;
                EXPECT_TRUE(allowed.count(after[i].first)) << "wrote " << ui::find_by_id(g.root(), after[i].first)->name();
                if (labels.count(after[i].first)) ++wrote[refresh];
            }
        }
    }
    for (auto& [refresh, labels] : refreshes) EXPECT_GT(wrote[refresh], 0) << name(g, labels);
}

}  // namespace
