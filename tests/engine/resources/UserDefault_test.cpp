// SPDX-License-Identifier: MIT
// The settings store: defaults, text reads, durability, torn, corrupt and unreadable files, and
// two programs on one folder.
#include "EngineTest.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "engine/UserDefault.h"
#include "src/resources/SettingsFile.h"

using namespace engine;

class UserDefaultTest : public EngineTest {
protected:
    UserDefault* store() { return director()->getUserDefault(); }
    // A new process on the same data folder.
    void restart() {
        Director::reset();
        director()->setBackend(createNullBackend());
        files()->setWritablePath(dir_.string());
    }
    int traceCount(const std::string& line) const {
        return int(std::count(traces_.begin(), traces_.end(), "trace: " + line));
    }
};

TEST_F(UserDefaultTest, FreshStoreReturnsEachReadsDefault) {
    EXPECT_FALSE(store()->getBoolForKey("FirstOpenApp", false));
    EXPECT_TRUE(store()->getBoolForKey("SoundOn", true));
    EXPECT_EQ(store()->getIntegerForKey("Score_3", 86400), 86400);
    EXPECT_EQ(store()->getIntegerForKey("Score_3", -1), -1);
    EXPECT_EQ(store()->getStringForKey("C_COIN", "none"), "none");
    EXPECT_FALSE(std::filesystem::exists(path(UserDefault::kFileName)));
}

TEST_F(UserDefaultTest, IntKeysReadAsTheirDecimalDigits) {
    const int values[] = {100, 0, -35, 2147483647};
    for (int v : values) {
        store()->setIntegerForKey("C_COIN", v);
        EXPECT_EQ(store()->getStringForKey("C_COIN"), std::to_string(v));
    }
    store()->setBoolForKey("SoundOn", false);
    EXPECT_EQ(store()->getStringForKey("SoundOn"), "false");
    EXPECT_EQ(store()->getIntegerForKey("SoundOn", 7), 0);
}

TEST_F(UserDefaultTest, FlushWritesAReadableFileThatTheNextRunReads) {
    store()->setBoolForKey("FirstOpenApp", true);
    store()->setIntegerForKey("C_COIN", 100);
    store()->setStringForKey("odd key=1", "line\nbreak 100%");
    ASSERT_TRUE(store()->flush());
    EXPECT_EQ(traceCount("store flushed"), 1);
    std::string text = readFile(UserDefault::kFileName);
    EXPECT_NE(text.find("bool FirstOpenApp=true\n"), std::string::npos) << text;
    EXPECT_NE(text.find("int C_COIN=100\n"), std::string::npos) << text;
    EXPECT_FALSE(std::filesystem::exists(path(std::string(UserDefault::kFileName) + ".tmp")));
    restart();
    EXPECT_TRUE(store()->getBoolForKey("FirstOpenApp", false));
    EXPECT_EQ(store()->getIntegerForKey("C_COIN", 0), 100);
    EXPECT_EQ(store()->getStringForKey("odd key=1"), "line\nbreak 100%");
}

TEST_F(UserDefaultTest, UnflushedWritesSaveThemselvesAboutOnceASecond) {
    runScene();
    store()->setIntegerForKey("C_COIN", 5);
    step(59);
    EXPECT_FALSE(std::filesystem::exists(path(UserDefault::kFileName)));
    step(1);
    EXPECT_EQ(traceCount("store saved"), 1);
    // Writing the same value every frame costs nothing and saves nothing.
    for (int i = 0; i < 180; ++i) {
        store()->setIntegerForKey("C_COIN", 5);
        step(1);
    }
    EXPECT_EQ(traceCount("store saved"), 1);
    EXPECT_FALSE(store()->isDirty());
}

TEST_F(UserDefaultTest, EndAndBackgroundSavePendingWrites) {
    runScene();
    store()->setIntegerForKey("C_COIN", 35);
    director()->queueInput(InputEvent::simple(InputEvent::Type::FocusLost));
    step(1);
    EXPECT_TRUE(director()->isAnimationStopped());
    EXPECT_EQ(traceCount("store saved"), 1);
    store()->setIntegerForKey("C_COIN", 36);  // a purchase, then quit at once
    director()->end();
    restart();
    EXPECT_EQ(store()->getIntegerForKey("C_COIN", 0), 36);
}

