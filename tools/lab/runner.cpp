#include "tools/lab/runner.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace lab {

int default_threads() {
    unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : static_cast<int>(n);
}

std::vector<GameResult> run_games(const RunPlan& plan, const Progress& progress) {
    const int total = std::max(0, plan.games);
    std::vector<GameResult> results(static_cast<size_t>(total));
    int threads = plan.threads > 0 ? plan.threads : default_threads();
    threads = std::max(1, std::min(threads, total));

    std::atomic<int> next{0};
    std::atomic<int> done{0};
    std::mutex m;
    std::condition_variable cv;
    std::exception_ptr failure;
    std::atomic<bool> stop{false};

    auto worker = [&] {
        // Built with the thread's first game, gone before the thread ends.
        std::unique_ptr<GameTable> table;
        for (;;) {
            int n = next.fetch_add(1);
            if (n >= total || stop.load()) break;
            try {
                GamePlan g;
                g.seed = game_seed(plan.seed, static_cast<uint64_t>(n));
                g.difficulty = plan.difficulty;
                g.keep_worth = plan.keep_worth;
                g.save_every = plan.save_every;
                if (plan.reuse_screen && !table) table = std::make_unique<GameTable>();
                results[static_cast<size_t>(n)] = play_game(g, plan.strategy, nullptr, table.get());
            } catch (...) {
                std::lock_guard<std::mutex> lock(m);
                if (!failure) failure = std::current_exception();
                stop = true;
            }
            if (done.fetch_add(1) + 1 == total) {
                std::lock_guard<std::mutex> lock(m);
                cv.notify_all();
            }
        }
        std::lock_guard<std::mutex> lock(m);
        cv.notify_all();
    };

    std::vector<std::thread> pool;
    pool.reserve(static_cast<size_t>(threads));
    for (int i = 0; i < threads; ++i) pool.emplace_back(worker);
    {
        std::unique_lock<std::mutex> lock(m);
        while (done.load() < total && !stop.load()) {
            cv.wait_for(lock, std::chrono::milliseconds(200));
            if (progress) {
                lock.unlock();
                progress(done.load(), total);
                lock.lock();
            }
        }
    }
    for (auto& t : pool) t.join();
    if (failure) std::rethrow_exception(failure);
    return results;
}

}  // namespace lab
