// SPDX-License-Identifier: MIT
#include "HostLinks.h"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "engine/FileReader.h"
#include "engine/HostBridge.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

// Turns links files into host calls that open pages. Data flows from install through resolve,
// which reads the defaults, lays the player's file over them and gathers warnings as text; install
// then registers one bridge method per link, and each calls openUrl when the game uses it. Both
// files end up in HostLinks::parse, but the defaults pass through parseDefaults first, which picks
// out the lines naming a local page. Nothing is kept between calls: the resolved addresses live on
// only inside the registered methods.
std::string trim(const std::string& text) {
    // The carriage return is in the set because getline leaves it at the end of each line of a
    // file with CRLF endings.
    size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return "";
    size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

bool isWebAddress(const std::string& url) {
    // rfind from position 0 can match only at the start, so this is a prefix test; it is
    // case-sensitive. A blank inside the address refuses the whole line.
    return (url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0) &&
           url.find_first_of(" \t") == std::string::npos;
}

// False for a file that is missing (why stays empty) or refused: larger than the links need,
// not a regular file, unreadable (why says so).
bool readText(const std::string& path, std::string& text, std::string& why) {
    engine::FileReader::Options options;
    options.maxBytes = HostLinks::kMaxFileBytes;
    options.regularOnly = true;
    why.clear();
    switch (engine::FileReader::read(path, options, text, why)) {
        case engine::FileReader::Result::Read: return true;
        case engine::FileReader::Result::Missing: why.clear(); return false;
        default: return false;
    }
}

// A page of the game's own: a plain file name, found in the defaults' folder. Nothing with a
// folder in it, so the file cannot point anywhere else.
bool isOwnPage(const std::string& name) {
    // A web address contains slashes, so it fails here and is left for HostLinks::parse;
    // "privacy.html" passes. The leading dot rules out "..", and a leading dash could be taken for
    // an option.
    return !name.empty() && name.find_first_of("/\\ \t") == std::string::npos && name[0] != '.' &&
           name[0] != '-';
}

// The defaults' lines: addresses as in the player's file, or pages of the game's own.
std::map<std::string, std::string> parseDefaults(const std::string& text, const fs::path& folder,
                                                 std::string& warnings) {
    // Collects the lines that are not own pages, to be parsed as addresses in one go at the end.
    std::string ownText;
    std::istringstream lines(text);
    std::string line;
    std::map<std::string, std::string> links;
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::string bare = trim(line);
        const size_t eq = bare.find('=');
        const std::string name = eq == std::string::npos ? "" : trim(bare.substr(0, eq));
        const std::string page = eq == std::string::npos ? "" : trim(bare.substr(eq + 1));
        if (!name.empty() && isOwnPage(page)) {
            // Made absolute so that the link opens the same file whatever folder the opener works
            // from.
            const fs::path file = fs::absolute(folder / page);
            if (!fs::is_regular_file(file)) {
                warnings += "line " + std::to_string(number) + ": no page " + file.string() + "\n";
            } else {
                links[name] = file.string();
            }
            ownText += "\n";  // keeps the line numbers of the rest
            continue;
        }
        ownText += line + "\n";
    }
    // Addresses are merged after the pages, so for a name given both ways the address wins,
    // whichever line came first.
    for (const auto& link : HostLinks::parse(ownText, warnings)) links[link.first] = link.second;
    return links;
}

}  // namespace

std::string HostLinks::defaultConfigPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A variable that is set but empty counts as unset. With neither variable usable the result is
    // empty, which resolve takes as no player's file.
    if (config && *config) return std::string(config) + "/vandrell/links.txt";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.config/vandrell/links.txt";
    return "";
}

std::map<std::string, std::string> HostLinks::parse(const std::string& text,
                                                    std::string& warnings) {
    std::map<std::string, std::string> links;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        line = trim(line);
        if (line.empty() || line[0] == '#') continue;
        // Only the first '=' separates, so an address ending in "?id=1" keeps its own.
        size_t eq = line.find('=');
        std::string name = eq == std::string::npos ? "" : trim(line.substr(0, eq));
        std::string url = eq == std::string::npos ? "" : trim(line.substr(eq + 1));
        if (name.empty() || !isWebAddress(url)) {
            warnings += "line " + std::to_string(number) +
                        ": expected 'name = http(s)://address'\n";
            continue;
        }
        // A name given twice keeps its last valid address.
        links[name] = url;
    }
    return links;
}

const char* const HostLinks::kNames[2] = {"openRate", "openPolicy"};

std::map<std::string, std::string> HostLinks::resolve(const std::string& defaultsPath,
                                                      const std::string& configPath,
                                                      std::string& warnings) {
    std::map<std::string, std::string> links;
    std::string text, problems, why;
    if (!defaultsPath.empty() && readText(defaultsPath, text, why)) {
        links = parseDefaults(text, fs::path(defaultsPath).parent_path(), problems);
        // Checked before the player's file is read, so a name missing from the defaults is
        // reported even if the player supplies it.
        for (const char* name : kNames) {
            if (!links.count(name)) problems += std::string("no ") + name + " link\n";
        }
    } else if (!defaultsPath.empty()) {
        problems = "cannot be read: the rate and privacy buttons open nothing by default\n";
    }
    if (!problems.empty()) warnings += defaultsPath + ":\n" + problems;
    if (configPath.empty()) return links;
    if (!readText(configPath, text, why)) {  // nothing of the player's, or a refused file
        if (!why.empty()) warnings += configPath + ":\nis not read: " + why + "\n";
        return links;
    }
    // Emptied for reuse, or the defaults' problems would be printed again under the player's path.
    problems.clear();
    // Only lines that parsed get here, so a malformed one leaves the default for that name in
    // place.
    for (const auto& link : parse(text, problems)) links[link.first] = link.second;
    if (!problems.empty()) warnings += configPath + ":\n" + problems;
    return links;
}

void HostLinks::install(engine::HostBridge& bridge, const std::string& defaultsPath,
                        const std::string& configPath) {
    std::string warnings;
    for (const auto& link : resolve(defaultsPath, configPath, warnings)) {
        // The method runs long after the resolved map is gone, so it must hold its own copy of the
        // address.
        const std::string url = link.second;
        bridge.setMethod(link.first, [url] { return openUrl(url); });
    }
    if (!warnings.empty()) std::fprintf(stderr, "vandrell: %s", warnings.c_str());
}

bool HostLinks::openUrl(const std::string& url) {
    // Fork twice so the browser is not our child: nothing to wait for, no zombie left.
    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        if (fork() == 0) {
            // The address goes as a single argument with no shell in between, so characters such
            // as '&' reach xdg-open unchanged.
            execlp("xdg-open", "xdg-open", url.c_str(), static_cast<char*>(nullptr));
            // Reached only if the exec failed. _exit skips the exit handlers and stdio buffers
            // copied from the game, which must not run or be flushed a second time here.
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    // Waits for the first child only, which exits right after its fork, so the game is held up for
    // a moment and not for as long as the browser runs.
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace desktop
