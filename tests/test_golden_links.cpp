// Links kept from every release: each checked-in link (tests/golden_links/NAME.link)
// must replay to its checked-in game (NAME.record, the web record at the end).
// A change that makes an old link replay differently fails here. Daily and
// seeded games of each difficulty, played by the lab's policies, and one made
// at the console with the commands no policy gives (the drop-downs alone, a
// game continued from its save), so that every command kind is replayed.
//
// NESTEGG_WRITE_GOLDEN=1 writes the files afresh from the policies: only for a
// new link version, never to make a failing one pass.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <unistd.h>

#include "frontends/console.h"
#include "tests/console_copy.h"
#include "menu/game_link_open.h"
#include "platform/app.h"
#include "platform/fs.h"
#include "platform/log.h"
#include "play/game_link.h"
#include "save/platform_setter.h"
#include "screens/gameplay.h"
#include "headless/lab_game.h"

namespace {

const std::string kDir = std::string(NESTEGG_SOURCE_DIR) + "/tests/golden_links/";

struct Golden {
    const char* name;
    ne::GameOrigin origin;
    const char* strategy;  // nullptr: the console script below
    int months;
};

const Golden kGolden[] = {
    {"day-easy-random", {ne::GameKind::daily, "2026-12-25", "", ne::Difficulty::easy}, "random", 40},
    {"day-normal-tycoon", {ne::GameKind::daily, "2027-01-04", "", ne::Difficulty::normal}, "tycoon", 60},
    {"day-hard-trader", {ne::GameKind::daily, "2026-12-31", "", ne::Difficulty::hard}, "trader", 30},
    {"seed-easy-gambler", {ne::GameKind::seeded, "", "golden", ne::Difficulty::easy}, "gambler", 40},
    {"seed-normal-random", {ne::GameKind::seeded, "", "12345", ne::Difficulty::normal}, "random", 40},
    {"seed-hard-saver", {ne::GameKind::seeded, "", "Omas-Spiel", ne::Difficulty::hard}, "saver", 30},
    {"seed-easy-console", {ne::GameKind::seeded, "", "console", ne::Difficulty::easy}, nullptr, 0},
};

// A program as the console builds it, on the web build, in a folder of its own.
struct Copy : ConsoleCopy {
    Copy() : ConsoleCopy({"web", 99}) {}
};

// The console's game: the drop-downs, a business, the bank, a job, spending,
// and a return to the title in the middle of a month (whose moves are lost
// with it) before the game goes on.
const char* const kConsoleScript[] = {
    "do spending 0 2", "do spending 1 1", "do spending 3 1", "do find-job", "do next", "do buy 5 2",
    "do forecast", "do deposit 500", "do next", "do business-type 3", "do business-size 1", "do business-type 1",
    "do quit-job", "do loan 20000", "do open-business 2 0", "do upgrade 0", "do upgrade 1", "do next",
    "do repay 2000", "do buy 6 1", "do sell 6 1", "do next", "do buy 7 1", "call Start_scene_contoler.Goto_Menu",
    "frame", "press continue_btn", "do next", "do sell-business", "do next", "do spending 3 0",
    "do next",
};

std::string read(const std::string& path) {
    auto t = ne::read_file(path);
    return t ? *t : std::string();
}

void write(const std::string& path, const std::string& text) { ASSERT_TRUE(ne::write_file_atomic(path, text)); }

// The link and the record of a golden game, played afresh.
std::pair<std::string, std::string> play(const Golden& g) {
    if (g.strategy == nullptr) {
        Copy c;
        EXPECT_EQ(open_game_link(*c.app, ne::link_text(g.origin)), "");
        c.run("escape");
        for (const char* line : kConsoleScript) {
            const std::string out = c.run(line);
            EXPECT_EQ(out.rfind("error", 0), std::string::npos) << line << ": " << out;
        }
        return {c.run("link"), c.state()};
    }
    lab::GamePlan plan;
    plan.seed = 5;
    plan.origin = g.origin;
    lab::GameRun run(plan, g.strategy);
    run.step(g.months);
    return {current_game_link(run.app()), run.record()};
}

}  // namespace

TEST(GoldenLinks, EachReplaysToItsRecordAndTogetherTheyUseEveryCommand) {
    const bool write_them = std::getenv("NESTEGG_WRITE_GOLDEN") != nullptr;
    std::set<ne::CommandKind> used;
    for (const Golden& g : kGolden) {
        SCOPED_TRACE(g.name);
        if (write_them) {
            auto [link, record] = play(g);
            write(kDir + g.name + ".link", link + "\n");
            write(kDir + g.name + ".record", record + "\n");
        }
        std::string link = read(kDir + g.name + ".link");
        std::string record = read(kDir + g.name + ".record");
        ASSERT_FALSE(link.empty());
        ASSERT_FALSE(record.empty());
        while (!record.empty() && record.back() == '\n') record.pop_back();
        std::string why;
        auto parsed = ne::parse_link(link, why);
        ASSERT_TRUE(parsed) << why;
        ASSERT_EQ(parsed->origin, g.origin);
        for (const ne::Command& c : parsed->commands) used.insert(c.kind);

        Copy c;
        ne::ReplayOutcome out;
        ASSERT_EQ(open_game_link(*c.app, link, OverASave::title_asks, nullptr, &out), "");
        EXPECT_TRUE(out.complete()) << out.code << " at " << out.stopped_at << ": " << out.refusal;
        EXPECT_EQ(out.done, parsed->commands.size());
        EXPECT_EQ(c.state(), record);
        // The game replayed goes on recording the same link.
        std::string again = link;
        while (!again.empty() && again.back() == '\n') again.pop_back();
        EXPECT_EQ(c.run("link"), again);
    }
    for (const ne::CommandInfo& info : ne::command_list())
        EXPECT_TRUE(used.count(info.kind)) << info.name << " is in no golden link";
}
