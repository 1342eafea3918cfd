// SPDX-License-Identifier: MIT
#include "pilot/ProofWorkers.h"

#include <algorithm>
#include <cstdio>

#if defined(__linux__)
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
// Runs shares of work in forked processes and gathers their text output through one pipe each.
// start() makes the pipes and forks; a worker leaves it with its index, the parent with workers_
// filled. The parent then calls collect(), which polls the pipes, lets readFrom() cut the bytes
// into lines, and reaps the workers. Both start() on failure and the destructor use stopAll() to
// end what remains. Without Linux, stubs make the caller work alone.
#define VANDRELL_FORKS 1
#endif

#include "engine/Log.h"

namespace vandrell {

#if VANDRELL_FORKS

// Falls back to 1 when the affinity cannot be read.
int ProofWorkers::availableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    return std::max(1, CPU_COUNT(&set));
}

ProofWorkers::~ProofWorkers() { stopAll(); }

// A worker left over (the parent gave up early) is not left running.
void ProofWorkers::stopAll() {
    for (Worker& w : workers_) {
        if (w.fd >= 0) close(w.fd);
        // The check matters: kill with a pid of -1 would signal every process this one may signal.
        // The waitpid after it keeps the ended worker from staying a zombie.
        if (w.pid > 0) {
            kill(w.pid, SIGTERM);
            waitpid(w.pid, nullptr, 0);
        }
    }
    workers_.clear();
}

int ProofWorkers::start(int count) {
    std::fflush(stdout);
    std::fflush(stderr);
    for (int index = 0; index < count; ++index) {
        int ends[2];
        if (pipe(ends) != 0) break;
        const pid_t pid = fork();
        if (pid < 0) {
            close(ends[0]);
            close(ends[1]);
            break;
        }
        if (pid == 0) {
            // The worker keeps only its own pipe's writing end, as its standard output.
            for (Worker& w : workers_) close(w.fd);
            // Emptied so that this copy's destructor does not kill the sibling workers forked
            // earlier.
            workers_.clear();
            close(ends[0]);
            dup2(ends[1], STDOUT_FILENO);
            close(ends[1]);
            return index;
        }
        // While the parent held a writing end, the pipe would never report its end and collect()
        // would wait forever.
        close(ends[1]);
        workers_.push_back(Worker{pid, ends[0], {}});
    }
    // All or nothing: if 3 of 4 workers start, those 3 are stopped and the caller plays every
    // case.
    if (int(workers_.size()) == count) return kParent;
    engine::Log::warning("could not start %d proof workers; playing every case here", count);
    stopAll();
    return kAlone;
}

// False at the end of the pipe (or an error reading it).
bool ProofWorkers::readFrom(Worker& w, const std::function<void(const std::string&)>& onLine) {
    char buffer[4096];
    const ssize_t n = read(w.fd, buffer, sizeof buffer);
    // An interrupted read says nothing about the pipe's end, so it stays open for the next poll.
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return true;
    if (n <= 0) return false;
    w.pending.append(buffer, size_t(n));
    size_t from = 0;
    // After "ab\ncd" arrives, "ab" is handed on and "cd" waits in pending for its newline. A
    // worker must end its last line with one, as leftovers are not handed on.
    for (size_t end; (end = w.pending.find('\n', from)) != std::string::npos; from = end + 1) {
        onLine(w.pending.substr(from, end - from));
    }
    w.pending.erase(0, from);
    return true;
}

bool ProofWorkers::collect(const std::function<void(const std::string&)>& onLine,
                           const std::vector<int>& okStatuses) {
    size_t open = workers_.size();
    while (open > 0) {
        std::vector<pollfd> fds;
        std::vector<Worker*> polled;
        for (Worker& w : workers_) {
            if (w.fd < 0) continue;
            fds.push_back(pollfd{w.fd, POLLIN, 0});
            polled.push_back(&w);
        }
        if (poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (size_t i = 0; i < fds.size(); ++i) {
            // Any event leads to a read, not just POLLIN: a closed pipe may report only a hang-up,
            // and the read then returns 0 and retires it.
            if (!fds[i].revents || readFrom(*polled[i], onLine)) continue;
            close(polled[i]->fd);
            polled[i]->fd = -1;
            --open;
        }
    }
    bool ok = open == 0;
    for (Worker& w : workers_) {
        int status = 0;
        // Still open only if poll failed. Closing comes before the wait, since a worker blocked on
        // a full pipe would never exit.
        if (w.fd >= 0) close(w.fd);
        w.fd = -1;
        while (waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
        }
        w.pid = -1;
        const bool exited = WIFEXITED(status);
        const int code = exited ? WEXITSTATUS(status) : -1;
        if (exited && (code == 0 || std::count(okStatuses.begin(), okStatuses.end(), code))) {
            continue;
        }
        engine::Log::error(exited ? "a proof worker ended with status %d"
                                  : "a proof worker was killed by signal %d",
                           exited ? code : WTERMSIG(status));
        ok = false;
    }
    // The pids are reaped, so the destructor must find nothing left to signal.
    workers_.clear();
    return ok;
}

#else

int ProofWorkers::availableCores() { return 1; }
ProofWorkers::~ProofWorkers() = default;
void ProofWorkers::stopAll() {}
// Never returns kParent, so callers have no workers to collect from.
int ProofWorkers::start(int) { return kAlone; }
bool ProofWorkers::readFrom(Worker&, const std::function<void(const std::string&)>&) {
    return false;
}
bool ProofWorkers::collect(const std::function<void(const std::string&)>&, const std::vector<int>&) {
    return true;
}

#endif

}  // namespace vandrell
