// SPDX-License-Identifier: MIT
#include "HostLinks.h"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "engine/FileReader.h"
#include "engine/HostBridge.h"

namespace desktop {
namespace {

std::string trim(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return "";
    size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

bool isWebAddress(const std::string& url) {
    return (url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0) &&
           url.find_first_of(" \t") == std::string::npos;
}

}  // namespace

std::string HostLinks::defaultConfigPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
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
        size_t eq = line.find('=');
        std::string name = eq == std::string::npos ? "" : trim(line.substr(0, eq));
        std::string url = eq == std::string::npos ? "" : trim(line.substr(eq + 1));
        if (name.empty() || !isWebAddress(url)) {
            warnings += "line " + std::to_string(number) +
                        ": expected 'name = http(s)://address'\n";
            continue;
        }
        links[name] = url;
    }
    return links;
}

void HostLinks::install(engine::HostBridge& bridge, const std::string& configPath) {
    if (configPath.empty()) return;
    engine::FileReader::Options options;
    options.maxBytes = kMaxFileBytes;
    options.regularOnly = true;
    std::string text, why;
    switch (engine::FileReader::read(configPath, options, text, why)) {
        case engine::FileReader::Result::Read: break;
        case engine::FileReader::Result::Missing: return;  // nothing configured
        case engine::FileReader::Result::TooLarge:
        case engine::FileReader::Result::Failed:
            std::fprintf(stderr, "vandrell: %s is not read: %s; the links do nothing\n",
                         configPath.c_str(), why.c_str());
            return;
    }
    std::string warnings;
    for (const auto& link : parse(text, warnings)) {
        const std::string url = link.second;
        bridge.setMethod(link.first, [url] { return openUrl(url); });
    }
    if (!warnings.empty()) {
        std::fprintf(stderr, "vandrell: %s:\n%s", configPath.c_str(), warnings.c_str());
    }
}

bool HostLinks::openUrl(const std::string& url) {
    // Fork twice so the browser is not our child: nothing to wait for, no zombie left.
    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        if (fork() == 0) {
            execlp("xdg-open", "xdg-open", url.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace desktop
