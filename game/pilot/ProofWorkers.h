// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vandrell {

// Worker processes for the level proof. The engine's director and caches are one per process,
// so independent runs side by side need processes, not threads: each worker is a fork of the
// launched game, plays its share of the cases and writes its result lines to a pipe that the
// parent reads. Where processes cannot be forked (no fork on the platform, or fork fails)
// start returns kAlone and the caller plays every case itself.
class ProofWorkers {
public:
    static constexpr int kParent = -1;
    static constexpr int kAlone = -2;

    ProofWorkers() = default;
    ~ProofWorkers();
    ProofWorkers(const ProofWorkers&) = delete;
    ProofWorkers& operator=(const ProofWorkers&) = delete;

    // The cores this process may run on (its affinity: `taskset -c 0,1` gives 2), at least 1.
    static int availableCores();

    // Forks count workers. In a worker returns its index (0 to count - 1), with standard output
    // now the pipe to the parent; in the parent returns kParent. Standard output is flushed
    // first so nothing buffered is written twice.
    int start(int count);
    // In the parent: hands every line the workers write to onLine (in the order read) until
    // each has closed its pipe, then waits for them. False when a worker ended other than by
    // exiting with status 0 or one of okStatuses.
    bool collect(const std::function<void(const std::string& line)>& onLine,
                 const std::vector<int>& okStatuses);

private:
    struct Worker {
        int pid = -1;
        int fd = -1;
        std::string pending;  // bytes read past the last whole line
    };
    bool readFrom(Worker& worker, const std::function<void(const std::string&)>& onLine);
    void stopAll();
    std::vector<Worker> workers_;
};

}  // namespace vandrell
