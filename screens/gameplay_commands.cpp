// The game screen's commands: the check of each (which changes nothing), its
// action through the game's own operations, and the replay of a list.
//
//   Checks and actions ........ check_command, run (one case a command)
//   The entry point ........... issue_command
//   Replay .................... replay_commands
#include "screens/gameplay_commands.h"

#include <algorithm>

#include "core/asset_count.h"
#include "menu/start_scene_contoler.h"
#include "play/replay.h"
#include "platform/app.h"
#include "platform/safe_math.h"
#include "screens/gameplay.h"

namespace {

using ne::CommandKind;

bool up(const ui::Widget* w) { return w != nullptr && w->shown(); }

CommandAnswer refuse(const char* code) { return {code, nullptr}; }
CommandAnswer message(ui::Widget* panel) { return {"message", panel}; }

// What a slider bounded by `bound` lets through: its maximum is the bound as a
// float, which above 2^24 may lie a little beyond the bound itself.
int64_t slider_limit(int64_t bound) {
    return std::max(bound, ne::trunc_i64(static_cast<double>(static_cast<float>(bound))));
}

bool in(int64_t v, int64_t lo, int64_t hi) { return v >= lo && v <= hi; }

int32_t& level_of(Person& p, int64_t category) {
    switch (category) {
        case 0: return p.food_count;
        case 1: return p.healthcare_count;
        case 2: return p.housing_count;
        default: return p.leisure_count;
    }
}

int32_t& quality_of(Business& b, int64_t q, int32_t*& price) {
    switch (q) {
        case 0: price = &b.stability_up_cost; return b.stability;
        case 1: price = &b.max_rev_up_cost; return b.max_rev;
        default: price = &b.max_los_up_cost; return b.max_los;
    }
}

// The buy limit of an asset, as its buy slider gets it when the asset is chosen.
int64_t buy_limit(Logic& L, int32_t asset) {
    const int32_t was = L.choice;
    L.choice = asset;
    const int64_t limit = L.BuyLimit();
    L.choice = was;
    return limit;
}

}  // namespace

int32_t spending_level(const Person& p, int64_t category) { return level_of(const_cast<Person&>(p), category); }

void open_business_window(GameplayScreen& s, business_table_open& t) {
    // Once the commands have chosen the first size and type (and set the
    // drop-downs to them), the start panel only has to be shown: Open_Table
    // would choose them a second time. Refused (the game is over), the
    // window opens as Open_Table opens it.
    if (!s.bus.business_open && issue_command(s, {CommandKind::business_size, 0}).ran() &&
        issue_command(s, {CommandKind::business_type, 0}).ran()) {
        if (t.Business_container) t.Business_container->Show();
        if (t.Start_table) t.Start_table->Show();
        return;
    }
    t.Open_Table();
}

bool game_over(GameplayScreen& s) {
    return s.logic.game_won || up(s.logic.win) || up(s.logic.loose) || up(s.pers.Disease_message) ||
           up(s.pers.Depression_message);
}