TEST_F(UserDefaultTest, TornTemporaryFileIsIgnored) {
    store()->setIntegerForKey("C_COIN", 100);
    ASSERT_TRUE(store()->flush());
    // A crash in the middle of the next write leaves a partial temporary file behind.
    writeFile(std::string(UserDefault::kFileName) + ".tmp", "int C_COIN=99\nbool So");
    restart();
    EXPECT_EQ(store()->getIntegerForKey("C_COIN", 0), 100);
    EXPECT_FALSE(std::filesystem::exists(path(std::string(UserDefault::kFileName) + ".tmp")));
}

TEST_F(UserDefaultTest, CorruptFileIsSetAsideNeverOverwrittenAndDefaultsUsed) {
    writeFile(std::string(UserDefault::kFileName) + ".corrupt-1", "an older casualty");
    // An empty file is damage too (two writers once left one): it must not read as a store
    // without keys, or the next launch would start from the first-launch coins.
    const char* corrupt[] = {"int Score_1=40\nint C_COIN=12x\n", "int Score_1=40\ngarbage\n",
                             "int Score_1=40\nint C_COIN=99999999999\n",
                             "int Score_1=40\nbool SoundOn=maybe\n", "int Score_1=40\nfloat x=1\n",
                             ""};
    int n = 2;
    for (const std::string content : corrupt) {
        writeFile(UserDefault::kFileName, content);
        restart();
        EXPECT_EQ(store()->getIntegerForKey("Score_1", -1), -1) << content;
        std::string aside = std::string(UserDefault::kFileName) + ".corrupt-" + std::to_string(n++);
        EXPECT_TRUE(std::filesystem::exists(path(aside))) << content;
        EXPECT_EQ(readFile(aside), content);
        EXPECT_EQ(countLogs(aside), 1) << "the warning names both files";
        EXPECT_FALSE(std::filesystem::exists(path(UserDefault::kFileName)));
    }
    EXPECT_EQ(readFile(std::string(UserDefault::kFileName) + ".corrupt-1"), "an older casualty");
    store()->setIntegerForKey("C_COIN", 1);
    ASSERT_TRUE(store()->flush());
    restart();
    EXPECT_EQ(store()->getIntegerForKey("C_COIN", 0), 1);
}

TEST_F(UserDefaultTest, AByteOrderMarkFromAnEditorIsRead) {
    writeFile(UserDefault::kFileName, "\xEF\xBB\xBF# edited\nint C_COIN=7\n");
    EXPECT_EQ(store()->getIntegerForKey("C_COIN", 0), 7);
    EXPECT_TRUE(std::filesystem::exists(path(UserDefault::kFileName)));
    EXPECT_EQ(countLogs("settings"), 0);
}

TEST_F(UserDefaultTest, UnwritableFolderKeepsChangesPending) {
    files()->setWritablePath(path("no/such/folder"));
    store()->setIntegerForKey("C_COIN", 3);
    EXPECT_FALSE(store()->flush());
    EXPECT_TRUE(store()->isDirty());
    EXPECT_EQ(store()->getIntegerForKey("C_COIN", 0), 3);
    // No folder, no lock: said once, and nothing tries to write.
    EXPECT_EQ(countLogs("cannot take the lock " + path("no/such/folder/settings.txt.lock") +
                        " (No such file or directory)"), 1);
    // The end of the program says nothing more, and nothing claiming that there was no place
    // to write to.
    Director::reset();
    EXPECT_EQ(countLogs("settings store"), 1);
}

// Without a place to write, the store plays on from memory and says so once; told to keep its
// settings in memory, it reads, writes and locks no file and says nothing.
TEST_F(UserDefaultTest, SettingsKeptInMemoryWarnOnlyWhenNotChosen) {
    files()->setWritablePath("");
    store()->setIntegerForKey("C_COIN", 3);
    EXPECT_FALSE(store()->flush());
    EXPECT_EQ(store()->getIntegerForKey("C_COIN", 0), 3);
    Director::reset();
    EXPECT_EQ(countLogs("settings store: no writable path"), 1);

    restart();
    const std::string kept = "# settings\nint C_COIN=100\n";
    writeFile(UserDefault::kFileName, kept);
    store()->keepInMemory();
    EXPECT_EQ(store()->getIntegerForKey("C_COIN", 0), 0);
    store()->setIntegerForKey("C_COIN", 3);
    EXPECT_FALSE(store()->flush());
    runScene();
    step(2 * 60);
    EXPECT_EQ(store()->getIntegerForKey("C_COIN", 0), 3);
    Director::reset();
    EXPECT_EQ(readFile(UserDefault::kFileName), kept);
    EXPECT_FALSE(std::filesystem::exists(path(std::string(UserDefault::kFileName) + ".lock")));
    EXPECT_EQ(countLogs("settings store"), 1);
}

