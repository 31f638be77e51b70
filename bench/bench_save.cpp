// Saving and loading a busy game: every lot list holding a few lots and a
// business with six results. Targets: a file save without the fsync under
// 200 us, a web record round trip under 100 us; a month with its save (the
// file's text or the web record, no fsync) under 2 us.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

#include "frontends/console.h"
#include "platform/log.h"
#include "save/platform_setter.h"
#include "save/saved_objects.h"
#include "screens/gameplay.h"
#include "bank/banking.h"
#include "business/business.h"
#include "charts/graph_set.h"
#include "core/asset_members.h"
#include "core/date.h"
#include "core/logic.h"
#include "news/news_display.h"
#include "person/person.h"
#include "platform/fs.h"
#include "save/game_data.h"
#include "save/life_history.h"
#include "save/save_file.h"

namespace {

using Game = Saved_objects;

void make_busy(Game& g) {
    g.log.gold = 98765432;
    g.log.btc = 40;
    g.log.btc_insider = -0.15f;
    g.date.mon = 9;
    g.bank.rating = 3;
    g.bus.business_open = true;
    g.bus.max_rev_percent = 0.14f;
    g.bus.max_los_percent = 0.23f;
    g.pers.health = 87.5f;
    g.pers.happiness = 63.25f;
    int n = 0;
    for (const AssetRow& a : kAssetTable)
        for (auto* l : {&(g.log.*members_of(a).lot_values), &(g.log.*members_of(a).lot_counts)})
            *l = {7000 + ++n, 3500 + n, 120000 + n, 99 + n};
    g.bus.av_revenue = {1200, -3400, 560, 7800, -90, 2100};
    for (int i = 0; i < 25; ++i) {
        g.graph.btc_prices[i] = 7000 + 37 * i;
        g.graph.Gold_prices[i] = 30000 - 11 * i;
        g.graph.finance_stock_prices[i] = 470 + i;
    }
}

void BM_SaveFileText(benchmark::State& st) {
    Game g;
    make_busy(g);
    for (auto _ : st) benchmark::DoNotOptimize(save_file_text(g.refs()));
}
BENCHMARK(BM_SaveFileText)->Unit(benchmark::kMicrosecond);

// The month's own save paths, straight from the objects into the room the
// last month's text left: the file's text, and the web record.
template <void (*write)(const SaveRefs&, std::string&)>
void BM_WriteIntoRoom(benchmark::State& st) {
    Game g;
    make_busy(g);
    std::string text;
    for (auto _ : st) {
        write(g.refs(), text);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK_TEMPLATE(BM_WriteIntoRoom, write_save_file_text)->Name("BM_SaveFileWrite")->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_WriteIntoRoom, write_record_text)->Name("BM_WebRecordWrite")->Unit(benchmark::kMicrosecond);

// The whole phone save: text, temporary file, fsync, rename, directory fsync.
void BM_SaveFileWithFsync(benchmark::State& st) {
    Game g;
    make_busy(g);
    char tmpl[] = "/tmp/nestegg-bench-XXXXXX";
    std::string dir = mkdtemp(tmpl);
    std::string path = save_file_path(dir);
    for (auto _ : st) ne::write_file_atomic(path, save_file_text(g.refs()));
    ne::remove_file(path);
    ::rmdir(dir.c_str());
}
BENCHMARK(BM_SaveFileWithFsync)->Unit(benchmark::kMicrosecond);

void BM_LoadFileText(benchmark::State& st) {
    Game g;
    make_busy(g);
    std::string text = save_file_text(g.refs());
    Game into;
    for (auto _ : st) {
        SaveFileRead r = read_save_file(text, into.refs());
        benchmark::DoNotOptimize(r.complete);
        benchmark::DoNotOptimize(bring_loaded_values_into_range(into.refs()));
    }
}
BENCHMARK(BM_LoadFileText)->Unit(benchmark::kMicrosecond);

void BM_WebRecordRoundTrip(benchmark::State& st) {
    Game g;
    make_busy(g);
    Game into;
    for (auto _ : st) {
        std::string text = game_data_to_json(game_data_from(g.refs()));
        auto d = game_data_from_json(text);
        game_data_restore(std::move(*d), into.refs());
        benchmark::DoNotOptimize(into.log.gold);
    }
}
BENCHMARK(BM_WebRecordRoundTrip)->Unit(benchmark::kMicrosecond);

void BM_WebRecordSave(benchmark::State& st) {
    Game g;
    make_busy(g);
    for (auto _ : st) benchmark::DoNotOptimize(game_data_to_json(game_data_from(g.refs())));
}
BENCHMARK(BM_WebRecordSave)->Unit(benchmark::kMicrosecond);

void BM_WebRecordLoad(benchmark::State& st) {
    Game g;
    make_busy(g);
    std::string text = game_data_to_json(game_data_from(g.refs()));
    Game into;
    for (auto _ : st) {
        auto d = game_data_from_json(text);
        game_data_restore(std::move(*d), into.refs());
        benchmark::DoNotOptimize(into.log.gold);
    }
}
BENCHMARK(BM_WebRecordLoad)->Unit(benchmark::kMicrosecond);

// A whole month of an easy game, the next-month control as the game runs it,
// with its save: the web record into the in-memory store (as the page keeps
// it), or the save file's text without writing it out (the phone's month
// before its fsync). The character is kept alive and young for as long as the
// benchmark runs. As in the lab, no life history is kept beside the save: run
// for this long it would grow far past any game's (BM_LifeHistoryWrite).
enum class MonthSave { None, WebRecord, FileText };
void BM_MonthWithSave(benchmark::State& st) {
    const auto save = static_cast<MonthSave>(st.range(0));
    ne::set_log_quiet(true);
    ne::App app;
    ne::ConsoleOptions opt;
    opt.memory_prefs = true;
    opt.platform = "web";
    opt.data_dir = "/tmp/nestegg-bench";
    ne::setup_app(app, opt);
    app.services().keep_records = false;
    app.start("title");
    app.frame();
    ne::Console(app).run("call Start_scene_contoler.Easy_Start");
    app.frame();
    app.frame();
    auto& g = *dynamic_cast<GameplayScreen*>(app.screen());
    g.pers.health = 1e9f;
    g.pers.happiness = 1e9f;
    g.save.save_every = save == MonthSave::WebRecord ? 1 : 0;
    std::string text;
    for (auto _ : st) {
        g.logic.NextMove();
        if (save == MonthSave::FileText) write_save_file_text(g.save_refs(), text);
        if (g.pers.age > 60) g.pers.age = 21;
    }
    st.SetLabel(save == MonthSave::None ? "month alone" : save == MonthSave::WebRecord ? "with the web record" : "with the file text");
}
BENCHMARK(BM_MonthWithSave)->Arg(0)->Arg(1)->Arg(2);

// The life history the game writes beside the save after every month, by
// how many months it holds (528: a whole easy life; 2400: the cap). Each
// round its newest month is another, as after a month.
void BM_LifeHistoryWrite(benchmark::State& st) {
    LifeHistory h;
    h.id = "bench";
    for (int32_t m = 0; m < st.range(0); ++m)
        h.record({m, 98765432 - 1234 * m, 123456789 + 777 * m, m % 7 == 0 ? 50000 : 0, 25000 + m, 0, m > 100});
    for (auto _ : st) {
        h.months.back().cash += 1;
        benchmark::DoNotOptimize(life_history_json(h));
    }
}
BENCHMARK(BM_LifeHistoryWrite)->Arg(120)->Arg(528)->Arg(2400)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
