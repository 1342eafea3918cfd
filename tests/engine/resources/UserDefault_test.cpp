// The settings store: defaults, text reads, durability, torn and corrupt files.
#include "EngineTest.h"

#include "engine/UserDefault.h"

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
    const char* corrupt[] = {"int C_COIN=12x\n", "garbage\n", "int C_COIN=99999999999\n",
                             "bool SoundOn=maybe\n", "float x=1\n"};
    int n = 2;
    for (const char* content : corrupt) {
        writeFile(UserDefault::kFileName, std::string("int Score_1=40\n") + content);
        restart();
        EXPECT_EQ(store()->getIntegerForKey("Score_1", -1), -1) << content;
        std::string aside = std::string(UserDefault::kFileName) + ".corrupt-" + std::to_string(n++);
        EXPECT_EQ(readFile(aside), std::string("int Score_1=40\n") + content);
        EXPECT_EQ(countLogs(aside), 1) << "the warning names both files";
    }
    EXPECT_EQ(readFile(std::string(UserDefault::kFileName) + ".corrupt-1"), "an older casualty");
    store()->setIntegerForKey("C_COIN", 1);
    ASSERT_TRUE(store()->flush());
    restart();
    EXPECT_EQ(store()->getIntegerForKey("C_COIN", 0), 1);
}

TEST_F(UserDefaultTest, UnwritableFolderKeepsChangesPending) {
    files()->setWritablePath(path("no/such/folder"));
    store()->setIntegerForKey("C_COIN", 3);
    EXPECT_FALSE(store()->flush());
    EXPECT_TRUE(store()->isDirty());
    EXPECT_EQ(store()->getIntegerForKey("C_COIN", 0), 3);
    EXPECT_EQ(countLogs("cannot write"), 1);
}
