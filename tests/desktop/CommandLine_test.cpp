// SPDX-License-Identifier: MIT
#include "CommandLine.h"

#include <gtest/gtest.h>

using desktop::CommandLine;
using desktop::LaunchOptions;

namespace {

// Checks the parser from both sides: which fields an accepted command line fills, and what the
// error says about a refused one. Accepted lines go through parseOk, which shows the parser's own
// error when a parse fails and hands the options back for comparison. Refused lines call parse
// directly, because there the error text is what counts. The last test looks only at the usage
// text.
LaunchOptions parseOk(const std::vector<std::string>& args) {
    LaunchOptions options;
    std::string error;
    EXPECT_TRUE(CommandLine::parse(args, options, error)) << error;
    return options;
}

}  // namespace

TEST(CommandLine, NoArgumentsMeansDefaults) {
    LaunchOptions o = parseOk({});
    // An option not given stays distinguishable from one given: the numbers are empty optionals
    // and the texts empty strings.
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.frames.has_value());
    EXPECT_FALSE(o.seed.has_value());
    EXPECT_TRUE(o.resources.empty());
    EXPECT_TRUE(o.scene.empty());
}

TEST(CommandLine, EveryOptionIsRead) {
    // Mixes both spellings, "--name value" and "--name=value", and puts --help in the middle, so
    // the options after it must still be read. The -7 shows that a seed may be negative.
    LaunchOptions o = parseOk({"--headless", "--frames", "120", "--seed=-7", "--level", "3",
                               "--resources", "r", "--data-dir=d", "--screenshot", "o.png",
                               "--script", "s.txt", "--trace", "--scene", "test", "--help",
                               "--version", "--verbose", "--monkey", "500", "--trace-hash",
                               "--frame-times"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(*o.frames, 120);
    EXPECT_EQ(*o.seed, -7);
    EXPECT_EQ(*o.level, 3);
    EXPECT_EQ(o.resources, "r");
    EXPECT_EQ(o.dataDir, "d");
    EXPECT_EQ(o.screenshot, "o.png");
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_TRUE(o.trace);
    EXPECT_EQ(o.scene, "test");
    EXPECT_TRUE(o.help);
    EXPECT_TRUE(o.version);
    EXPECT_TRUE(o.verbose);
    EXPECT_EQ(*o.monkey, 500);
    EXPECT_TRUE(o.traceHash);
    EXPECT_TRUE(o.frameTimes);
    // An empty command line leaves these unset, so the values above came from the arguments and
    // not from defaults.
    EXPECT_FALSE(parseOk({}).verbose);
    EXPECT_FALSE(parseOk({}).frameTimes);
    EXPECT_FALSE(parseOk({}).monkey);

    // These need command lines of their own, since --prove is refused together with --autoplay,
    // --seed, --script or --scene.
    LaunchOptions played = parseOk({"--autoplay", "--record", "r.txt"});
    EXPECT_TRUE(played.autoplay);
    EXPECT_EQ(played.record, "r.txt");
    LaunchOptions proof = parseOk({"--prove", "--levels", "3-5", "--seeds=7"});
    EXPECT_TRUE(proof.prove);
    EXPECT_EQ(proof.levels, "3-5");
    // Ranges are kept as text, and a single number is accepted as well as a range such as 3-5.
    EXPECT_EQ(proof.seeds, "7");
    LaunchOptions noisy = parseOk({"--prove", "--noisy", "--assist", "aim=16,speed=85,practice"});
    EXPECT_TRUE(noisy.noisy);
    EXPECT_EQ(noisy.assist, "aim=16,speed=85,practice");
    EXPECT_EQ(parseOk({"--assist=off"}).assist, "off");
}

TEST(CommandLine, BadArgumentsAreRefusedWithTheirName) {
    // mentions is a piece of text the error must contain: the option, the bad value or the allowed
    // range. It must not be empty, because an empty string is found in any error and the check
    // would prove nothing.
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    // Some options are refused for what is missing beside them, and then the error names the
    // missing one: --screenshot asks for --frames, --levels and --noisy for --prove. The large
    // numbers catch values cut to 32 bits: 4294967297 jobs would turn into 1 and pass.
    const Case cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--frames"}, "--frames"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "12x"}, "12x"},
        {{"--frames", "99999999999999999999999"}, "--frames"},
        {{"--level", "-1"}, "--level"},
        {{"--seed", ""}, "--seed"},
        {{"--seed", "abc"}, "abc"},
        {{"--script="}, "--script"},
        {{"--headless=1"}, "--headless=1"},
        {{"level"}, "level"},
        {{"--screenshot", "a.png"}, "--frames"},
        {{"--monkey", "0"}, "--monkey"},
        {{"--record"}, "--record"},
        {{"--prove", "--levels", "0-3"}, "--levels"},
        {{"--prove", "--levels", "5-3"}, "5-3"},
        {{"--prove", "--seeds", "2-"}, "--seeds"},
        {{"--prove", "--seeds", "-1"}, "--seeds"},
        // What the game cannot play: a thirteenth city, a seed the proof cannot count to.
        {{"--level", "13"}, "1 to 12"},
        {{"--prove", "--levels", "1-13"}, "1-13"},
        {{"--prove", "--seeds", "1-4294967296"}, "0 to 2147483647"},
        {{"--prove", "--seeds", "2147483648"}, "--seeds"},
        {{"--prove", "--jobs", "4294967297"}, "--jobs"},
        {{"--levels", "1-2"}, "--prove"},
        {{"--prove", "--autoplay"}, "--autoplay"},
        {{"--prove", "--seed", "3"}, "--seed"},
        {{"--prove", "--script", "s"}, "--script"},
        {{"--prove", "--scene", "menu"}, "--scene"},
        {{"--noisy"}, "--prove"},
        {{"--assist", "aim=12"}, "aim=12"},
        {{"--assist", "speed=50"}, "--assist"},
        {{"--assist", "aim=16,"}, "--assist"},
        {{"--assist", "practice=maybe"}, "--assist"},
        {{"--assist", "fast"}, "--assist"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so no option or error text carries over from the one before.
        LaunchOptions options;
        std::string error;
        EXPECT_FALSE(CommandLine::parse(c.args, options, error)) << c.args[0];
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

TEST(CommandLine, UsageNamesEveryOption) {
    const std::string usage = CommandLine::usage();
    // The list is kept by hand: a new option is checked here only once its name is added.
    for (const char* name : {"--help", "--version", "--resources", "--data-dir", "--headless",
                             "--frames", "--seed", "--level", "--screenshot", "--script",
                             "--trace", "--scene", "--monkey", "--trace-hash", "--autoplay",
                             "--record", "--prove", "--levels", "--seeds", "--frame-times"}) {
        EXPECT_NE(usage.find(name), std::string::npos) << name;
    }
}
