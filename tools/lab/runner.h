#pragma once
// Many games of one policy at one difficulty, spread over threads. Game n of
// a run is seeded from the run's seed and n alone, and its result lands in
// slot n, so a run gives the same results whatever the number of threads.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "headless/lab_game.h"

namespace lab {

struct RunPlan {
    std::string strategy;
    Difficulty difficulty = Difficulty::easy;
    uint64_t seed = 1;
    int games = 100;
    int threads = 0;  // 0: one per core
    bool keep_worth = false;
    int save_every = 0;  // months between the saves into the game's store; 0: only at the end
    // Each thread plays its games on one game screen put back as built for
    // each (the results are the same); false builds the screens for every game.
    bool reuse_screen = true;
};

// Called now and then from the calling thread with the games finished so far.
using Progress = std::function<void(int done, int total)>;

// The results by game number. A game that fails (it should not) stops the
// run with its message.
std::vector<GameResult> run_games(const RunPlan& plan, const Progress& progress = nullptr);

int default_threads();

}  // namespace lab
