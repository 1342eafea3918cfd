// A store made durable by flush survives the process being killed at any moment: a writer
// flushes in a loop and is killed with SIGKILL again and again, and every reload must read
// one whole generation of values -- the last one seen or a newer one, never a mix or a torn
// file.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "EngineTest.h"
#include "engine/UserDefault.h"

namespace {

// Enough keys that one write takes a while, so kills land inside it.
constexpr int kKeys = 300;
constexpr int kKills = 40;

std::string key(int i) { return "key_" + std::to_string(i); }

// Child: bumps the generation, writes it under every key, flushes, forever. Says "ready"
// through the pipe after its first flush.
[[noreturn]] void writeForever(int readyFd) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    bool told = false;
    for (;;) {
        int generation = store->getIntegerForKey("generation", 0) + 1;
        for (int i = 0; i < kKeys; ++i) store->setIntegerForKey(key(i), generation);
        store->setStringForKey("text", std::string(64, 'a' + generation % 26));
        store->setIntegerForKey("generation", generation);
        store->flush();
        if (!told) {
            char byte = 1;
            (void)!::write(readyFd, &byte, 1);
            told = true;
        }
    }
}

class UserDefaultKillTest : public EngineTest {};

TEST_F(UserDefaultKillTest, EveryReloadAfterSigkillReadsTheOldOrTheNewValues) {
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayMicros(0, 4000);
    engine::UserDefault* store = engine::UserDefault::getInstance();
    int seen = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            store->reload();
            writeForever(ready[1]);
        }
        ::close(ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the writer never flushed";
        ::close(ready[0]);
        ::usleep(useconds_t(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        store->reload();
        int generation = store->getIntegerForKey("generation", -1);
        ASSERT_GE(generation, seen) << "kill " << kill << ": an older store came back";
        ASSERT_GE(generation, 1) << "kill " << kill << ": the store was lost";
        for (int i = 0; i < kKeys; ++i) {
            ASSERT_EQ(store->getIntegerForKey(key(i), -1), generation)
                << "kill " << kill << ": a torn store, " << key(i);
        }
        ASSERT_EQ(store->getStringForKey("text"), std::string(64, 'a' + generation % 26));
        seen = generation;
    }
    // Nothing was ever taken for corrupt and set aside.
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos)
            << entry.path();
    }
    EXPECT_EQ(countLogs("settings"), 0);
}

}  // namespace
