// SPDX-License-Identifier: MIT
#include "SettingsFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <climits>
#include <cstdlib>
#include <filesystem>

#include "engine/FileReader.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Saves a file by writing a temporary one beside it, syncing that and renaming it over the old, so
// a reader finds the old content or the new, not a mixture. Saving, setting aside and cleaning up
// first ask target where links lead and then work in that folder. The lock sits on a separate file
// because each rename puts a new inode at the settings path, which a flock on the old one would
// not cover. Errors travel in errno, so reason must run before another system call can change it.
std::string reason() { return std::strerror(errno); }

std::string folderOf(const std::string& path) {
    std::string dir = fs::path(path).parent_path().string();
    // A bare file name has no parent part; "." makes it usable as a folder to open or list.
    return dir.empty() ? "." : dir;
}

// fsync on a folder, so a rename in it is durable.
void syncFolder(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The rename has already taken place, so a folder that cannot be opened costs only the
    // durability guarantee and is not reported as a failed save.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool writeAll(int fd, const std::string& content) {
    const char* p = content.data();
    size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            // A zero return does not set errno; EIO gives the caller a reason to report and ends a
            // loop that would make no progress.
            errno = EIO;
            return false;
        }
        // write may accept fewer bytes than asked, so the loop goes on from where it stopped.
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

SettingsFile::SettingsFile(std::string path) : path_(std::move(path)) {}

SettingsFile::~SettingsFile() {
    // Closing the descriptor is what drops the flock; the lock file itself stays on disk.
    if (lockFd_ >= 0) ::close(lockFd_);
}

SettingsFile::LockResult SettingsFile::lock(std::string& why) {
    // Opening the file again would create a second open file description, whose flock would
    // conflict with the one already held here.
    if (lockFd_ >= 0) return LockResult::Held;
    // O_CLOEXEC: a program started from this one must not inherit the lock. O_NOFOLLOW: a link
    // put in its place must not lead us to lock (or create) a file elsewhere. O_NONBLOCK: a
    // FIFO in its place must not hold the start up.
    int fd = ::open(lockPath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK,
                    0644);
    if (fd < 0) {
        // With O_NOFOLLOW, open reports a link in the last place as ELOOP, whose usual text would
        // speak of too many links.
        why = errno == ELOOP ? "it is a symbolic link" : reason();
        return LockResult::Unavailable;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        why = "it is not a regular file";
        ::close(fd);
        return LockResult::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // EWOULDBLOCK means that somebody else has the lock; other errors mean that locking itself
        // did not work. errno is read before close can change it.
        const bool taken = errno == EWOULDBLOCK;
        why = reason();
        ::close(fd);
        return taken ? LockResult::HeldByAnother : LockResult::Unavailable;
    }
    lockFd_ = fd;
    return LockResult::Held;
}

std::string SettingsFile::target(std::string& why) const {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(path_, ec))) return path_;
    // realpath succeeds only when the whole chain ends at something that exists. It allocates the
    // result, which has to be freed.
    if (char* real = ::realpath(path_.c_str(), nullptr)) {
        std::string resolved = real;
        std::free(real);
        return resolved;
    }
    if (errno == ELOOP) {
        why = "cannot follow the link " + path_ + ": " + reason();
        return std::string();
    }
    // No file there yet, or a dangling link: follow the links by hand to the name they end at.
    std::string current = path_;
    // The bound ends the walk if links are changed into a loop meanwhile.
    for (int hops = 0; hops < 40; ++hops) {
        if (!fs::is_symlink(fs::symlink_status(current, ec))) return current;
        fs::path next = fs::read_symlink(current, ec);
        if (ec) return current;
        // A relative link counts from the folder that holds it: /a/cfg pointing to b/real leads to
        // /a/b/real.
        current = (next.is_absolute() ? next : fs::path(current).parent_path() / next).string();
    }
    errno = ELOOP;
    why = "cannot follow the link " + path_ + ": " + reason();
    return std::string();
}

void SettingsFile::removeStaleTemporaries() const {
    std::string why;
    fs::path file(target(why));
    if (file.empty()) return;
    const std::string prefix = file.filename().string() + ".tmp";
    std::error_code ec;
    for (fs::directory_iterator it(folderOf(file.string()), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // For "game.cfg" this takes "game.cfg.tmp" and "game.cfg.tmp-123" but leaves
        // "game.cfg.tmpl" alone. It must stay in step with temporaryPath.
        if (name == prefix || name.rfind(prefix + "-", 0) == 0) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

SettingsFile::ReadResult SettingsFile::read(std::string& content, std::string& why) const {
    FileReader::Options options;
    options.maxBytes = kMaxBytes;
    options.regularOnly = true;
    switch (FileReader::read(path_, options, content, why)) {
        case FileReader::Result::Read: return ReadResult::Read;
        case FileReader::Result::Missing: return ReadResult::Missing;
        case FileReader::Result::TooLarge: return ReadResult::TooLarge;
        case FileReader::Result::Failed: break;
    }
    return ReadResult::Unreadable;
}

std::string SettingsFile::temporaryPath(const std::string& file) {
    // The process id keeps two running copies from writing to the same temporary file.
    return file + ".tmp-" + std::to_string(::getpid());
}

bool SettingsFile::replace(const std::string& content, std::string& why) const {
    if (content.size() > kMaxBytes) {
        why = "the settings would be larger than " + FileReader::sizeText(kMaxBytes) +
              "; not saved";
        return false;
    }
    const std::string file = target(why);
    if (file.empty()) return false;
    const std::string tmp = temporaryPath(file);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = "cannot create " + tmp + ": " + reason();
        return false;
    }
    // The data must be on disk before the rename; otherwise a power loss could leave the new name
    // on an empty or partial file.
    bool written = writeAll(fd, content) && ::fsync(fd) == 0;
    if (!written) why = "cannot write " + tmp + ": " + reason();
    // close can report a write error that came late. The written test keeps an earlier, more exact
    // reason from being overwritten.
    if (::close(fd) != 0 && written) {
        written = false;
        why = "cannot write " + tmp + ": " + reason();
    }
    if (written && std::rename(tmp.c_str(), file.c_str()) != 0) {
        written = false;
        why = "cannot rename " + tmp + " to " + file + ": " + reason();
    }
    if (!written) {
        ::unlink(tmp.c_str());
        return false;
    }
    syncFolder(folderOf(file));
    return true;
}

std::string SettingsFile::setAside(std::string& why) const {
    const std::string file = target(why);
    if (file.empty()) return std::string();
    std::error_code ec;
    for (int n = 1; n < 100000; ++n) {
        std::string candidate = file + ".corrupt-" + std::to_string(n);
        // Only a shortcut past names in use; the link call below is what decides whether a name is
        // free.
        if (fs::exists(candidate, ec)) continue;
        // rename() would replace a file that appeared meanwhile; link() never replaces one.
        if (::link(file.c_str(), candidate.c_str()) != 0) {
            if (errno == EEXIST) continue;
            why = "cannot keep it as " + candidate + ": " + reason();
            return std::string();
        }
        // Between link and unlink the file has both names, so its content is never without one. If
        // the old name cannot be removed, the new one is taken back and the file stays where it
        // was.
        if (::unlink(file.c_str()) != 0) {
            why = "cannot remove it after keeping it as " + candidate + ": " + reason();
            ::unlink(candidate.c_str());
            return std::string();
        }
        syncFolder(folderOf(file));
        return candidate;
    }
    why = "no free name for it";
    return std::string();
}

}  // namespace engine
