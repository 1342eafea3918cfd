// SPDX-License-Identifier: MIT
#include "HostLinks.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

using desktop::HostLinks;

// Parses one text holding good and bad lines, then checks both results, the map of links and the
// warnings.
TEST(HostLinks, ConfigLinesBecomeAddressesAndOnlyWebAddressesAreTaken) {
    std::string warnings;
    auto links = HostLinks::parse(
        "# pages\n"
        "openRate = https://example.org/rate\n"
        "  openPolicy=http://example.org/privacy  \n"
        "\n"
        "openShell = file:///bin/sh\n"
        "nothing here\n"
        "= https://example.org/no-name\n"
        "openSpace = https://example.org/a b\n",
        warnings);
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links["openRate"], "https://example.org/rate");
    EXPECT_EQ(links["openPolicy"], "http://example.org/privacy");
    for (const char* line : {"line 5", "line 6", "line 7", "line 8"}) {
        EXPECT_NE(warnings.find(line), std::string::npos) << line << "\n" << warnings;
    }
}

namespace {

namespace fs = std::filesystem;

// A folder with a defaults file (and the page it names) and a player's file.
class HostLinksFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("vandrell-links-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
        fs::create_directories(dir_ / "config");
        std::ofstream(dir_ / "data" / "privacy.html") << "<p>nothing collected</p>\n";
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name) << text;
        return (dir_ / name).string();
    }
    std::string defaults() const { return (dir_ / "data" / "links.txt").string(); }
    std::string player() const { return (dir_ / "config" / "links.txt").string(); }
    fs::path dir_;
};

}  // namespace

// Out of the box both buttons open something: the project's page and the game's own privacy
// page; the player's file wins for each name it gives, and only addresses count in it.
TEST_F(HostLinksFiles, TheInstalledDefaultsServeUntilThePlayersFileSaysOtherwise) {
    write("data/links.txt", "openRate = https://vandrell.github.io/\nopenPolicy = privacy.html\n");
    std::string warnings;
    auto links = HostLinks::resolve(defaults(), player(), warnings);
    EXPECT_EQ(warnings, "");
    EXPECT_EQ(links["openRate"], "https://vandrell.github.io/");
    EXPECT_EQ(links["openPolicy"], fs::absolute(dir_ / "data" / "privacy.html").string());

    write("config/links.txt", "openRate = https://example.org/rate\nopenPolicy = privacy.html\n");
    links = HostLinks::resolve(defaults(), player(), warnings);
    EXPECT_EQ(links["openRate"], "https://example.org/rate");
    EXPECT_EQ(links["openPolicy"], fs::absolute(dir_ / "data" / "privacy.html").string())
        << "a page name in the player's file is no address";
    EXPECT_NE(warnings.find(player() + ":\nline 2"), std::string::npos) << warnings;
}

// A damaged install says so, naming its file: missing, a name gone, a page not there, a
// page that would lead out of its folder.
TEST_F(HostLinksFiles, DamagedDefaultsAreNamed) {
    const struct {
        const char* name;
        const char* text;  // null: no file
        const char* said;
    } cases[] = {
        {"missing", nullptr, "cannot be read"},
        {"half", "openRate = https://vandrell.github.io/\nopenPo", "no openPolicy link"},
        {"no page", "openRate = https://a.example/\nopenPolicy = gone.html\n", "no page"},
        {"outside", "openRate = https://a.example/\nopenPolicy = ../config/x.html\n", "line 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(defaults());
        if (c.text) write("data/links.txt", c.text);
        std::string warnings;
        auto links = HostLinks::resolve(defaults(), player(), warnings);
        EXPECT_EQ(warnings.rfind(defaults() + ":\n", 0), 0u) << warnings;
        EXPECT_NE(warnings.find(c.said), std::string::npos) << warnings;
        EXPECT_EQ(links.count("openPolicy"), 0u);
    }
}
