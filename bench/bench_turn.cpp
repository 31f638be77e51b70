// One month of the turn cycle without the save, and a whole easy game.
#include <benchmark/benchmark.h>

#include "frontends/console.h"
#include "platform/log.h"
#include "save/platform_setter.h"
#include "screens/gameplay.h"

namespace {

struct Game {
    Game() {
        ne::set_log_quiet(true);
        ne::ConsoleOptions opt;
        opt.memory_prefs = true;
        opt.platform = "web";  // the save goes to the in-memory store, not the disk
        opt.data_dir = "/tmp/nestegg-bench";
        ne::setup_app(app, opt);
        app.start("title");
        app.frame();
        ne::Console c(app);
        c.run("call Start_scene_contoler.Easy_Start");
        app.frame();
        app.frame();
        g = dynamic_cast<GameplayScreen*>(app.screen());
    }
    ne::App app;
    GameplayScreen* g = nullptr;
};

// The month's steps without step 15 (the save) and the prompt's preference writes.
// Kept out of line so that a profiler can count one month exactly
// (valgrind --tool=callgrind --toggle-collect='*month_without_save*').
[[gnu::noinline]] void month_without_save(GameplayScreen& g) {
    Logic& L = g.logic;
    L.date->Change();
    L.EindexChange();
    L.Prices_Change();
    L.news->Next_Move();
    L.graphSet->NextMove();
    L.bank->Next_Move();
    L.Dividens_Calculate();
    L.Dividends_Pay();
    L.bus->NextMove();
    L.pers->Next_Move();
    L.Percent();
    L.Bankrupcy_Check();
    L.Summary();
    L.Total_earned_calc();
}

void BM_MonthWithoutSave(benchmark::State& state) {
    Game game;
    game.g->pers.health = 1e9f;  // keep the character alive for as long as the benchmark runs
    game.g->pers.happiness = 1e9f;
    for (auto _ : state) {
        month_without_save(*game.g);
        if (game.g->pers.age > 60) game.g->pers.age = 21;
    }
}
BENCHMARK(BM_MonthWithoutSave);

void BM_WholeEasyGame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Game game;
        state.ResumeTiming();
        for (int m = 0; m < 528; ++m) game.g->logic.NextMove();
        benchmark::DoNotOptimize(game.g->logic.gold);
    }
}
BENCHMARK(BM_WholeEasyGame)->Unit(benchmark::kMillisecond);

}  // namespace


