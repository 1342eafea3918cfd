// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Reads a whole file from outside the program with a size limit, so a huge file, a device
// that never ends (/dev/zero) or a pipe is refused after limit + 1 bytes at most.
class FileReader {
public:
    enum class Result { Read, Missing, TooLarge, Failed };

    struct Options {
        size_t maxBytes = 0;
        // Refuse anything but a regular file, and open without blocking (a FIFO would
        // otherwise wait for a writer for ever).
        bool regularOnly = false;
    };

    // The file into content. Missing only for no such file (a dangling link included);
    // TooLarge past options.maxBytes; every other failure is Failed. why says what went wrong.
    static Result read(const std::string& path, const Options& options, std::string& content,
                       std::string& why);
    // "1 MiB", "64 KiB", "12 bytes": how a limit reads in a message.
    static std::string sizeText(size_t bytes);
};

}  // namespace engine