CommandAnswer check_command(GameplayScreen& s, const ne::Command& c) {
    if (ne::command_info(c.kind) == nullptr) return refuse("out_of_range");
    if (game_over(s)) return refuse("game_over");
    Logic& L = s.logic;
    Banking& bank = s.bank;
    Business& bus = s.bus;
    Person& p = s.pers;
    switch (c.kind) {
        case CommandKind::next_month:
        case CommandKind::resume:
            return {};
        case CommandKind::buy: {
            if (!in(c.a, 1, kAssetCount)) return refuse("out_of_range");
            if (L.gold <= 0) return message(L.no_money1);
            if (c.b < 1) return refuse("nothing");
            if (c.b > buy_limit(L, static_cast<int32_t>(c.a))) return refuse("out_of_range");
            return {};
        }
        case CommandKind::sell: {
            if (!in(c.a, 1, kAssetCount)) return refuse("out_of_range");
            if (c.b < 1) return refuse("nothing");
            if (c.b > *L.asset(static_cast<int32_t>(c.a)).holding) return refuse("out_of_range");
            return {};
        }
        case CommandKind::forecast:
            if (L.forecast_tried) return message(L.btc_next_mon_try);
            return {};
        case CommandKind::loan:
            if (bank.loaned != 0) return message(bank.you_have_a_loan_message);
            if (c.a < 1) return refuse("nothing");
            if (c.a > std::min<int64_t>(ne::kI32Max, slider_limit(bank.maxloan))) return refuse("out_of_range");
            return {};
        case CommandKind::repay:
            if (bank.loaned < 1) return message(bank.No_loans_message);
            if (c.a < 1) return refuse("nothing");
            if (c.a > slider_limit(std::min<int64_t>(L.gold, bank.loaned))) return refuse("out_of_range");
            return {};
        case CommandKind::deposit:
            if (L.gold < 1) return message(bank.no_money);
            // A deposit of 0 still starts the term again, as the control does.
            if (c.a < 0 || c.a > std::min<int64_t>(ne::kI32Max, slider_limit(L.gold))) return refuse("out_of_range");
            return {};
        case CommandKind::business_type:
        case CommandKind::business_size:
            // The drop-downs reach the business's qualities even while one is open.
            if (!in(c.a, 0, 4)) return refuse("out_of_range");
            return {};
        case CommandKind::open_business:
            if (!in(c.a, 0, 4) || !in(c.b, 0, 4) || bus.business_open) return refuse("out_of_range");
            if (p.job) return message(bus.you_have_job);
            if (!(L.gold > Business::size_invest(static_cast<int32_t>(c.b)))) return message(bus.no_money);
            return {};
        case CommandKind::upgrade: {
            if (!in(c.a, 0, 2) || !bus.business_open) return refuse("out_of_range");
            int32_t* price = nullptr;
            const int32_t level = quality_of(bus, c.a, price);
            if (L.gold < *price) return message(bus.no_money);
            if (level > 9) return message(bus.max_level);
            return {};
        }
        case CommandKind::sell_business:
            if (!bus.business_open) return refuse("out_of_range");
            return {};
        case CommandKind::spending:
            if (!in(c.a, 0, 3) || !in(c.b, 0, 4)) return refuse("out_of_range");
            if (level_of(p, c.a) == c.b) return refuse("nothing");
            return {};
        case CommandKind::find_job:
            if (bus.business_open) return message(p.business_open);
            if (p.job_tried) return message(p.next_try);
            return {};
        case CommandKind::quit_job:
            if (!p.job) return refuse("nothing");
            return {};
    }
    return refuse("out_of_range");
}

namespace {

// The action of a command the check let through; whether it changed the game.
bool run(GameplayScreen& s, const ne::Command& c) {
    Logic& L = s.logic;
    Banking& bank = s.bank;
    Business& bus = s.bus;
    Person& p = s.pers;
    switch (c.kind) {
        case CommandKind::next_month:
            L.NextMove();
            return true;
        case CommandKind::buy:
            L.Set_Choice(static_cast<int32_t>(c.a));
            L.Buy_quantity = static_cast<int32_t>(c.b);
            L.Buy();
            return true;
        case CommandKind::sell:
            L.Set_Choice(static_cast<int32_t>(c.a));
            L.Sell_quantity = static_cast<int32_t>(c.b);
            L.Sell();
            return true;
        case CommandKind::forecast: {
            // A forecast shown changes nothing; one that failed uses the month's try.
            const bool tried = L.forecast_tried;
            L.BTC_Forecast_Show();
            return L.forecast_tried != tried;
        }
        case CommandKind::loan:
            bank.loan_sum = static_cast<int32_t>(c.a);
            bank.Take_Loan();
            return true;
        case CommandKind::repay:
            bank.repay_sum = static_cast<int32_t>(c.a);
            bank.Loan_Repay();
            return true;
        case CommandKind::deposit:
            bank.lend_sum = c.a;
            bank.Lend_money();
            return true;
        case CommandKind::business_type: {
            const int32_t was[] = {bus.stability, bus.max_rev, bus.max_los};
            bus.Business_Type(static_cast<int32_t>(c.a));
            if (s.bus_table.type) s.bus_table.type->set_value_silent(static_cast<int>(c.a));
            return was[0] != bus.stability || was[1] != bus.max_rev || was[2] != bus.max_los;
        }
        case CommandKind::business_size: {
            const int32_t was = bus._invest;
            bus.Business_Size_Select(static_cast<int32_t>(c.a));
            if (s.bus_table.size) s.bus_table.size->set_value_silent(static_cast<int>(c.a));
            return was != bus._invest;
        }
        case CommandKind::open_business:
            bus.Business_Type(static_cast<int32_t>(c.a));
            bus.Business_Size_Select(static_cast<int32_t>(c.b));
            bus.Call_Open_Business();
            return true;
        case CommandKind::upgrade:
            if (c.a == 0) bus.Stability_Upgrade();
            else if (c.a == 1) bus.Max_Rev_Upgrade();
            else bus.Max_Loses_Upgrade();
            return true;
        case CommandKind::sell_business:
            bus.Sell_Business();
            return true;
        case CommandKind::spending: {
            using Arrow = void (Person::*)();
            static constexpr Arrow up_arrow[] = {&Person::Food_spending_up, &Person::Healthcare_spending_Up,
                                                 &Person::Housing_spending_Up, &Person::Leisure_spendings_Up};
            static constexpr Arrow down_arrow[] = {&Person::Food_spending_down, &Person::Healthcare_spending_Down,
                                                   &Person::Housing_spending_Down, &Person::Leisure_spendings_Down};
            const auto k = static_cast<size_t>(c.a);
            // The arrows stop at 0 and 4: a bounded walk whatever the level says.
            for (int i = 0; i < 5 && level_of(p, c.a) < c.b; ++i) (p.*up_arrow[k])();
            for (int i = 0; i < 5 && level_of(p, c.a) > c.b; ++i) (p.*down_arrow[k])();
            return true;
        }
        case CommandKind::find_job:
            p.Goto_job();
            return true;
        case CommandKind::quit_job:
            p.Quit_Job();
            return true;
        case CommandKind::resume:
            return false;
    }
    return false;
}

}  // namespace

