// SPDX-License-Identifier: MIT
#include "ResourceSweep.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The name the game knows a file by: its path under its search folder ("res/tower/1.png" is
// "tower/1.png").
std::string gameName(const std::string& file) {
    // Only the first folder is cut, and a path without a slash comes back whole. The result is
    // what judge() looks for in the log.
    size_t slash = file.find('/');
    return slash == std::string::npos ? file : file.substr(slash + 1);
}

// Kinds of file where half of one is still a whole one: an MP3 is a run of frames, a coin
// pattern a run of rows.
bool halfIsStillValid(const std::string& file) {
    // The size test keeps size() - 4 from wrapping round on short names. rfind() with position 0
    // can match only at the start, so "coin_" must begin the game name.
    return file.size() > 4 &&
           (file.compare(file.size() - 4, 4, ".mp3") == 0 || gameName(file).rfind("coin_", 0) == 0);
}

// The sanitizers' and the C++ runtime's last words.
bool crashed(const std::string& log) {
    // Searched for even after exit status 0, since "runtime error:" reports do not by default end
    // the program.
    for (const char* sign : {"ERROR: AddressSanitizer", "runtime error:", "ERROR: LeakSanitizer",
                             "terminate called", "Assertion"}) {
        if (log.find(sign) != std::string::npos) return true;
    }
    return false;
}

std::string lastLines(const std::string& log, size_t n) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::string out;
    for (size_t i = lines.size() > n ? lines.size() - n : 0; i < lines.size(); ++i) {
        out += "    " + lines[i] + "\n";
    }
    return out;
}

}  // namespace

// One place for a running game. The index picks its own root, data folder and log, so neighbours
// share no files; pid -1 marks the slot as free.
struct ResourceSweep::Slot {
    int index = 0;
    pid_t pid = -1;
    Case what;
    std::chrono::steady_clock::time_point deadline;
};

ResourceSweep::ResourceSweep(Options options) : options_(std::move(options)) {
    // The process id keeps sweeps running at the same time apart. Anything an earlier process with
    // the same id left there is removed first.
    work_ = (fs::temp_directory_path() / ("vandrell-sweep-" + std::to_string(::getpid()))).string();
    fs::remove_all(work_);
    fs::create_directories(work_);
    std::ifstream in(options_.manifest);
    if (!in) std::fprintf(stderr, "resource sweep: cannot read %s\n", options_.manifest.c_str());
    for (std::string line; std::getline(in, line);) {
        // Done before the test for an empty line, so a blank line ending in CR LF is skipped too.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] != '#') files_.push_back(line);
    }
    // damage() changes files in place, so each job needs a full copy, while options_.resources
    // stays whole for restore(). At least one job is needed: baseline() runs on copy 0, and run()
    // can start cases only in a slot.
    for (int i = 0; i < options_.jobs; ++i) {
        fs::copy(options_.resources, copyFor(i), fs::copy_options::recursive);
    }
}

ResourceSweep::~ResourceSweep() {
    // With an error code remove_all() reports a failed removal without throwing, which a
    // destructor must not do.
    std::error_code ec;
    fs::remove_all(work_, ec);
}

std::string ResourceSweep::copyFor(int slot) const {
    return work_ + "/root-" + std::to_string(slot);
}

const char* ResourceSweep::damageName(Damage damage) {
    switch (damage) {
        case Damage::Delete: return "deleted";
        case Damage::Truncate: return "truncated";
        case Damage::Garbage: return "garbage";
    }
    return "";
}

// Starts vandrell on slot's copy with its output in the slot's log; returns its pid.
int ResourceSweep::start(Slot& slot, const Case& what) {
    const std::string root = copyFor(slot.index);
    const std::string data = work_ + "/data-" + std::to_string(slot.index);
    // A new data folder for each run, so nothing saved by one case can change how the next one
    // plays.
    fs::remove_all(data);
    fs::create_directories(data);
    const std::string log = work_ + "/log-" + std::to_string(slot.index);
    const std::string frames = std::to_string(options_.frames);
    pid_t pid = ::fork();
    if (pid == 0) {
        // Truncating drops the log of the slot's previous run, so judge() sees this run alone. If
        // the program cannot be started, the child leaves with 127, which counts as a bad exit
        // status.
        int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, 1);
        ::dup2(fd, 2);
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::execl(options_.vandrell.c_str(), options_.vandrell.c_str(), "--headless", "--seed", "3",
                "--frames", frames.c_str(), "--resources", root.c_str(), "--data-dir", data.c_str(),
                "--script", options_.script.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    slot.pid = pid;
    slot.what = what;
    slot.deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(options_.timeoutSeconds);
    return pid;
}

// Must come before run(): judge() asks for a warning only about files in opened_, which is filled
// here. Inotify does not look into subfolders, so each folder gets a watch of its own.
bool ResourceSweep::baseline() {
    // Non-blocking, so that drain() returns when no event is waiting; close-on-exec, so that the
    // game does not inherit the descriptor.
    int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    std::map<int, std::string> folders;  // watch descriptor -> folder under the root
    const fs::path root = copyFor(0);
    auto add = [&](const fs::path& dir) {
        int wd = ::inotify_add_watch(watch, dir.c_str(), IN_OPEN);
        folders[wd] = fs::relative(dir, root).string();
    };
    add(root);
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_directory()) add(entry.path());
    }
    Slot slot;
    // Started only once the watches are in place, or the first files opened would be missed. The
    // empty case is just a filler, as nothing is damaged here.
    start(slot, Case{});
    int status = 0;
    std::vector<char> buffer(1 << 16);
    auto drain = [&] {
        for (ssize_t n; (n = ::read(watch, buffer.data(), buffer.size())) > 0;) {
            // One read can bring several events of different lengths. Each is a fixed header
            // followed by len bytes of padded name, so both are added to reach the next.
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
                // An event about the watched folder itself carries no name.
                if (event->len > 0) {
                    const std::string& dir = folders[event->wd];
                    // Folder "res/tower" and name "1.png" give "res/tower/1.png", the form of the
                    // manifest paths that judge() looks up. The root's own folder is ".", which is
                    // left out.
                    opened_.insert((dir == "." ? "" : dir + "/") + event->name);
                }
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
    };
    // Emptied while the game runs, because the kernel's event queue is limited and drops events
    // once full.
    while (::waitpid(slot.pid, &status, WNOHANG) == 0) {
        drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Picks up what was opened between the last pass and the exit.
    drain();
    ::close(watch);
    const std::string log = readAll(work_ + "/log-0");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || crashed(log)) {
        std::fprintf(stderr, "resource sweep: the undamaged game failed:\n%s\n",
                     lastLines(log, 20).c_str());
        return false;
    }
    return true;
}