// Held in memory for a while (a simulated run): what was pending is saved first, then
// nothing reaches the file, not a flush, a second's save or the end of the program, and the
// end of the hold puts back the values there were, saving again from there.
TEST_F(UserDefaultTest, MemoryOnlyForAWhileWritesNothingAndPutsTheValuesBack) {
    store()->setIntegerForKey("C_COIN", 100);
    store()->beginMemoryOnly();
    const std::string before = readFile(UserDefault::kFileName);
    EXPECT_NE(before.find("int C_COIN=100\n"), std::string::npos) << before;
    store()->setIntegerForKey("C_COIN", 7);
    store()->setBoolForKey("Plane", true);
    EXPECT_FALSE(store()->flush());
    runScene();
    step(3 * 60);
    store()->saveIfDirty();
    EXPECT_EQ(readFile(UserDefault::kFileName), before);
    EXPECT_EQ(store()->getIntegerForKey("C_COIN", 0), 7);
    store()->endMemoryOnly();
    EXPECT_EQ(store()->getIntegerForKey("C_COIN", 0), 100);
    EXPECT_FALSE(store()->hasKey("Plane"));
    EXPECT_FALSE(store()->isDirty());
    store()->setIntegerForKey("C_COIN", 5);
    EXPECT_TRUE(store()->flush());
    const std::string after = readFile(UserDefault::kFileName);
    store()->beginMemoryOnly();
    store()->setIntegerForKey("C_COIN", 9);
    Director::reset();
    EXPECT_EQ(readFile(UserDefault::kFileName), after);
    EXPECT_NE(after.find("int C_COIN=5\n"), std::string::npos) << after;
    EXPECT_EQ(traceCount("store saved"), 1);  // the pending change, as the hold began
}

TEST_F(UserDefaultTest, AFailedRenameNamesTheRename) {
    store()->setIntegerForKey("C_COIN", 3);
    std::filesystem::create_directories(path(std::string(UserDefault::kFileName) + "/in-the-way"));
    EXPECT_FALSE(store()->flush());
    EXPECT_EQ(countLogs("cannot rename " + path("settings.txt.tmp-")), 1);
    EXPECT_EQ(countLogs(" to " + path(UserDefault::kFileName) + ": "), 1);
}

