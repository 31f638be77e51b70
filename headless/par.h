#pragma once
// The day's bots: each of the lab's policies plays the same daily (or seeded)
// game, and a player's net worth is placed among theirs. The bots see what a
// player sees, month by month, and nothing of the months to come.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "play/command.h"
#include "play/game_origin.h"
#include "headless/lab_game.h"

namespace ne {
class App;
class Prefs;
struct Services;
}

namespace lab {

struct ParEntry {
    std::string strategy;
    GameResult result;
};

// The bots' games, played in slices of a few months each.
class ParRun {
public:
    // `keep_worth`: each bot's net worth month by month too (the ghosts on
    // the player's chart).
    explicit ParRun(const ne::GameOrigin& origin, bool keep_worth = false);
    ~ParRun();
    // Builds the next bot's game, or plays up to `months` months (over one or
    // more bots' games); false once all are over.
    bool step(int months);
    bool over() const { return next_ >= names_.size(); }
    const std::vector<ParEntry>& entries() const { return done_; }

private:
    ne::GameOrigin origin_;
    bool keep_worth_ = false;
    std::vector<std::string> names_;
    size_t next_ = 0;
    std::unique_ptr<GameRun> run_;
    std::vector<ParEntry> done_;
};

// All of it at once (the lab's command line).
std::vector<ParEntry> day_par(const ne::GameOrigin& origin, bool keep_worth = false);

// One line per bot: "saver age_limit 348 1234567" (policy, end, months, net worth).
std::string par_text(const std::vector<ParEntry>& par);
// One line per bot and month: "saver 12 1234567" (policy, month, net worth).
std::string par_months_text(const std::vector<ParEntry>& par);

// "ahead of the saver, behind the trader", in the player's language.
std::string standing_text(const std::vector<ParEntry>& par, int64_t net_worth, const ne::Prefs* prefs);
// The bots' worths (and, when kept, their worths month by month) as the game
// keeps them for the end of a game and its chart.
ne::DayPar day_par_of(const ne::GameOrigin& origin, const std::vector<ParEntry>& par);

}  // namespace lab

namespace lab {

// A shared link's game replayed away from the screen, a few months at a time,
// for the sharer's net worth month by month: what the sharer's own "Your
// life" showed (it is noted as each month is saved).
class SharerRun {
public:
    SharerRun(const ne::GameOrigin& origin, std::vector<ne::Command> commands);
    ~SharerRun();
    // Builds the game, or makes the link's moves up to `months` more months;
    // false once they are all made (or the game refused one, or ended).
    bool step(int months);
    bool over() const { return over_; }
    // Month 0 onwards.
    const std::vector<int64_t>& worths() const { return worths_; }

private:
    void hear_saves();
    SliceGlobals globals_;
    ne::GameOrigin origin_;
    std::vector<ne::Command> commands_;
    size_t next_ = 0;
    std::unique_ptr<ne::App> app_;
    uint64_t heard_screen_ = 0;  // the game screen (by the count of screens built) whose saves are heard
    std::vector<int64_t> worths_;
    bool over_ = false;
};

// The day's bots of the game being played: read back from what was kept for
// its market, or played a slice at a time on it, and handed to the game
// (Services::day_par) and kept beside the save once all have played. Then,
// for a game that races a shared link, the sharer's game, the same way
// (Services::race).
class DayBots {
public:
    // How many of the game's ghosts are known (the bots' par, the sharer's
    // line): a frontend runs a frame when one more is, for the screens to show it.
    static int known(const ne::Services& sv);
    // Up to `months` months of play; false once there is nothing left to do
    // (an ordinary game, or the par of this game's market is known).
    bool step(ne::App& app, int months);
    // All of it at once (the console, which waits for nothing).
    void finish(ne::App& app);

private:
    bool bots_step(ne::App& app, int months);
    bool race_step(ne::App& app, int months);
    std::unique_ptr<ParRun> run_;
    ne::GameOrigin origin_;
    std::unique_ptr<SharerRun> sharer_;
    std::string sharer_of_;    // the game whose race it replays
    std::string looked_up_;  // the last game whose kept race was looked for
};

}  // namespace lab