void ResourceSweep::damage(const std::string& root, const Case& what) const {
    const fs::path file = fs::path(root) / what.file;
    if (what.damage == Damage::Delete) {
        fs::remove(file);
        return;
    }
    std::string bytes = readAll(file);
    if (what.damage == Damage::Truncate) {
        // Rounds down: 101 bytes become 50, and a single byte becomes an empty file.
        bytes.resize(bytes.size() / 2);
    } else {
        // Seeded from the path, so within one sweep a file gets the same garbage whichever slot it
        // lands in.
        std::mt19937 random(static_cast<unsigned>(std::hash<std::string>()(what.file)));
        for (char& c : bytes) c = char(random() & 0xFF);
    }
    // Opened only now that the old bytes are in memory, since opening with trunc empties the file.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

void ResourceSweep::restore(const std::string& root, const Case& what) const {
    // Works for a deleted file as well as for a changed one.
    fs::copy_file(fs::path(options_.resources) / what.file, fs::path(root) / what.file,
                  fs::copy_options::overwrite_existing);
}

// The first reason that fits is reported. The timeout is asked first because run() kills such a
// game, and its status would otherwise read as death by signal.
ResourceSweep::Outcome ResourceSweep::judge(const Case& what, int status, bool timedOut,
                                            const std::string& log) const {
    Outcome outcome;
    outcome.what = what;
    if (timedOut) {
        outcome.why = "did not end within " + std::to_string(options_.timeoutSeconds) + " s";
    } else if (!WIFEXITED(status)) {
        outcome.why = std::string("killed by signal ") + strsignal(WTERMSIG(status));
    } else if (WEXITSTATUS(status) != 0) {
        outcome.why = "exit status " + std::to_string(WEXITSTATUS(status));
    } else if (crashed(log)) {
        outcome.why = "a sanitizer or runtime report";
    } else if (opened_.count(what.file) && log.find(gameName(what.file)) == std::string::npos) {
        // The undamaged game opens this file, yet the log does not name it. For a halved file of
        // these kinds that is accepted, and failed stays false.
        if (what.damage == Damage::Truncate && halfIsStillValid(what.file)) {
            outcome.accepted = true;
            return outcome;
        }
        outcome.why = "no warning names " + gameName(what.file);
    } else {
        return outcome;
    }
    outcome.failed = true;
    const std::string tail = lastLines(log, 6);
    outcome.why += tail.empty() ? " (it printed nothing)" : "; it printed last:\n" + tail;
    return outcome;
}

std::vector<ResourceSweep::Outcome> ResourceSweep::run(const std::vector<Case>& cases) {
    std::vector<Outcome> outcomes(cases.size());
    std::vector<Slot> slots(size_t(options_.jobs));
    // Which case each slot is running; slots finish in any order, and this puts each outcome at
    // its case's place.
    std::vector<size_t> caseOf(slots.size());
    size_t next = 0;
    int running = 0;
    for (size_t i = 0; i < slots.size(); ++i) slots[i].index = int(i);
    while (next < cases.size() || running > 0) {
        for (size_t i = 0; i < slots.size() && next < cases.size(); ++i) {
            if (slots[i].pid >= 0) continue;
            damage(copyFor(int(i)), cases[next]);
            caseOf[i] = next;
            start(slots[i], cases[next++]);
            ++running;
        }
        for (size_t i = 0; i < slots.size(); ++i) {
            Slot& slot = slots[i];
            if (slot.pid < 0) continue;
            int status = 0;
            bool timedOut = false;
            // Zero means still running. Past the deadline the game is killed and then waited for
            // without WNOHANG, so it is gone before its files are touched.
            if (::waitpid(slot.pid, &status, WNOHANG) == 0) {
                if (std::chrono::steady_clock::now() < slot.deadline) continue;
                ::kill(slot.pid, SIGKILL);
                ::waitpid(slot.pid, &status, 0);
                timedOut = true;
            }
            outcomes[caseOf[i]] = judge(slot.what, status, timedOut,
                                        readAll(work_ + "/log-" + std::to_string(slot.index)));
            // The copy is made whole before the slot is freed, so the next case starts with only
            // its own damage. The log has been read by now, as the next start() truncates it.
            restore(copyFor(slot.index), slot.what);
            slot.pid = -1;
            --running;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return outcomes;
}
