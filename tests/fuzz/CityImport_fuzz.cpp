// SPDX-License-Identifier: MIT
// An imported city: any bytes through the import reader. A row it takes must pass the rules,
// write and read back as itself and lay out as a level; a refusal must say why.
#include <string>

#include "FuzzWorld.h"
#include "play/CityFile.h"
#include "play/CityLibrary.h"
#include "play/LevelLayout.h"

using namespace vandrell;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorld& world = FuzzWorld::get();
    const std::string path = world.write("import.plist", data, size);
    CityRow row;
    const Refusal refusal = CityLibrary::readFile(path, row);
    FuzzWorld::require(!refusal || !refusal.message.empty(), "a refused file says why");
    FuzzWorld::require(!refusal || row == CityRow(), "a refused file changes nothing");
    if (refusal) return 0;
    FuzzWorld::require(!CityRules::checkRow(row), "a row taken passes the rules");
    CityRow again;
    FuzzWorld::require(!CityFile::read(CityFile::write(row), again) && again == row,
                       "a row taken writes and reads back as itself");
    const LevelLayout layout = LevelLayout::build(CityFile::toLevelFile(row), 1);
    FuzzWorld::require(layout.isValid() && layout.getTrees().size() == 2 * row.towers.size() + 1,
                       "a row taken lays out");
    return 0;
}
