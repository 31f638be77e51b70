// nestegg-lab: plays many whole games with scripted policies and reports how
// they ended.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <new>

#include "platform/fs.h"
#include "platform/log.h"
#include "platform/output_file.h"
#include "platform/numfmt.h"
#include "save/data_files.h"
#include "headless/par.h"
#include "tools/lab/report.h"
#include "tools/lab/runner.h"
#include "headless/strategies.h"
#include "tools/lab/svg_plot.h"

namespace {

// Printed to standard output for --help and to standard error after a bad option. parse() doesn't
// read this text, so an option added there has to be added here by hand.
const char* kUsage =
    "usage: nestegg-lab --strategy NAME[,NAME...]|all [--difficulty easy|normal|hard[,...]|all]\n"
    "                   [--games N] [--seed S] [--threads T] [--out FILE.json] [--plot FILE.svg]\n"
    "                   [--save-every N] [--dump GAME] [--overwrite]\n"
    "       nestegg-lab --day YYYY-MM-DD [--difficulty easy|normal|hard] [--months]\n"
    "strategies: idle saver trader gambler tycoon random\n"
    "--dump GAME plays only game number GAME (of the first strategy and difficulty)\n"
    "and prints its final web record.\n"
    "--save-every N saves the game into its in-memory store every N months, as the\n"
    "game does every month (0, the default: only at the end; nothing reads it back).\n"
    "--overwrite lets --out and --plot replace a read-only file.\n"
    "--day DATE plays every policy once on that day's market and prints the day's par:\n"
    "policy, end, months, net worth; with --months, each policy's net worth month\n"
    "by month instead: policy, month (0 the start), net worth.\n";

// Drops empty parts, so "saver,,idle," gives saver and idle, and "," gives an empty list. Callers
// have to cope with an empty result.
std::vector<std::string> split(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream in(s);
    std::string part;
    while (std::getline(in, part, ','))
        if (!part.empty()) out.push_back(part);
    return out;
}

struct Options {
    std::vector<std::string> strategies;
    std::vector<lab::Difficulty> difficulties{lab::Difficulty::easy};
    int games = 1000;
    uint64_t seed = 1;
    int threads = 0;
    std::string out, plot;
    bool overwrite = false;  // a read-only output may be replaced
    // Negative means no dump was asked for; 0 can't mean that, since it is a game number.
    long dump = -1;
    int save_every = 0;
    std::string day;
    bool day_months = false;
    // Tells a chosen easy from the default easy above: with --day and no --difficulty, main plays
    // normal instead.
    bool difficulty_given = false;
};

// Returns false both for --help and for a mistake; an empty err marks the first, and main picks
// its exit code by that. A repeated option replaces the earlier one, so "--games 5 --games 7"
// plays 7.
bool parse(int argc, char** argv, Options& o, std::string& err) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        std::string v;
        // Moves i on, so the loop doesn't read the value as an option. Whatever follows is taken
        // as it is: "--out --plot" names an output file "--plot".
        auto value = [&] {
            if (i + 1 >= argc) {
                err = a + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        // Checks the text value() left in v, so value() has to run first; the callers' || sees to
        // that order. On failure the number is left as it was.
        auto whole = [&](long lo, long hi, long& out) {
            auto n = ne::parse_int(v);
            if (!n || *n < lo || *n > hi) {
                err = a + " needs a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
                return false;
            }
            out = static_cast<long>(*n);
            return true;
        };
        long n = 0;
        if (a == "--help" || a == "-h") {
            err.clear();
            return false;
        } else if (a == "--strategy") {
            if (!value()) return false;
            o.strategies = v == "all" ? lab::strategy_names() : split(v);
            // Each policy is built once and thrown away, just to test its name, so a misspelt one
            // stops the lab before any game is played.
            for (const auto& s : o.strategies)
                if (!lab::make_strategy(s, 1)) {
                    err = "unknown strategy " + s;
                    return false;
                }
        } else if (a == "--difficulty") {
            if (!value()) return false;
            o.difficulty_given = true;
            // Takes out the default easy, which would otherwise be played beside the difficulties
            // asked for.
            o.difficulties.clear();
            if (v == "all")
                for (const ne::DifficultyRow& r : ne::kDifficulties) o.difficulties.push_back(r.d);
            else
                for (const auto& d : split(v)) {
                    auto x = ne::difficulty_from_name(d);
                    if (!x) {
                        err = "--difficulty is easy, normal, hard or all";
                        return false;
                    }
                    o.difficulties.push_back(*x);
                }
            // Reached by a value such as ",", which splits into nothing. main takes the front of
            // this list, so it must never be empty.
            if (o.difficulties.empty()) {
                err = "--difficulty is easy, normal, hard or all";
                return false;
            }
        } else if (a == "--games") {
            if (!value() || !whole(1, 100000000, n)) return false;
            o.games = static_cast<int>(n);
        } else if (a == "--seed") {
            if (!value()) return false;
            auto s = ne::parse_int(v);
            if (!s || *s < 0) {
                err = "--seed needs a whole number of 0 or more";
                return false;
            }
            o.seed = static_cast<uint64_t>(*s);
        } else if (a == "--threads") {
            if (!value() || !whole(1, 1024, n)) return false;
            o.threads = static_cast<int>(n);
        } else if (a == "--out") {
            if (!value()) return false;
            o.out = v;
        } else if (a == "--plot") {
            if (!value()) return false;
            o.plot = v;
        } else if (a == "--overwrite") {
            o.overwrite = true;
        } else if (a == "--save-every") {
            if (!value() || !whole(0, 100000, n)) return false;
            o.save_every = static_cast<int>(n);
        } else if (a == "--day") {
            if (!value()) return false;
            if (!ne::valid_day(v)) {
                err = "--day needs a date YYYY-MM-DD";
                return false;
            }
            o.day = v;
        } else if (a == "--months") {
            o.day_months = true;
        } else if (a == "--dump") {
            if (!value() || !whole(0, 100000000, n)) return false;
            o.dump = n;
        } else {
            err = "unknown option " + a;
            return false;
        }
    }
    // --day plays every policy and needs no list. In the other modes this check is what lets
    // --dump take the first strategy.
    if (o.strategies.empty() && o.day.empty()) {
        err = "--strategy is needed";
        return false;
    }
    return true;
}

// A run keeps every game's result (its percentiles need them all), and with
// a figure every game's worth by month too: a count whose results cannot fit
// into this machine's memory is refused before anything is played.
constexpr uint64_t kBytesPerGame = sizeof(lab::GameResult) + 48;
// That is 9600 bytes a game, so a million games with a figure count 9.6 GB for their months alone.
constexpr uint64_t kBytesPerGameMonths = 8 * 12 * 100;  // a whole life at most, month by month

// Returns the refusal, or an empty text when the run may go ahead. It counts one run's games,
// however many strategies and difficulties are asked for, because main keeps only a summary of
// each run before starting the next.
std::string too_many_games(const Options& o) {
    long pages = ::sysconf(_SC_PHYS_PAGES), page = ::sysconf(_SC_PAGESIZE);
    // sysconf gives -1 for what it can't tell; the run is then allowed, not refused on a guess.
    if (pages <= 0 || page <= 0) return {};
    uint64_t memory = static_cast<uint64_t>(pages) * static_cast<uint64_t>(page);
    uint64_t per_game = kBytesPerGame + (o.plot.empty() ? 0 : kBytesPerGameMonths);
    uint64_t need = per_game * static_cast<uint64_t>(o.games);
    // Results may fill half of the physical memory. If a game took 10000 bytes, a machine with 8
    // GiB would be allowed 4294967296 / 10000, or 429496 games.
    if (need <= memory / 2) return {};
    uint64_t fits = memory / 2 / per_game;
    return "--games " + std::to_string(o.games) + " needs about " + std::to_string(need >> 20) +
           " MB for its results, more than this machine has; at most " + std::to_string(fits) +
           " games fit" + (o.plot.empty() ? "" : " with --plot");
}

// The output files are checked (opened) before the run, so a long run is
// never lost to a missing folder.
bool open_output(ne::OutputFile& f, const std::string& path, bool overwrite) {
    // An empty path means the option wasn't given: that counts as success, with nothing opened.
    ne::Wording why;
    if (path.empty()) return true;
    if (f.open(path, &why, overwrite)) {
        // The lab writes no game file: one it is pointed at is the player's.
        if (!f.is_among(ne::default_data_dir(), data_folder_files())) return true;
        // The file did open on this path, so the reason for refusing it has to be set here for the
        // message below.
        why = ne::Wording::of("ne_output_data_file", {{"file", path}});
    }
    std::cerr << "nestegg-lab: " << ne::english(why) << "\n";
    return false;
}

// Without a path the text is ignored and f, which was never opened, isn't touched.
bool write_output(ne::OutputFile& f, const std::string& path, const std::string& text) {
    ne::Wording why;
    if (path.empty() || f.write(text, &why)) return true;
    std::cerr << "nestegg-lab: " << ne::english(why) << "\n";
    return false;
}

}  // namespace

