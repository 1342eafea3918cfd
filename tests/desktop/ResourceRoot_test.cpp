// SPDX-License-Identifier: MIT
#include "ResourceRoot.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using desktop::ResourceRoot;

namespace {

// A prefix with the folders a case asks for; the program lives in <prefix>/bin.
class ResourceRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        prefix_ = fs::temp_directory_path() / ("vandrell-root-" + std::to_string(::getpid()));
        fs::remove_all(prefix_);
        fs::create_directories(prefix_ / "bin");
    }
    void TearDown() override { fs::remove_all(prefix_); }

    std::string make(const std::string& relative) {
        fs::create_directories(prefix_ / relative);
        return (prefix_ / relative).string();
    }
    std::string bin() const { return (prefix_ / "bin").string(); }

    fs::path prefix_;
};

}  // namespace

TEST_F(ResourceRootTest, InstalledLayoutThenBuildTreeThenTheGivenFolderAboveBoth) {
    const std::string installed = make("share/vandrell");
    const std::string buildTree = make("bin/resources");
    const std::string given = make("elsewhere");
    EXPECT_EQ(ResourceRoot::resolve(given, bin()), given);
    EXPECT_EQ(ResourceRoot::resolve("", bin()), installed);
    fs::remove_all(installed);
    EXPECT_EQ(ResourceRoot::resolve("", bin()), buildTree);
}

TEST_F(ResourceRootTest, NothingFoundStillNamesTheInstalledRoot) {
    // The host's error then names it.
    EXPECT_EQ(ResourceRoot::resolve("", bin()), (prefix_ / "share/vandrell").string());
}

TEST_F(ResourceRootTest, TheProgramFolderIsTheRunningExecutables) {
    // /proc/self/exe wins over a misleading argv[0] (started through a symlink or PATH).
    EXPECT_EQ(ResourceRoot::programFolder("/nowhere/vandrell"),
              fs::read_symlink("/proc/self/exe").parent_path().string());
}

// One file in res/, fonts/ or data/ makes a root; empty folders or other files do not.
TEST_F(ResourceRootTest, ARootHoldsAtLeastOneOfTheGamesFiles) {
    const std::string root = make("share/vandrell");
    EXPECT_FALSE(ResourceRoot::holdsGameFiles(root));
    make("share/vandrell/res");
    std::ofstream(prefix_ / "share/vandrell/notes.txt") << "not the game's";
    EXPECT_FALSE(ResourceRoot::holdsGameFiles(root));
    std::ofstream(prefix_ / "share/vandrell/res/coin_1") << "1\n1\n";
    EXPECT_TRUE(ResourceRoot::holdsGameFiles(root));
    EXPECT_FALSE(ResourceRoot::holdsGameFiles((prefix_ / "nowhere").string()));
}
