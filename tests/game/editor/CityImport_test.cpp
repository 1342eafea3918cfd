// SPDX-License-Identifier: MIT
// `vandrell --import FILE`: a refused file changes nothing and says why; a row the pilot
// wins is listed among the player's cities with the check's verdict; one it loses is not.
#include "editor/CityImport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "harness/DesktopProgram.h"

#ifdef VANDRELL_EXECUTABLE
namespace vandrell {

namespace fs = std::filesystem;

TEST(CityImport, ListedOnlyWhenReadAndWon) {
    const fs::path dir = desktop::freshDir("city-import");
    // Builds a row with one entry fixed at 4 and two movable ones. With "7" and "10" the gaps are
    // 3 and 3; with "60" and "63" the first gap is 56, which the pilot cannot cross.
    const auto row = [](const std::string& secondX, const std::string& finishX) {
        return "<plist><dict><key>name</key><string>Imported</string><key>level_2</key><array>"
               "<dict><key>type</key><integer>2</integer><key>posx</key><integer>4</integer></dict>"
               "<dict><key>type</key><integer>1</integer><key>posx</key><integer>" +
               secondX + "</integer></dict><dict><key>type</key><integer>13</integer>"
               "<key>posx</key><integer>" +
               finishX + "</integer></dict></array></dict></plist>";
    };
    // Each temporary stream closes at the end of its statement, so the files are complete before
    // the program reads them.
    std::ofstream(dir / "bad.plist") << "<plist><dict><key>level_2</key><string>x</string></dict></plist>";
    std::ofstream(dir / "far.plist") << row("60", "63");
    std::ofstream(dir / "good.plist") << row("7", "10");
    // All three runs share this data directory, so the winning file must come last: the cities
    // folder it leaves would make a later refused or lost case look listed.
    const std::string data = " --data-dir '" + (dir / "data").string() + "'";
    struct Case {
        const char* file;
        int status;
        const char* says;
    } cases[] = {{"bad.plist", CityImport::kRefused, "not imported: level_2 is not a list"},
                 {"far.plist", CityImport::kLost, "not imported: the pilot won 0 of 20"},
                 {"good.plist", CityImport::kOk, "imported Imported: pilot won 20 of 20"}};
    for (const Case& c : cases) {
        std::string output;
        EXPECT_EQ(desktop::runVandrell("--import '" + (dir / c.file).string() + "'" + data, output),
                  c.status)
            << output;
        // Only a part of the output is matched, so text around the message may vary.
        EXPECT_NE(output.find(c.says), std::string::npos) << output;
        // The folder's existence stands for being listed: it must be absent after the refused and
        // lost runs and present after the won one.
        const bool listed = fs::exists(dir / "data" / "cities");
        EXPECT_EQ(listed, c.status == CityImport::kOk) << c.file;
    }
    fs::remove_all(dir);
}

}  // namespace vandrell
#endif
