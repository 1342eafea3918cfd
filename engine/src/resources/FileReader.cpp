// SPDX-License-Identifier: MIT
#include "engine/FileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {

namespace {

// Up to limit + 1 bytes: one past the limit is enough to know the file is too large.
bool readBounded(int fd, size_t limit, std::string& out) {
    char buffer[65536];
    while (out.size() <= limit) {
        // With a limit of 10 and 8 bytes already in out, want is min(65536, 3) = 3, so out can
        // reach 11 bytes but no more; read takes that extra byte as proof of TooLarge.
        const size_t want = std::min(sizeof buffer, limit + 1 - out.size());
        ssize_t n = ::read(fd, buffer, want);
        // A signal arrived before any byte was read: nothing is lost, so the read is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        out.append(buffer, static_cast<size_t>(n));
    }
    return true;
}

// Not a regular file: why, in the words a player knows.
std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return std::strerror(EISDIR);
    if (S_ISFIFO(mode)) return "it is a pipe (FIFO), not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
    if (S_ISSOCK(mode)) return "it is a socket, not a file";
    return "it is not a regular file";
}

}  // namespace

std::string FileReader::sizeText(size_t bytes) {
    // A larger unit is used only when it divides exactly, so the text is never rounded: 1048576
    // gives "1 MiB", 2048 gives "2 KiB", and 1536 stays "1536 bytes".
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

FileReader::Result FileReader::read(const std::string& path, const Options& options,
                                    std::string& content, std::string& why) {
    content.clear();
    // Without O_NONBLOCK, opening a FIFO that has no writer would wait here, before fstat could
    // tell what it is.
    const int flags = O_RDONLY | O_CLOEXEC | (options.regularOnly ? O_NONBLOCK : 0);
    int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        // Missing is reported through the result alone; why is left as the caller passed it.
        if (errno == ENOENT) return Result::Missing;
        why = std::strerror(errno);
        return Result::Failed;
    }
    struct stat info;
    Result result = Result::Read;
    if (::fstat(fd, &info) != 0) {
        why = std::strerror(errno);
        result = Result::Failed;
    } else if (S_ISDIR(info.st_mode) || (options.regularOnly && !S_ISREG(info.st_mode))) {
        why = kindOf(info.st_mode);
        result = Result::Failed;
    } else if (S_ISREG(info.st_mode) && size_t(info.st_size) > options.maxBytes) {
        result = Result::TooLarge;  // known without reading a byte
    } else if (!readBounded(fd, options.maxBytes, content)) {
        why = std::strerror(errno);
        result = Result::Failed;
    } else if (content.size() > options.maxBytes) {
        // Catches what the size check above cannot: a regular file that grew after fstat, or a
        // device or pipe allowed by regularOnly being off.
        result = Result::TooLarge;
    }
    ::close(fd);
    if (result == Result::TooLarge) why = "it is larger than " + sizeText(options.maxBytes);
    // A failed or oversized read may have left part of the file in content; the caller gets all of
    // it or nothing.
    if (result != Result::Read) content.clear();
    return result;
}

}  // namespace engine