// Exits with 2 when the request itself is refused, 1 when a file or the run fails, and 0
// otherwise. --day goes before --dump, and --dump before the full runs.
int main(int argc, char** argv) {
    Options o;
    std::string err;
    if (!parse(argc, argv, o, err)) {
        if (err.empty()) {
            std::cout << kUsage;
            return 0;
        }
        std::cerr << "nestegg-lab: " << err << "\n" << kUsage;
        return 2;
    }
    if (std::string why = o.dump >= 0 ? std::string() : too_many_games(o); !why.empty()) {
        std::cerr << "nestegg-lab: " << why << "\n";
        return 2;
    }
    ne::OutputFile out_file, plot_file;
    // Compared before either is opened, since one file can't hold both the JSON and the figure.
    // --dump writes neither, so it skips this and the opening below.
    if (o.dump < 0 && !o.out.empty() && !o.plot.empty() && ne::same_output(o.out, o.plot)) {
        std::cerr << "nestegg-lab: " << ne::english(ne::Wording::of("ne_output_twice", {{"file", o.plot}})) << "\n";
        return 2;
    }
    if (o.dump < 0 && (!open_output(out_file, o.out, o.overwrite) || !open_output(plot_file, o.plot, o.overwrite)))
        return 1;
    // The games' own warnings would drown the report.
    ne::set_log_quiet(true);

    try {
        if (!o.day.empty()) {
            ne::GameOrigin origin;
            origin.kind = ne::GameKind::daily;
            origin.day = o.day;
            // A day is played at one difficulty, the first one given: "hard,easy" plays hard.
            lab::Difficulty d = o.difficulty_given ? o.difficulties.front() : lab::Difficulty::normal;
            origin.difficulty = d == lab::Difficulty::easy   ? ne::Difficulty::easy
                                : d == lab::Difficulty::hard ? ne::Difficulty::hard
                                                             : ne::Difficulty::normal;
            auto par = lab::day_par(origin, o.day_months);
            std::cout << (o.day_months ? lab::par_months_text(par) : lab::par_text(par));
            return 0;
        }
        if (o.dump >= 0) {
            lab::GamePlan g;
            // The seed comes from --seed and the game number together, so a game from an earlier
            // run is found again only with that run's --seed.
            g.seed = lab::game_seed(o.seed, static_cast<uint64_t>(o.dump));
            g.difficulty = o.difficulties.front();
            g.save_every = o.save_every;
            std::string record;
            lab::GameTable table;
            lab::GameResult r = lab::play_game(g, o.strategies.front(), &record, &table);
            // Goes to standard error so that standard output holds the record alone and can be
            // piped on.
            std::cerr << "nestegg-lab: game " << o.dump << " ended " << lab::end_name(r.end) << " after " << r.months
                      << " months\n";
            std::cout << record << "\n";
            return 0;
        }

        std::vector<lab::RunSummary> runs;
        for (const auto& strategy : o.strategies)
            for (lab::Difficulty d : o.difficulties) {
                lab::RunPlan plan;
                plan.strategy = strategy;
                plan.difficulty = d;
                plan.seed = o.seed;
                plan.games = o.games;
                plan.threads = o.threads;
                // Monthly worths are kept only for the figure; too_many_games() counts them on the
                // same condition, so the two have to change together.
                plan.keep_worth = !o.plot.empty();
                plan.save_every = o.save_every;
                auto t0 = std::chrono::steady_clock::now();
                bool shown = false;
                auto progress = [&](int done, int total) {
                    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
                    // Runs shorter than a second show no progress at all. Later calls rewrite one
                    // line by way of the leading carriage return.
                    if (s < 1.0) return;
                    std::fprintf(stderr, "\rnestegg-lab: %s %s %d/%d games", strategy.c_str(), lab::difficulty_name(d),
                                 done, total);
                    shown = true;
                };
                auto results = lab::run_games(plan, progress);
                double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
                // Ends the progress line, which has no line break of its own; without progress it
                // would leave a blank line.
                if (shown) std::fprintf(stderr, "\n");
                runs.push_back(lab::summarize(plan, results));
                const auto& s = runs.back();
                // Timings go to standard error and stay out of the table. 300000 months in 1.5 s
                // show as 200,000 months/s or the like, and a time of zero shows 0 instead of
                // dividing by it.
                std::fprintf(stderr, "nestegg-lab: %s %s: %d games, %s months in %.2f s (%s months/s)\n",
                             strategy.c_str(), lab::difficulty_name(d), s.games, ne::fmt_group0(s.months_total).c_str(),
                             secs, ne::fmt_group0(static_cast<int64_t>(secs > 0 ? s.months_total / secs : 0)).c_str());
            }
        std::cout << lab::table_text(runs);
        std::cout.flush();
        // Comes after the table is flushed, so a failed write doesn't cost the user the results on
        // screen. If the JSON can't be written, the figure isn't tried.
        if (!write_output(out_file, o.out, o.out.empty() ? std::string() : lab::json_text(o.seed, o.games, runs)) ||
            !write_output(plot_file, o.plot, o.plot.empty() ? std::string() : lab::worth_svg(runs)))
            return 1;
    } catch (const std::bad_alloc&) {
        // This handler has to stand before the general one, which would catch bad_alloc too.
        // Memory can still run out after too_many_games(), which looks at the machine's whole
        // memory and not at what is free.
        std::cerr << "nestegg-lab: out of memory; ask for fewer games\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "nestegg-lab: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
