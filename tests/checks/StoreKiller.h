// SPDX-License-Identifier: MIT
#pragma once

#include <string>

// The settings store under SIGKILL: writer processes flush one generation of values after
// another into one folder and are killed at random moments; after every kill a fresh store
// reads the folder and must find one whole generation, never older than the last one seen,
// and nothing taken for damaged. The writers keep a level's ghost file too, written after each
// flush: it must always read as one whole generation, never older than the last one seen. With two writers, both run at once on the same folder, as two
// copies of the game would.
//
// Layouts: the file itself; the file as a symbolic link into another folder (which must stay a
// link); a lock file that cannot be opened (a folder in its place: no writer may write, and the
// file must keep the generation it started with); a FIFO in the file's place (writers must
// start without waiting on it, and write nothing).
class StoreKiller {
public:
    enum class Layout { File, Symlink, NoLock, Fifo };

    struct Report {
        int cycles = 0;
        int kills = 0;
        int flushesSeen = 0;  // sum of the generations gained over all cycles
        int failures = 0;
        std::string firstFailure;
    };

    // folder must exist and be empty; seed fixes the kill moments.
    StoreKiller(std::string folder, unsigned seed, Layout layout = Layout::File);
    // "file", "symlink", "nolock", "fifo"; false for another name.
    static bool layoutNamed(const std::string& name, Layout& layout);

    // Runs cycles kill cycles with writers (1 or 2) writer processes each.
    Report run(int cycles, int writers);

private:
    void prepare();
    int startWriter(int& readyFd) const;
    bool check(int cycle, Report& report);
    bool checkUnwritten(const std::string& at, Report& report);
    void checkGeneration(const std::string& at, Report& report);
    void fail(Report& report, const std::string& what) const;
    bool writesAllowed() const { return layout_ == Layout::File || layout_ == Layout::Symlink; }

    std::string folder_;
    unsigned seed_;
    Layout layout_;
    int seen_ = 0;
    int seenGhost_ = 0;
};