CommandAnswer issue_command(GameplayScreen& s, const ne::Command& c) {
    // A continued game is the replay's to make (it goes through the save).
    if (c.kind == CommandKind::resume) return refuse("out_of_range");
    CommandAnswer a = check_command(s, c);
    if (!a.ran()) {
        if (a.panel) a.panel->Show();
        return a;
    }
    // Noted before it runs: the month's save during a month holds it. Those
    // that may change nothing save nothing, and are noted once they did.
    ne::MoveLog& log = s.app().services().moves;
    const bool may_change_nothing = c.kind == CommandKind::forecast || c.kind == CommandKind::business_type ||
                                    c.kind == CommandKind::business_size;
    if (!may_change_nothing) log.note(c);
    if (run(s, c) && may_change_nothing) log.note(c);
    return a;
}

namespace {
// The first text a message panel shows: its message.
const ui::Label* first_label(const ui::Widget& w) {
    for (const auto& child : w.children()) {
        if (child->kind() == ui::Kind::Label) {
            const auto* l = static_cast<const ui::Label*>(child.get());
            if (!l->text().empty()) return l;
        }
        if (const ui::Label* l = first_label(*child)) return l;
    }
    return nullptr;
}
}  // namespace

std::string refusal_text(GameplayScreen& s, const CommandAnswer& a) {
    if (a.code == "message" && a.panel != nullptr) {
        const ui::Label* l = first_label(*a.panel);
        return l ? l->text() : std::string();
    }
    if (a.code == "game_over") return s.project("ne_command_game_over");
    if (a.code == "out_of_range") return s.project("ne_command_not_possible");
    return {};
}

namespace ne {

ReplayOutcome replay_commands(App& app, const std::vector<Command>& commands) {
    ReplayOutcome out;
    out.total = commands.size();
    auto stop = [&](const char* code, std::string refusal = {}) {
        out.stopped_at = out.done;
        out.code = code;
        out.why_key = "ne_link_replay_stopped";
        out.refusal = std::move(refusal);
        return out;
    };
    for (const Command& c : commands) {
        auto* g = dynamic_cast<GameplayScreen*>(app.screen());
        if (g == nullptr) return stop("no_game");
        if (game_over(*g)) return stop("game_over", g->project("ne_command_game_over"));
        if (c.kind == CommandKind::resume) {
            // The sharer went back to the title and continued; the load notes it.
            Start_scene_contoler::mon = 1;
            app.request_switch("gameplay");
            app.settle();
        } else {
            CommandAnswer a = issue_command(*g, c);
            if (!a.ran()) {
                std::string why = refusal_text(*g, a);
                // The refusal's own message stays on the screen only when the
                // game showed it; the replay's stop says it again.
                return stop(a.code == "game_over" ? "game_over" : "refused", std::move(why));
            }
            if (c.kind == CommandKind::next_month) g->graph.Graph_Change();
            app.settle();
        }
        ++out.done;
    }
    return out;
}

}  // namespace ne
