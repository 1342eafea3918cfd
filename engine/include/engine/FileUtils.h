// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Value.h"

namespace engine {

// Finds and reads resource files, owned by the director. Relative names are looked up under
// the resource root in each search path in order (a search path may also be absolute), then
// in the root itself. The game never opens files by path itself.
class FileUtils {
public:
    FileUtils() = default;
    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    // Director's instance.
    static FileUtils* getInstance();

    // Folder that relative search paths are under (set by the host).
    void setResourceRoot(const std::string& root);
    const std::string& getResourceRoot() const { return root_; }
    // Replaces the search paths (e.g. "res", "fonts", "data").
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }
    void addSearchPath(const std::string& path);

    // Full path of the first existing match, or "" when there is none. A full path that
    // exists is returned unchanged. A name once found is not looked up on disk again until
    // the root or the search paths change (resources do not move while the game runs); a
    // missing one is looked up each time.
    std::string fullPathForFilename(const std::string& name) const;
    // True when the name resolves to an existing regular file.
    bool isFileExist(const std::string& name) const;
    // Largest file read as text or bytes unless the caller says otherwise (level.plist is
    // some 35 KiB).
    static constexpr size_t kMaxFileBytes = 4u << 20;
    // Whole file as text; "" with a warning naming the file when missing, unreadable or
    // larger than maxBytes (refused unread).
    std::string getStringFromFile(const std::string& name, size_t maxBytes = kMaxFileBytes) const;
    // Whole file as bytes; empty with a warning when missing or unreadable.
    std::vector<uint8_t> getDataFromFile(const std::string& name) const;
    // Reads a property list whose root is a dictionary; empty map with a warning naming the
    // file when missing or malformed. Doubtful content (a key given twice) is read and logged.
    ValueMap getValueMapFromFile(const std::string& name) const;
    // Same for a root array.
    ValueVector getValueVectorFromFile(const std::string& name) const;

    // Folder for files the program writes (settings store), ending in "/". Set by the host
    // (the user's data directory, or --data-dir); "" until then.
    void setWritablePath(const std::string& path);
    const std::string& getWritablePath() const { return writablePath_; }
    // Replaces the file at path (a full path) by content all at once, as the settings store
    // saves: a temporary file of this process, synced, renamed over it, the folder synced. A
    // kill at any moment leaves the old file or the new one. False with why on failure.
    bool replaceFile(const std::string& path, const std::string& content,
                     std::string& why) const;

    // --- files the program writes and reads by full path (its data directory, a dropped file)
    // Reads the file at fullPath into out; false with error set (one line naming the file)
    // when it is missing, unreadable, not a regular file or larger than maxBytes, which it
    // never reads whole.
    bool readFile(const std::string& fullPath, size_t maxBytes, std::string& out,
                  std::string& error) const;
    // Writes content to fullPath all or nothing: a temporary file beside it, synced, renamed
    // over it, the folder synced. On failure the old file is as it was and error says why.
    bool writeFileAtomically(const std::string& fullPath, const std::string& content,
                             std::string& error) const;
    // Makes the folder and its parents; true when it exists afterwards.
    bool createFolder(const std::string& fullPath, std::string& error) const;
    // Full paths of the regular files in folder whose names end in suffix, sorted; empty
    // when there is no such folder.
    std::vector<std::string> listFiles(const std::string& folder, const std::string& suffix) const;
    // Removes the file; true when it is gone afterwards.
    bool removeFile(const std::string& fullPath) const;

private:
    std::string lookUp(const std::string& name) const;
    Value readPlist(const std::string& name) const;

    std::string root_;
    std::vector<std::string> searchPaths_;
    mutable std::unordered_map<std::string, std::string> found_;
    std::string writablePath_;
};

}  // namespace engine
