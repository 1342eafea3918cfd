// SPDX-License-Identifier: MIT
// The built root holds exactly what the manifest lists, and every image decodes.
#include <algorithm>
#include <set>

#include "ResourceRootTest.h"

namespace fs = std::filesystem;

using ManifestTest = ResourceRootTest;

TEST_F(ManifestTest, EveryListedFileIsInTheRootOnce) {
    const std::vector<std::string> names = manifest();
    // Guards the loop: an empty list would let it pass without checking a single file.
    ASSERT_GT(names.size(), 200u) << "manifest not found or cut short: " << VANDRELL_MANIFEST;
    std::set<std::string> seen;
    for (const std::string& name : names) {
        EXPECT_TRUE(seen.insert(name).second) << "listed twice: " << name;
        const fs::path p = fs::path(root()) / name;
        EXPECT_TRUE(fs::is_regular_file(p)) << "missing: " << name;
        // file_size throws for a missing file, so it is asked only once the file is known to
        // exist; the loop then goes on to report the other names.
        if (fs::is_regular_file(p)) {
            EXPECT_GT(fs::file_size(p), 0u) << "empty: " << name;
        }
    }
}

// The reverse of the test above, for the res folder only: it starts from the files on disk and
// looks each one up in the list.
TEST_F(ManifestTest, ResHoldsNothingTheManifestDoesNotName) {
    const std::vector<std::string> listed = manifest();
    const std::set<std::string> names(listed.begin(), listed.end());
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(root()) / "res")) {
        if (!entry.is_regular_file()) continue;
        // Relative to the root and with forward slashes, the form the manifest uses, such as
        // "res/tower/1.png".
        const std::string rel = fs::relative(entry.path(), root()).generic_string();
        EXPECT_TRUE(names.count(rel)) << "not in the manifest: " << rel;
    }
}

TEST_F(ManifestTest, NamesResolveThroughTheGamesSearchPaths) {
    // The game asks for bare names; each must find its own file, not a namesake elsewhere.
    for (const std::string& name : manifest()) {
        // Cuts the top folder only: "res/tower/1.png" becomes "tower/1.png". In a name without a
        // slash, npos + 1 wraps to 0 and the name stays whole.
        const std::string bare = name.substr(name.find('/') + 1);
        const std::string found = files()->fullPathForFilename(bare);
        EXPECT_EQ(fs::path(found), fs::path(root()) / name) << bare;
    }
}

TEST_F(ManifestTest, EveryImageDecodes) {
    for (const std::string& name : manifestUnder("res")) {
        if (!endsWith(name, ".png") && !endsWith(name, ".jpg")) continue;
        auto img = image(name);
        EXPECT_FALSE(img->isEmpty()) << name;
    }
}
