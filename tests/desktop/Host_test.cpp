// SPDX-License-Identifier: MIT
// Whole runs of the vandrell executable, headless: what a player would see in the screenshot,
// the trace, and the failures a user can meet (no display, bad script, unknown scene).
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Color4B.h"
#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/RefPtr.h"

namespace fs = std::filesystem;
using engine::Color4B;

namespace {

struct HostRun {
    int status = -1;
    std::string output;  // stdout and stderr
};

// Runs vandrell with args (a shell fragment) under env (assignments or `env -u` options).
HostRun runVandrell(const std::string& args, const std::string& env = "") {
    std::string command = "env " + env + " '" VANDRELL_EXECUTABLE "' " + args + " 2>&1";
    HostRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / ("vandrell-host-" + std::string(info->name()) + "-" +
                                            std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { engine::Director::reset(); fs::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    std::string write(const std::string& name, const std::string& text) const {
        std::ofstream(path(name)) << text;
        return path(name);
    }
    std::string common() const { return "--headless --data-dir '" + path("data") + "'"; }

    fs::path dir_;
};

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Screenshot pixel (column x, row y from the top).
Color4B pixel(engine::Image* image, int x, int y) { return image->getPixelColor(x, y); }

bool near(Color4B a, Color4B b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

}  // namespace

TEST_F(HostTest, HeadlessRunShowsTheTestSceneWithTheTappedSpriteMoved) {
    std::string script = write("s.txt", "# move the orange disc\n10 tap 200 150\n");
    HostRun run = runVandrell(common() + " --scene test --frames 60 --trace --script '" + script +
                          "' --screenshot '" + path("out.png") + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(contains(run.output, "trace: scene replaced test")) << run.output;
    EXPECT_TRUE(contains(run.output, "trace: screenshot " + path("out.png"))) << run.output;

    engine::RefPtr<engine::Image> image = engine::adopt(new engine::Image());
    ASSERT_TRUE(image->initWithImageFile(path("out.png")));
    EXPECT_EQ(image->getWidth(), 1136);
    EXPECT_EQ(image->getHeight(), 640);
    const Color4B sky(0x6a, 0x3d, 0x7a, 255), orange(0xff, 0x7a, 0x45, 255);
    // The tap at design (200, 150) is window row 640 - 150 = 490; the disc left (852, 288).
    EXPECT_TRUE(near(pixel(image.get(), 190, 490), orange, 8));
    EXPECT_TRUE(near(pixel(image.get(), 852, 300), sky, 8));
    EXPECT_TRUE(near(pixel(image.get(), 600, 100), sky, 8));
    // The spinning disc (yellow face or its white bar) stays at (284, 352) design.
    Color4B spinner = pixel(image.get(), 284, 310);
    EXPECT_TRUE(near(spinner, Color4B(0xff, 0xc9, 0x33, 255), 8) ||
                near(spinner, Color4B::WHITE, 8));
    // The tiled strip along the bottom: brick or mortar, never sky, over its whole width.
    for (int x : {5, 300, 700, 1130}) EXPECT_FALSE(near(pixel(image.get(), x, 620), sky, 30)) << x;
}

TEST_F(HostTest, ScriptScreenshotIsWrittenAtItsFrame) {
    std::string script = write("s.txt", "5 screenshot " + path("early.png") + "\n");
    HostRun run = runVandrell(common() + " --frames 10 --trace --script '" + script + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(fs::exists(path("early.png"))) << run.output;
}

TEST_F(HostTest, WithoutADisplayItSaysSoOnceNamingHeadless) {
    // Without XDG_RUNTIME_DIR too, as on a bare console, where probing Wayland complains.
    HostRun run = runVandrell(
        "--frames 1 --data-dir '" + path("data") + "'",
        "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_TRUE(contains(run.output, "--headless")) << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
}

TEST_F(HostTest, DebugLinesOnlyWithVerbose) {
    HostRun quiet = runVandrell(common() + " --frames 2");
    EXPECT_EQ(quiet.status, 0) << quiet.output;
    EXPECT_EQ(quiet.output, "");
    HostRun verbose = runVandrell(common() + " --frames 2 --verbose");
    EXPECT_EQ(verbose.status, 0) << verbose.output;
    EXPECT_TRUE(contains(verbose.output, "[debug] main: creating the application"))
        << verbose.output;
}

TEST_F(HostTest, UserErrorsAreExplainedAndExitWithStatusTwo) {
    std::string badScript = write("bad.txt", "10 tap 1\n");
    std::string farScript = write("far.txt", "99999999999999999999999 key back\n");
    const struct {
        std::string args;
        std::string mentions;
    } table[] = {
        {"--frames 1 --script '" + badScript + "'", "script " + badScript + ": line 1"},
        {"--frames 1 --script '" + path("missing.txt") + "'",
         "cannot read script " + path("missing.txt") + ": No such file"},
        {"--frames 1 --script '" + dir_.string() + "'", dir_.string() + " is a folder"},
        {"--frames 1 --script '" + farScript + "'", "out of range"},
        {"--frames 99999999999999999999", "--frames"},
        {"--frames 1 --scene no-such-scene", "test"},  // lists the known scenes
        {"--frames nine", "--frames"},
        {"--screenshot x.png", "--frames"},
        {"--frames 1 --script /dev/zero", "script /dev/zero is refused: it is larger than 16 MiB"},
        {"--prove --seeds 1-4294967296", "--seeds"},
    };
    for (const auto& row : table) {
        HostRun run = runVandrell(common() + " " + row.args);
        EXPECT_EQ(run.status, 2) << row.args << "\n" << run.output;
        EXPECT_TRUE(contains(run.output, row.mentions)) << row.args << "\n" << run.output;
        // A file the message is about is named once.
        size_t first = run.output.find(dir_.string());
        if (first != std::string::npos) {
            EXPECT_EQ(run.output.find(dir_.string(), first + 1), std::string::npos) << run.output;
        }
    }
}

// A folder that holds none of the game's files would run a blank screen: the start fails,
// naming it. One file left is enough to start (each missing one then warns).
TEST_F(HostTest, AResourceFolderWithoutTheGamesFilesIsAFailedStart) {
    fs::create_directories(path("empty"));
    for (const std::string& root : {path("empty"), path("missing")}) {
        HostRun run = runVandrell(common() + " --frames 1 --resources '" + root + "'");
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_TRUE(contains(run.output, "no game files in the resource folder " + root))
            << run.output;
    }
}

TEST_F(HostTest, ScreenshotThatCannotBeWrittenIsAFailure) {
    HostRun run = runVandrell(common() + " --frames 3 --screenshot '" + path("no/such/dir/x.png") +
                          "'");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_TRUE(contains(run.output, "the screenshot could not be written to " +
                                         path("no/such/dir/x.png")))
        << run.output;
}

// The monkey sends all it was asked to, starting the game again whenever a back key on the
// menu ends it, and says what it did.
TEST_F(HostTest, TheMonkeySendsEveryActionAcrossRelaunches) {
    HostRun run = runVandrell(common() + " --seed 2 --monkey 120");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(contains(run.output, "monkey: 120 events (")) << run.output;
    const size_t launches = run.output.find(" launches;");
    ASSERT_NE(launches, std::string::npos) << run.output;
    EXPECT_GT(std::stoi(run.output.substr(run.output.rfind(' ', launches - 1) + 1)), 1)
        << "seed 2 presses back on the menu at least once";
}

// Starts vandrell with args (no shell), sends it signal after a moment, and returns its exit
// status, or -1 when the signal killed it or it did not end within 10 s.
int statusAfterSignal(const std::vector<std::string>& args, int signal, const std::string& log) {
    pid_t child = ::fork();
    if (child == 0) {
        std::vector<char*> argv{const_cast<char*>(VANDRELL_EXECUTABLE)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        FILE* out = std::freopen(log.c_str(), "w", stdout);
        if (out) ::dup2(::fileno(out), 2);
        ::execv(VANDRELL_EXECUTABLE, argv.data());
        ::_exit(127);
    }
    ::usleep(1500 * 1000);
    ::kill(child, signal);
    int status = 0;
    for (int i = 0; i < 100 && ::waitpid(child, &status, WNOHANG) == 0; ++i) ::usleep(100 * 1000);
    if (::waitpid(child, &status, WNOHANG) == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A stop request from the system (SIGTERM from a session ending, SIGINT from Ctrl+C) ends the
// game as closing its window does, whenever it comes: the settings saved, status 0.
TEST_F(HostTest, TerminateAndInterruptEndTheGameCleanly) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        fs::remove_all(path("data"));
        const std::vector<std::string> args{"--headless", "--data-dir", path("data"), "--seed", "3"};
        EXPECT_EQ(statusAfterSignal(args, signal, path("log.txt")), 0);
        std::ifstream settings(path("data/settings.txt"));
        std::string first;
        std::getline(settings, first);
        EXPECT_EQ(first.rfind("# settings", 0), 0u);
    }
}

TEST_F(HostTest, DataDirectoryIsCreatedAndHelpAndVersionNeedNoWindow) {
    HostRun run = runVandrell(common() + " --frames 2");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(fs::is_directory(path("data")));
    HostRun help = runVandrell("--help", "-u DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(contains(help.output, "--script FILE"));
    HostRun version = runVandrell("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(contains(version.output, "vandrell "));
}

// The game opens on its main menu. With 300 coins the player turns the sound off, buys hat 2
// in the hat shop, closes it with the back key and presses the back key again: the program
// ends at once with status 0, and the purchase is in the settings file although the automatic
// save would only have come a second later (the script's later screenshot is never taken).
TEST_F(HostTest, TheMenusBackKeyEndsTheGameWithAPurchaseJustMadeSaved) {
    fs::create_directories(path("data"));
    write("data/settings.txt", "bool FirstOpenApp=true\nint C_COIN=300\n");
    // Sound button, hat shop button, hat 2's tile, back key twice.
    std::string script = write("s.txt", "3 tap 57 57\n5 tap 284 57\n10 tap 568 416\n"
                                        "15 key back\n30 key back\n50 screenshot " +
                                            path("late.png") + "\n");
    HostRun run = runVandrell(common() + " --frames 60 --trace --script '" + script + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(contains(run.output, "trace: scene replaced menu")) << run.output;
    EXPECT_FALSE(fs::exists(path("late.png"))) << run.output;
    std::ifstream in(path("data") + "/settings.txt");
    std::string settings((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* line : {"bool hat_2_unlocked=true", "int hat_select=2", "int C_COIN=0",
                             "bool SoundOn=false", "bool hat_1_unlocked=true"}) {
        EXPECT_TRUE(contains(settings, line)) << line << " in\n" << settings;
    }
}

// Without a home there is no data folder: the player is told once, with the way out, and
// plays on.
TEST_F(HostTest, WithoutAHomeTheSettingsStayInMemoryAndThatIsSaidOnce) {
    HostRun run = runVandrell("--headless --frames 30", "-u HOME -u XDG_DATA_HOME");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(contains(run.output,
                         "no data directory: settings will not be kept (try --data-dir)"))
        << run.output;
    EXPECT_FALSE(contains(run.output, "settings store")) << run.output;
}

// An XDG_DATA_HOME set to nothing counts as unset (the XDG rule): the settings go under the
// home, never into /vandrell at the root.
TEST_F(HostTest, AnEmptyDataHomeMeansTheDefaultOne) {
    const std::string home = path("home");
    const struct {
        const char* value;
        const char* folder;
    } cases[] = {{"", "/.local/share/vandrell/"}, {"/xdg", "/xdg/vandrell/"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        fs::create_directories(home);
        const std::string dataHome = *c.value ? home + c.value : "";
        HostRun run = runVandrell("--headless --frames 30",
                                  "HOME='" + home + "' XDG_DATA_HOME='" + dataHome + "'");
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_TRUE(fs::exists(home + c.folder + "settings.txt")) << run.output;
        fs::remove_all(home);
    }
}

// The level proof plays its runs on settings kept in memory: it leaves the player's data
// folder alone and, having chosen so, gives no warning about it.
TEST_F(HostTest, TheProofLeavesThePlayersSettingsAloneAndSaysNothingOfThem) {
    const std::string home = path("home");
    fs::create_directories(home);
    HostRun run = runVandrell("--prove --levels 1 --seeds 0",
                              "HOME='" + home + "' XDG_DATA_HOME='" + home + "/share'");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(contains(run.output, "    1   1/1 ")) << run.output;
    EXPECT_FALSE(contains(run.output, "warning")) << run.output;
    EXPECT_TRUE(fs::is_empty(home)) << "the proof wrote into the player's home";
}

// The last seed an int holds is proved once, and the proof ends there instead of counting on
// past it (a minute is far more than one run of level 1 takes).
TEST_F(HostTest, TheProofOfTheLargestSeedEndsAfterIt) {
    HostRun run = runVandrell("--prove --levels 1 --seeds 2147483647", "timeout 60");
    EXPECT_TRUE(run.status == 0 || run.status == 3) << run.output;
    EXPECT_TRUE(contains(run.output, "/1 ")) << run.output;
}

TEST_F(HostTest, SceneOpensTheMenuOrARunDirectly) {
    const struct {
        const char* scene;
        const char* shown;
        const char* notShown;
    } table[] = {
        {"menu", "trace: scene replaced menu", "trace: scene replaced gameplay"},
        {"gameplay", "trace: scene replaced gameplay", "trace: scene replaced menu"},
    };
    for (const auto& row : table) {
        HostRun run = runVandrell(common() + " --frames 2 --trace --scene " + row.scene);
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_TRUE(contains(run.output, row.shown)) << run.output;
        EXPECT_FALSE(contains(run.output, row.notShown)) << run.output;
    }
}
