#pragma once
// The day's bots: each of the lab's policies plays the same daily (or seeded)
// game, and a player's net worth is placed among theirs. The bots see what a
// player sees, month by month, and nothing of the months to come.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "play/game_origin.h"
#include "tools/lab/lab_game.h"

namespace ne {
class App;
class Prefs;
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

// The day's bots of the game being played: read back from what was kept for
// its market, or played a slice at a time on it, and handed to the game
// (Services::day_par) and kept beside the save once all have played.
class DayBots {
public:
    // Up to `months` months of play; false once there is nothing left to do
    // (an ordinary game, or the par of this game's market is known).
    bool step(ne::App& app, int months);
    // All of it at once (the console, which waits for nothing).
    void finish(ne::App& app);

private:
    std::unique_ptr<ParRun> run_;
    ne::GameOrigin origin_;
};

}  // namespace lab
