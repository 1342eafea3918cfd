// SPDX-License-Identifier: MIT
#include "SettingsFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Reads, replaces and sets aside one file through POSIX calls, so that a crash at any step leaves
// a complete file under some name. New content goes to a temporary file that is synced and then
// renamed over the old one, and the folder is synced afterwards. The lock sits on a separate file,
// because the settings file itself is exchanged by each rename. Messages come from errno, so the
// reason is fetched before cleanup calls that could overwrite it.
std::string reason() { return std::strerror(errno); }

std::string folderOf(const std::string& path) {
    std::string dir = fs::path(path).parent_path().string();
    // A bare file name has no parent part, and an empty string cannot be opened as a folder:
    // "settings" gives ".".
    return dir.empty() ? "." : dir;
}

// fsync on a folder, so a rename in it is durable.
void syncFolder(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Syncing the folder is a best effort: the rename has already happened, so a failure here is
    // not reported.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool writeAll(int fd, const std::string& content) {
    const char* p = content.data();
    size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        // A signal can interrupt the call before anything is written; the same bytes are tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        // A write of nothing would repeat forever. It becomes an error, with errno set so that
        // reason() has something to say.
        if (n == 0) {
            errno = EIO;
            return false;
        }
        // write may take fewer bytes than asked, so the loop goes on from where it stopped.
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

bool readAll(int fd, std::string& out) {
    char buffer[8192];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        out.append(buffer, static_cast<size_t>(n));
    }
}

}  // namespace

SettingsFile::SettingsFile(std::string path) : path_(std::move(path)) {}

SettingsFile::~SettingsFile() {
    if (lockFd_ >= 0) ::close(lockFd_);
}

bool SettingsFile::lock() {
    // A second call is harmless. Opening the file again would conflict with our own lock, since
    // flock belongs to the open file and not to the process.
    if (lockFd_ >= 0) return true;
    // O_CLOEXEC: a program started from this one must not inherit the lock.
    int fd = ::open(lockPath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return true;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    lockFd_ = fd;
    return true;
}

void SettingsFile::removeStaleTemporaries() const {
    fs::path file(path_);
    const std::string prefix = file.filename().string() + ".tmp";
    std::error_code ec;
    for (fs::directory_iterator it(folderOf(path_), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // For "settings" this matches "settings.tmp" and "settings.tmp-4711" but not
        // "settings.tmpl". The second form is the one temporaryPath makes.
        if (name == prefix || name.rfind(prefix + "-", 0) == 0) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

SettingsFile::ReadResult SettingsFile::read(std::string& content, std::string& why) const {
    content.clear();
    int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return ReadResult::Missing;
        why = reason();
        return ReadResult::Unreadable;
    }
    struct stat info;
    // Checks the file already opened, not the path, so the file tested is the one read.
    bool ok = ::fstat(fd, &info) == 0;
    if (ok && !S_ISREG(info.st_mode)) {
        ok = false;
        // fstat succeeded, so errno is set by hand to give reason() a fitting text.
        errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    }
    ok = ok && readAll(fd, content);
    if (!ok) why = reason();
    ::close(fd);
    // A read that fails midway must not hand back half a file.
    if (!ok) content.clear();
    return ok ? ReadResult::Read : ReadResult::Unreadable;
}

// The name lies in the target's folder, so the rename stays within one file system, and the
// process id keeps two running copies from truncating each other's file.
std::string SettingsFile::temporaryPath() const {
    return path_ + ".tmp-" + std::to_string(::getpid());
}

bool SettingsFile::replace(const std::string& content, std::string& why) const {
    const std::string tmp = temporaryPath();
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = "cannot create " + tmp + ": " + reason();
        return false;
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the real name
    // pointing at an empty or partial file.
    bool written = writeAll(fd, content) && ::fsync(fd) == 0;
    if (!written) why = "cannot write " + tmp + ": " + reason();
    // The descriptor is closed in either case. An error from close counts as a failed write, but
    // does not replace an earlier reason.
    if (::close(fd) != 0 && written) {
        written = false;
        why = "cannot write " + tmp + ": " + reason();
    }
    if (written && std::rename(tmp.c_str(), path_.c_str()) != 0) {
        written = false;
        why = "cannot rename " + tmp + " to " + path_ + ": " + reason();
    }
    // Up to here the old file is untouched, so a failure costs no more than the temporary one.
    if (!written) {
        ::unlink(tmp.c_str());
        return false;
    }
    syncFolder(folderOf(path_));
    return true;
}

std::string SettingsFile::setAside(std::string& why) const {
    std::error_code ec;
    for (int n = 1; n < 100000; ++n) {
        std::string candidate = path_ + ".corrupt-" + std::to_string(n);
        if (fs::exists(candidate, ec)) continue;
        // rename() would replace a file that appeared meanwhile; link() never replaces one.
        if (::link(path_.c_str(), candidate.c_str()) != 0) {
            if (errno == EEXIST) continue;
            why = "cannot keep it as " + candidate + ": " + reason();
            return std::string();
        }
        // Until this succeeds the file has both names. If it fails, the new name is taken away
        // again and the file stays where it was.
        if (::unlink(path_.c_str()) != 0) {
            why = "cannot remove it after keeping it as " + candidate + ": " + reason();
            ::unlink(candidate.c_str());
            return std::string();
        }
        syncFolder(folderOf(path_));
        return candidate;
    }
    why = "no free name for it";
    return std::string();
}

}  // namespace engine
