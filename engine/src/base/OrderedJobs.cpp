// SPDX-License-Identifier: MIT
#include "src/base/OrderedJobs.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#ifdef __linux__
#include <sched.h>
#endif

namespace engine {

namespace {

class Run {
public:
    Run(size_t count, size_t ahead, const std::function<void(size_t)>& work)
        : count_(count), ahead_(std::max<size_t>(ahead, 1)), work_(work), done_(count, false) {}

    // Helpers: jobs until none is left to start.
    void help() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return next_ == count_ || mayStart(); });
            if (next_ == count_) return;
            doNext(lock);
        }
    }

    // The caller only takes: a job of its own would hold up results that are ready.
    void waitFor(size_t i) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this, i] { return bool(done_[i]); });
    }

    void taken() {
        std::lock_guard<std::mutex> lock(mutex_);
        ++taken_;
        changed_.notify_all();
    }

private:
    bool mayStart() const { return next_ < count_ && next_ < taken_ + ahead_; }

    void doNext(std::unique_lock<std::mutex>& lock) {
        const size_t job = next_++;
        lock.unlock();
        work_(job);
        lock.lock();
        done_[job] = true;
        changed_.notify_all();
    }

    const size_t count_;
    const size_t ahead_;
    const std::function<void(size_t)>& work_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<bool> done_;
    size_t next_ = 0;
    size_t taken_ = 0;
};

void runInTurn(size_t count, const std::function<void(size_t)>& work,
               const std::function<void(size_t)>& take) {
    for (size_t i = 0; i < count; ++i) {
        work(i);
        take(i);
    }
}

// As many helpers as the system lets us start (a thread limit is no reason to fail).
std::vector<std::thread> startHelpers(Run& state, unsigned helpers) {
    std::vector<std::thread> threads;
    try {
        for (unsigned h = 0; h < helpers; ++h) threads.emplace_back([&state] { state.help(); });
    } catch (const std::system_error&) {
    }
    return threads;
}

}  // namespace

void OrderedJobs::run(size_t count, size_t ahead, unsigned helpers,
                      const std::function<void(size_t)>& work,
                      const std::function<void(size_t)>& take) {
    helpers = unsigned(std::min<size_t>({helpers, kMaxHelpers, count > 0 ? count - 1 : 0}));
    if (helpers == 0) return runInTurn(count, work, take);
    Run state(count, ahead, work);
    std::vector<std::thread> threads = startHelpers(state, helpers);
    if (threads.empty()) return runInTurn(count, work, take);
    for (size_t i = 0; i < count; ++i) {
        state.waitFor(i);
        take(i);
        state.taken();
    }
    for (std::thread& thread : threads) thread.join();
}

// The cores this process may run on (taskset counts), else those of the machine.
unsigned OrderedJobs::helpersForMachine() {
    unsigned cores = std::thread::hardware_concurrency();
#ifdef __linux__
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) cores = unsigned(CPU_COUNT(&allowed));
#endif
    return cores > 1 ? std::min(cores - 1, kMaxHelpers) : 0;
}

}  // namespace engine
