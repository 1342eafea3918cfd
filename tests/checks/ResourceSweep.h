// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

// Every file of the resource manifest damaged in turn -- deleted, truncated to half its size,
// replaced by as many random bytes -- and the desktop program run on it headless, with a
// fixed seed and a script that plays level one. Each run must exit 0 within its time limit,
// with no sanitizer report, and with a warning naming the file whenever the undamaged run
// opens it (seen by inotify). Runs go side by side, each on its own copy of the resource root.
class ResourceSweep {
public:
    enum class Damage { Delete, Truncate, Garbage };
    struct Case {
        Damage damage = Damage::Delete;
        std::string file;  // manifest path, e.g. "res/tower/0 copy.png"
    };
    struct Options {
        std::string vandrell;
        std::string resources;
        std::string manifest;
        std::string script;
        int frames = 700;
        int jobs = 2;
        int timeoutSeconds = 60;
    };
    struct Outcome {
        Case what;
        bool failed = false;
        bool accepted = false;  // damage the format cannot show (half an MP3 still plays)
        std::string why;
    };

    explicit ResourceSweep(Options options);
    ResourceSweep(const ResourceSweep&) = delete;
    ResourceSweep& operator=(const ResourceSweep&) = delete;
    ~ResourceSweep();

    // The manifest's files, in its order. Empty (with a message on stderr) when unreadable.
    const std::vector<std::string>& files() const { return files_; }
    // Runs the undamaged game once and records what it opens. False when that run fails.
    bool baseline();
    const std::set<std::string>& opened() const { return opened_; }
    // Runs every case; the outcomes in the order given.
    std::vector<Outcome> run(const std::vector<Case>& cases);

    static const char* damageName(Damage damage);

private:
    struct Slot;
    std::string copyFor(int slot) const;
    int start(Slot& slot, const Case& what);
    Outcome judge(const Case& what, int status, bool timedOut, const std::string& log) const;
    void damage(const std::string& root, const Case& what) const;
    void restore(const std::string& root, const Case& what) const;

    Options options_;
    std::string work_;
    std::vector<std::string> files_;
    std::set<std::string> opened_;
};
