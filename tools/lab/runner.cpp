#include "tools/lab/runner.h"

#include <atomic>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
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

namespace {

// Every game frees and takes back the same memory. By default the allocator
// hands the top of each thread's heap back to the system and asks for it
// again a game later: each time a change of the process's memory map, which
// takes a lock every thread shares: 1,500 of them in a run of 100,000 idle
// games on 15 threads, 40 with this. The heaps keep what they have instead.
void keep_freed_memory() {
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_TOP_PAD, 8 << 20);
#endif
}

// What a worker keeps from one run to the next: its game screen.
using Job = std::function<void(std::unique_ptr<GameTable>& table)>;

// Worker threads kept for every run of the process, each with its game
// screen: a new thread would build its screen and read the language files
// again (a few million instructions, as much as several short games). The
// pool is never destroyed: its threads wait at exit and hold nothing that is
// destroyed before them.
class Pool {
public:
    static Pool& get() {
        static Pool* pool = [] {
            keep_freed_memory();
            return new Pool;
        }();
        return *pool;
    }
    // Whether the calling thread is one of the pool's.
    static bool& on_worker() {
        static thread_local bool worker = false;
        return worker;
    }

    // Runs `job` once on each of `threads` workers and returns when all are done.
    void run(int threads, const Job& job) {
        std::lock_guard<std::mutex> one_run(run_);
        std::unique_lock<std::mutex> lock(m_);
        while (static_cast<int>(workers_.size()) < threads) workers_.emplace_back([this] { work(); });
        job_ = &job;
        wanted_ = threads;
        taken_ = 0;
        finished_ = 0;
        ++generation_;
        start_.notify_all();
        done_.wait(lock, [&] { return finished_ == wanted_; });
        job_ = nullptr;
    }

private:
    void work() {
        on_worker() = true;
        std::unique_ptr<GameTable> table;
        uint64_t seen = 0;
        std::unique_lock<std::mutex> lock(m_);
        for (;;) {
            start_.wait(lock, [&] { return generation_ != seen && taken_ < wanted_; });
            seen = generation_;
            ++taken_;
            const Job& job = *job_;
            lock.unlock();
            job(table);
            lock.lock();
            if (++finished_ == wanted_) done_.notify_all();
        }
    }

    std::mutex run_;  // one run at a time
    std::mutex m_;
    std::condition_variable start_, done_;
    std::vector<std::thread> workers_;
    const Job* job_ = nullptr;
    int wanted_ = 0, taken_ = 0, finished_ = 0;
    uint64_t generation_ = 0;
};

}  // namespace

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

    Job worker = [&](std::unique_ptr<GameTable>& table) {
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
                results[static_cast<size_t>(n)] = play_game(g, plan.strategy, nullptr, plan.reuse_screen ? table.get() : nullptr);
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

    if (total == 0) return results;
    if (Pool::on_worker()) {
        // A run asked for from inside a run plays on the asking thread.
        std::unique_ptr<GameTable> table;
        worker(table);
    } else {
        std::thread waiter([&] { Pool::get().run(threads, worker); });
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
        waiter.join();
    }
    if (failure) std::rethrow_exception(failure);
    return results;
}

}  // namespace lab