// Runs check in a child process without root's right to read every file; returns whether it
// passed. Unprivileged test runs need no child, but one keeps both ways the same.
template <typename Check>
bool withoutPrivileges(Check check) {
    pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
        check();
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Only a missing file is a first run. One that is there but cannot be read keeps the
// player's progress: it is neither overwritten nor moved, and the warning says why.
TEST_F(UserDefaultTest, AFileThatCannotBeReadIsNotAFirstRun) {
    const std::string kept = "bool FirstOpenApp=true\nint C_COIN=4321\n";
    writeFile(UserDefault::kFileName, kept);
    std::filesystem::permissions(path(UserDefault::kFileName), std::filesystem::perms::none);
    std::filesystem::permissions(dir_, std::filesystem::perms::all);  // the child may write here
    bool passed = withoutPrivileges([&] {
        EXPECT_FALSE(store()->getBoolForKey("FirstOpenApp", false));
        store()->setBoolForKey("FirstOpenApp", true);
        store()->setIntegerForKey("C_COIN", 100);
        EXPECT_FALSE(store()->flush());
        EXPECT_FALSE(store()->isSaving());
        EXPECT_EQ(countLogs("settings file " + path(UserDefault::kFileName) +
                            " cannot be read (Permission denied)"), 1);
        Director::reset();
    });
    EXPECT_TRUE(passed) << "the unprivileged run failed (its failures are above)";
    std::filesystem::permissions(path(UserDefault::kFileName), std::filesystem::perms::owner_read);
    EXPECT_EQ(readFile(UserDefault::kFileName), kept);
    EXPECT_FALSE(std::filesystem::exists(path("settings.txt.corrupt-1")));

    // A folder in the file's place is the same: not a first run.
    std::filesystem::remove(path(UserDefault::kFileName));
    std::filesystem::create_directories(path(UserDefault::kFileName));
    restart();
    store()->setIntegerForKey("C_COIN", 100);
    EXPECT_FALSE(store()->flush());
    EXPECT_EQ(countLogs("cannot be read (Is a directory)"), 1);
    EXPECT_EQ(countLogs("cannot rename"), 0) << "nothing tried to write over it";
}

// A second copy of the program on the same folder reads the settings but never writes them;
// the first one goes on saving.
TEST_F(UserDefaultTest, ASecondCopyOnTheSameFolderPlaysWithoutSaving) {
    store()->setIntegerForKey("C_COIN", 100);
    ASSERT_TRUE(store()->flush());
    // The first copy is in the middle of a write when the second one starts.
    writeFile("settings.txt.tmp-999999", "int C_COIN=101\n");

    UserDefault second;
    EXPECT_EQ(second.getIntegerForKey("C_COIN", 0), 100);
    EXPECT_FALSE(second.isSaving());
    EXPECT_EQ(countLogs("another copy of the game is using " + path(UserDefault::kFileName)), 1);
    EXPECT_TRUE(std::filesystem::exists(path("settings.txt.tmp-999999")))
        << "the second copy deleted the first one's temporary file";
    second.setIntegerForKey("C_COIN", 5);
    EXPECT_FALSE(second.flush());
    second.saveIfDirty();
    EXPECT_NE(readFile(UserDefault::kFileName).find("int C_COIN=100\n"), std::string::npos);

    store()->setIntegerForKey("C_COIN", 102);
    EXPECT_TRUE(store()->flush());
    // Once the first copy has ended, the next start takes over and clears what it left.
    restart();
    EXPECT_TRUE(store()->isSaving());
    EXPECT_EQ(store()->getIntegerForKey("C_COIN", 0), 102);
    EXPECT_FALSE(std::filesystem::exists(path("settings.txt.tmp-999999")));
}

// Runs check in a child that is stopped after ten seconds; returns whether it passed in time.
template <typename Check>
bool withinTenSeconds(Check check) {
    pid_t child = ::fork();
    if (child == 0) {
        ::alarm(10);
        check();
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// What is not a regular file is left as it is, and waited on by nothing: a FIFO would hold the
// start up for ever if it were opened for reading as a file is.
TEST_F(UserDefaultTest, APipeInTheFilesPlaceIsRefusedWithoutWaitingOnIt) {
    ASSERT_EQ(::mkfifo(path(UserDefault::kFileName).c_str(), 0644), 0);
    bool passed = withinTenSeconds([&] {
        EXPECT_EQ(store()->getIntegerForKey("C_COIN", 7), 7);
        store()->setIntegerForKey("C_COIN", 100);
        EXPECT_FALSE(store()->flush());
        EXPECT_EQ(countLogs("cannot be read (it is a pipe (FIFO), not a file)"), 1);
        Director::reset();
    });
    EXPECT_TRUE(passed) << "the store hung on the pipe or misread it";
    EXPECT_TRUE(std::filesystem::is_fifo(path(UserDefault::kFileName)));
}

// A lock that cannot be taken is no lock: the store reads what is there, says so once, and
// never writes, as a second copy would not. Linked away, the lock is not followed.
TEST_F(UserDefaultTest, ALockFileThatCannotBeOpenedMeansNoSaving) {
    const std::string kept = "# settings\nint C_COIN=4321\n";
    const std::string lock = std::string(UserDefault::kFileName) + ".lock";
    const struct {
        const char* name;
        std::function<void()> spoil;
        const char* why;
    } cases[] = {
        {"a folder", [&] { std::filesystem::create_directories(path(lock)); },
         "Is a directory"},
        {"a pipe", [&] { ::mkfifo(path(lock).c_str(), 0644); }, "it is not a regular file"},
        {"a link", [&] { std::filesystem::create_symlink(path("elsewhere"), path(lock)); },
         "it is a symbolic link"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        writeFile(UserDefault::kFileName, kept);
        c.spoil();
        logs_.clear();
        restart();
        EXPECT_EQ(store()->getIntegerForKey("C_COIN", 0), 4321);
        EXPECT_FALSE(store()->isSaving());
        store()->setIntegerForKey("C_COIN", 5);
        EXPECT_FALSE(store()->flush());
        Director::reset();
        EXPECT_EQ(readFile(UserDefault::kFileName), kept);
        EXPECT_EQ(countLogs("cannot take the lock " + path(lock) + " (" + c.why + ")"), 1);
        EXPECT_EQ(countLogs("settings"), 1) << "said once";
        EXPECT_FALSE(std::filesystem::exists(path("elsewhere"))) << "the link was followed";
    }
}

// Another user's lock file, which this user may not open for writing.
TEST_F(UserDefaultTest, AnotherUsersLockFileMeansNoSaving) {
    const std::string kept = "# settings\nint C_COIN=4321\n";
    writeFile(UserDefault::kFileName, kept);
    writeFile(std::string(UserDefault::kFileName) + ".lock", "");
    std::filesystem::permissions(path("settings.txt.lock"), std::filesystem::perms::owner_read |
                                                              std::filesystem::perms::group_read |
                                                              std::filesystem::perms::others_read);
    std::filesystem::permissions(dir_, std::filesystem::perms::all);
    bool passed = withoutPrivileges([&] {
        EXPECT_EQ(store()->getIntegerForKey("C_COIN", 0), 4321);
        store()->setIntegerForKey("C_COIN", 5);
        EXPECT_FALSE(store()->flush());
        EXPECT_EQ(countLogs("cannot take the lock " + path("settings.txt.lock") +
                            " (Permission denied)"), 1);
        Director::reset();
    });
    EXPECT_TRUE(passed) << "the unprivileged run failed (its failures are above)";
    EXPECT_EQ(readFile(UserDefault::kFileName), kept);
}

// A dotfile manager's link stays a link: saves replace the file it leads to, in its own
// folder. A dangling link's first save makes its target; a loop is a file that cannot be read.
TEST_F(UserDefaultTest, SavesGoThroughASymlinkedFileToTheFileItLeadsTo) {
    namespace fs = std::filesystem;
    fs::create_directories(path("dotfiles"));
    writeFile("dotfiles/settings.txt", "# settings\nint C_COIN=40\n");
    fs::create_symlink("dotfiles/settings.txt", path(UserDefault::kFileName));
    EXPECT_EQ(store()->getIntegerForKey("C_COIN", 0), 40);
    store()->setIntegerForKey("C_COIN", 41);
    ASSERT_TRUE(store()->flush());
    EXPECT_TRUE(fs::is_symlink(path(UserDefault::kFileName)));
    EXPECT_NE(readFile("dotfiles/settings.txt").find("int C_COIN=41\n"), std::string::npos);
    for (const auto& entry : fs::directory_iterator(path("dotfiles"))) {
        EXPECT_EQ(entry.path().filename(), "settings.txt") << "a temporary file was left";
    }

    fs::remove(path("dotfiles/settings.txt"));
    restart();
    EXPECT_EQ(store()->getIntegerForKey("C_COIN", 0), 0) << "a dangling link is a first run";
    store()->setIntegerForKey("C_COIN", 42);
    ASSERT_TRUE(store()->flush());
    EXPECT_TRUE(fs::is_symlink(path(UserDefault::kFileName)));
    EXPECT_NE(readFile("dotfiles/settings.txt").find("int C_COIN=42\n"), std::string::npos);

    fs::remove(path(UserDefault::kFileName));
    fs::create_symlink(UserDefault::kFileName, path(UserDefault::kFileName));
    logs_.clear();
    restart();
    store()->setIntegerForKey("C_COIN", 43);
    EXPECT_FALSE(store()->flush());
    EXPECT_EQ(countLogs("cannot be read (Too many levels of symbolic links)"), 1);
    EXPECT_TRUE(fs::is_symlink(path(UserDefault::kFileName)));
}

// Past the size limit a file is no store this program wrote: kept aside unread, and a store
// that would grow past it is not saved (the next start would set it aside).
TEST_F(UserDefaultTest, AFileOverTheSizeLimitIsSetAsideAndNoneIsWritten) {
    const size_t limit = SettingsFile::kMaxBytes;
    writeFile(UserDefault::kFileName, "int C_COIN=9\n");
    std::filesystem::resize_file(path(UserDefault::kFileName), limit + 1);
    EXPECT_EQ(store()->getIntegerForKey("C_COIN", 0), 0);
    EXPECT_EQ(std::filesystem::file_size(path("settings.txt.corrupt-1")), limit + 1);
    EXPECT_EQ(countLogs("is damaged (it is larger than 1 MiB)"), 1);

    store()->setStringForKey("huge", std::string(limit, 'x'));
    EXPECT_FALSE(store()->flush());
    EXPECT_EQ(countLogs("the settings would be larger than 1 MiB; not saved"), 1);
    EXPECT_FALSE(std::filesystem::exists(path(UserDefault::kFileName)));
}
