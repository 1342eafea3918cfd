// SPDX-License-Identifier: MIT
#include "CommandLine.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <functional>
#include <map>

namespace desktop {
namespace {

// The game's cities: a level past them cannot be chosen or proved.
constexpr long kLevelCount = 12;
// --prove counts its seeds in an int.
constexpr long kMaxProofSeed = INT_MAX;

// Succeeds only when strtol consumes the whole text and the value lies within both bounds, which
// are inclusive. out is written on success alone. Leading white space and a sign pass, since
// strtol takes them: "+5" is read as 5, while "5x" and "5 " are refused.
bool parseInteger(const std::string& text, long minimum, long maximum, long& out) {
    if (text.empty()) return false;
    // strtol sets errno on overflow but never clears it, so an old value left by another call
    // would make a good number look out of range.
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    // On overflow strtol returns LONG_MAX or LONG_MIN, which the bounds of --seed would let
    // through; only errno tells. Text without digits leaves end at its start, so *end is not the
    // terminator and "abc" is refused.
    if (errno != 0 || *end != '\0' || value < minimum || value > maximum) return false;
    out = value;
    return true;
}

// "A-B" or "A" with minimum <= A <= B <= maximum (whole numbers).
bool parseSpan(const std::string& text, long minimum, long maximum) {
    // The split is at the first dash: "3-7" gives "3" and "7". "-3" leaves an empty first half and
    // "3-" an empty second, and parseInteger refuses both. "7-3" parses but fails the final order
    // test.
    const size_t dash = text.find('-');
    long first = 0, last = 0;
    // A lone number passes in its own right. The setter stores the text as typed, so whoever reads
    // the field must take "5" as well as "5-5".
    if (dash == std::string::npos) return parseInteger(text, minimum, maximum, first);
    return parseInteger(text.substr(0, dash), minimum, maximum, first) &&
           parseInteger(text.substr(dash + 1), minimum, maximum, last) && first <= last;
}

// One choice of the assist panel: aim=0|8|16|24, speed=100|85|70, practice[=on|off].
bool assistItem(const std::string& item) {
    // Values are compared as text, not as numbers, so "aim=08" is refused although "aim=8" is
    // accepted. Built once, at the first call.
    static const std::map<std::string, std::vector<std::string>> choices = {
        {"aim", {"0", "8", "16", "24"}},
        {"speed", {"100", "85", "70"}},
        {"practice", {"on", "off"}},
    };
    // Must come before the search for '=', which would refuse the bare word.
    if (item == "practice") return true;
    const size_t eq = item.find('=');
    if (eq == std::string::npos) return false;
    auto it = choices.find(item.substr(0, eq));
    if (it == choices.end()) return false;
    for (const std::string& value : it->second) {
        // Everything after the first '=' has to match: "aim=16=2" compares "16=2" and fails, as
        // does the empty value of "aim=".
        if (item.substr(eq + 1) == value) return true;
    }
    return false;
}

// "off" or a comma-separated list of choices.
bool parseAssists(const std::string& text) {
    // Only the whole text may be "off". In "off,aim=8" it reaches assistItem as an item without
    // '=' and the list is refused.
    if (text == "off") return true;
    size_t from = 0;
    while (true) {
        const size_t comma = text.find(',', from);
        // For the last item comma is npos, and comma - from is still at least the length left, so
        // substr returns the rest. Empty text and a trailing comma both yield an empty item, which
        // assistItem refuses.
        if (!assistItem(text.substr(from, comma - from))) return false;
        if (comma == std::string::npos) return true;
        from = comma + 1;
    }
}

using Setter = std::function<bool(LaunchOptions&, const std::string&)>;

// YYYY-MM-DD, month 1 to 12, day 1 to 31.
bool isDate(const std::string& text) {
    // The length test has to come first: the fixed positions read here and below rely on ten
    // characters.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    // With digits proved at these positions, atoi below cannot meet a sign or a space, which it
    // would otherwise accept.
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    const int month = std::atoi(text.substr(5, 2).c_str());
    const int day = std::atoi(text.substr(8, 2).c_str());
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

// The setter captures a pointer to a member, not an object, so one shared table serves whichever
// LaunchOptions parse is given. The field is assigned after the check, so a refused value leaves
// it as it was.
Setter date(std::string LaunchOptions::*field) {
    return [field](LaunchOptions& o, const std::string& v) {
        if (!isDate(v)) return false;
        o.*field = v;
        return true;
    };
}

// An empty value is refused because an empty string in these fields means the option was not
// given, both to the checks after parsing and to the host.
Setter text(std::string LaunchOptions::*field) {
    return [field](LaunchOptions& o, const std::string& v) {
        if (v.empty()) return false;
        o.*field = v;
        return true;
    };
}

// Assigning the number fills the optional, which is how "--seed 0" stays distinct from no --seed
// at all. Without a maximum the range is open up to LONG_MAX.
Setter integer(std::optional<long> LaunchOptions::*field, long minimum,
               long maximum = LONG_MAX) {
    return [field, minimum, maximum](LaunchOptions& o, const std::string& v) {
        long value = 0;
        if (!parseInteger(v, minimum, maximum, value)) return false;
        o.*field = value;
        return true;
    };
}

// Keeps the checked text rather than two numbers; the host passes it on to the game as a string.
Setter span(std::string LaunchOptions::*field, long minimum, long maximum) {
    return [field, minimum, maximum](LaunchOptions& o, const std::string& v) {
        if (!parseSpan(v, minimum, maximum)) return false;
        o.*field = v;
        return true;
    };
}

Setter assists(std::string LaunchOptions::*field) {
    return [field](LaunchOptions& o, const std::string& v) {
        if (!parseAssists(v)) return false;
        o.*field = v;
        return true;
    };
}

// Options that take a value, with what the value must be (for the error line).
struct ValueOption {
    // Returns false for a value it refuses; parse then builds the error line from expects, which
    // must therefore read well after "needs".
    Setter set;
    const char* expects;
};

// The table is built at the first call and not changed afterwards, so iterators into it stay valid
// while parse uses them. The ranges in the expects texts are written by hand: a new kLevelCount
// means editing "1 to 12" here and in usage() too.
const std::map<std::string, ValueOption>& valueOptions() {
    static const std::map<std::string, ValueOption> table = {
        {"--resources", {text(&LaunchOptions::resources), "a directory"}},
        {"--data-dir", {text(&LaunchOptions::dataDir), "a directory"}},
        {"--frames", {integer(&LaunchOptions::frames, 1), "a whole number of at least 1"}},
        {"--seed", {integer(&LaunchOptions::seed, LONG_MIN), "a whole number"}},
        {"--level", {integer(&LaunchOptions::level, 1, kLevelCount), "a level from 1 to 12"}},
        {"--screenshot", {text(&LaunchOptions::screenshot), "a file name"}},
        {"--script", {text(&LaunchOptions::script), "a file name"}},
        {"--scene", {text(&LaunchOptions::scene), "a scene name"}},
        {"--monkey", {integer(&LaunchOptions::monkey, 1), "a whole number of at least 1"}},
        {"--record", {text(&LaunchOptions::record), "a file name"}},
        {"--ghost", {text(&LaunchOptions::ghost), "a file name"}},
        {"--levels", {span(&LaunchOptions::levels, 1, kLevelCount), "levels A-B (1 to 12)"}},
        {"--seeds",
         {span(&LaunchOptions::seeds, 0, kMaxProofSeed), "seeds A-B (0 to 2147483647)"}},
        {"--date", {date(&LaunchOptions::date), "a date YYYY-MM-DD"}},
        {"--import", {text(&LaunchOptions::importFile), "a file name"}},
        {"--jobs",
         {integer(&LaunchOptions::jobs, 1, INT_MAX), "a whole number from 1 to 2147483647"}},
        {"--assist",
         {assists(&LaunchOptions::assist),
          "off or a list such as aim=16,speed=85,practice (aim 0/8/16/24, speed 100/85/70)"}},
    };
    return table;
}

// Names here take no value. A name must not be in valueOptions() as well: parse looks here first,
// so without an inline value it would be taken as a flag.
const std::map<std::string, bool LaunchOptions::*>& flagOptions() {
    static const std::map<std::string, bool LaunchOptions::*> table = {
        {"--help", &LaunchOptions::help},       {"-h", &LaunchOptions::help},
        {"--version", &LaunchOptions::version}, {"--headless", &LaunchOptions::headless},
        {"--trace", &LaunchOptions::trace},     {"--verbose", &LaunchOptions::verbose},
        {"--trace-hash", &LaunchOptions::traceHash},
        {"--frame-times", &LaunchOptions::frameTimes},
        {"--autoplay", &LaunchOptions::autoplay}, {"--prove", &LaunchOptions::prove},
        {"--classic", &LaunchOptions::classic}, {"--noisy", &LaunchOptions::noisy},
        {"--editor", &LaunchOptions::editor},
    };
    return table;
}

}  // namespace

// Reads the arguments left to right, trying each name as a flag and then as a value option. A
// repeated option overwrites the earlier value. Checks between options wait until the loop is
// over, so the order of the arguments does not affect them.
bool CommandLine::parse(const std::vector<std::string>& args, LaunchOptions& options,
                        std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool inlineValue = false;
        size_t eq = name.find('=');
        // Splits at the first '=' only, so "--assist=aim=16" gives the name "--assist" and the
        // value "aim=16". Names with a single dash are not split.
        if (name.rfind("--", 0) == 0 && eq != std::string::npos) {
            // Taken before name is shortened on the next line, which would cut the value off.
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        auto flag = flagOptions().find(name);
        // A flag with an inline value falls through: "--trace=1" is not found among the value
        // options either and is reported as unknown.
        if (flag != flagOptions().end() && !inlineValue) {
            options.*(flag->second) = true;
            continue;
        }
        auto option = valueOptions().find(name);
        if (option == valueOptions().end()) {
            // Quotes args[i] because name may already have lost its "=value" part.
            error = "unknown option '" + args[i] + "' (see --help)";
            return false;
        }
        if (!inlineValue) {
            if (i + 1 >= args.size()) {
                error = name + " needs " + option->second.expects;
                return false;
            }
            // Advancing i keeps the loop from reading the value as an option. The next argument is
            // taken even if it begins with a dash, which lets "--seed -5" work.
            value = args[++i];
        }
        if (!option->second.set(options, value)) {
            error = name + " needs " + option->second.expects + ", not '" + value + "'";
            return false;
        }
    }
    // This looks at the command line alone: a frame count carried by a --script file is read later
    // by the host and does not satisfy it.
    if (!options.screenshot.empty() && !options.frames) {
        // The last frame drawn is only known in advance when the run has a length.
        error = "--screenshot needs --frames N (the screenshot is of frame N)";
        return false;
    }
    if (options.editor) {
        if (!options.scene.empty() && options.scene != "editor") {
            error = "--editor opens the editor: leave out --scene";
            return false;
        }
        // From here on the editor is an ordinary scene choice, which the host starts by name. It
        // is set before checkProof, so --editor together with --prove is refused as a scene would
        // be.
        options.scene = "editor";
    }
    return checkProof(options, error);
}

// The proof plays its own runs, headless, with nothing else driving the game.
bool CommandLine::checkProof(const LaunchOptions& options, std::string& error) {
    if (!options.prove) {
        // Options that only shape the proof are refused without --prove rather than silently
        // ignored.
        if (!options.levels.empty() || !options.seeds.empty() || options.jobs || options.noisy) {
            // Follows the order of the condition above and names the first one given: "--seeds 0-4
            // --jobs 2" reports --seeds. The last branch needs no test, since only --noisy can be
            // left.
            error = std::string(!options.levels.empty() ? "--levels"
                                : !options.seeds.empty() ? "--seeds"
                                : options.jobs           ? "--jobs"
                                                         : "--noisy") +
                    " goes with --prove";
            return false;
        }
        return true;
    }
    // The order decides which clash is reported, as the loop stops at the first: "--autoplay
    // --seed 3" names --autoplay. The optionals are tested for presence, so "--seed 0" clashes
    // too.
    const std::pair<bool, const char*> clashes[] = {
        {options.autoplay, "--autoplay"},          {!options.script.empty(), "--script"},
        {!options.record.empty(), "--record"},     {!options.scene.empty(), "--scene"},
        {!options.screenshot.empty(), "--screenshot"}, {options.frames.has_value(), "--frames"},
        {options.seed.has_value(), "--seed"},      {options.level.has_value(), "--level"},
    };
    for (const auto& [given, name] : clashes) {
        if (given) {
            error = std::string("--prove plays its own runs: leave out ") + name +
                    " (use --levels and --seeds)";
            return false;
        }
    }
    return true;
}

// Nothing here is derived from the option tables or the constants, so a new option, range or
// default has to be written in by hand as well.
std::string CommandLine::usage() {
    return "Usage: vandrell [options]\n"
           "\n"
           "Options:\n"
           "  --help             show this help and exit\n"
           "  --version          show the version and exit\n"
           "  --resources DIR    resource root (holds res/, fonts/, data/)\n"
           "  --data-dir DIR     where the settings file is kept (default: the user's data\n"
           "                     directory)\n"
           "  --headless         no visible window: software rendering, fixed 1/60 s frames\n"
           "                     as fast as possible\n"
           "  --frames N         stop after N frames\n"
           "  --seed N           fix the game's random seed\n"
           "  --level N          start with level N (1 to 12) chosen\n"
           "  --screenshot FILE  write the last frame drawn (frame N of --frames N) as a PNG\n"
           "  --script FILE      scripted input, one line each: '<frame> tap <x> <y>',\n"
           "                     '<frame> drag <x1> <y1> <x2> <y2> <frames>',\n"
           "                     '<frame> down|move|up <x> <y>', '<frame> key back',\n"
           "                     '<frame> screenshot <file>', 'option <name> <value>'\n"
           "  --trace            print one line per notable event on standard output\n"
           "  --verbose          print debug lines too, on standard error\n"
           "  --classic          play the runs without the added effects (sparks, progress bar,\n"
           "                     city backdrop and name)\n"
           "  --scene NAME       start in the named scene\n"
           "  --autoplay         the game plays itself (in the window, or headless until the\n"
           "                     run is over)\n"
           "  --record FILE      write the input of the session to FILE as a --script that\n"
           "                     replays it (fixes the seed; a window then runs fixed\n"
           "                     1/60 s frames); a won run's ghost goes to FILE.ghost\n"
           "  --ghost FILE       race the ghost in FILE (a level's ghost-N.txt, or the\n"
           "                     FILE.ghost of a --record) in the runs of its level\n"
           "  --prove            play every level for every seed with the autoplay pilot,\n"
           "                     without drawing, and print a table; exit status 3 if a\n"
           "                     seed was lost\n"
           "  --levels A-B       levels --prove plays (default 1-12)\n"
           "  --seeds A-B        seeds --prove plays (default 0-19)\n"
           "  --jobs N           worker processes --prove shares its runs among (default:\n"
           "                     one per core it may use)\n"
           "  --noisy            --prove with a pilot of less precise hands (it aims as if\n"
           "                     its finger were exact, and is up to 0.25 s late), two runs\n"
           "                     a seed; exit status 3 if a level won less than 95 %\n"
           "  --assist LIST      the runs' assists instead of the player's: off, or e.g.\n"
           "                     aim=16,speed=85,practice (--prove plays without them unless\n"
           "                     given; --classic always plays without)\n"
           "  --monkey N         send N random taps, drags and back keys to whatever screen\n"
           "                     shows (with --seed S: the same ones each time)\n"
           "  --trace-hash       print a hash of the game's state after every frame\n"
           "  --frame-times      headless: print the time the frames' logic took, at the end\n"
           "                     (a line `frame-logic FRAMES MILLISECONDS`)\n"
           "  --editor           start in the level editor\n"
           "  --date YYYY-MM-DD  the date of the city of the day (default: today's)\n"
           "  --import FILE      check a city file with the pilot on 20 seeds and add it to\n"
           "                     your cities if it wins at least 15; exit status 2 if the\n"
           "                     file is refused, 3 if the pilot lost too often\n";
}

}  // namespace desktop
