// SPDX-License-Identifier: MIT
// A city's row file: the level reader lays out what the writer wrote as the row itself, every
// one of the twelve cities survives the trip, and what an import or a placement refuses.
#include "LevelsTest.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/FileUtils.h"
#include "engine/PlistReader.h"
#include "play/CityFile.h"
#include "play/CityLibrary.h"
#include "play/GameRandom.h"
#include "play/LevelLayout.h"

namespace vandrell {

namespace {

namespace fs = std::filesystem;
using Code = Refusal::Code;

// The name holds characters that XML reserves, so writing it tests escaping. Fractions such as
// 7.25 and 9.125 are exact in binary, so positions can be compared without a tolerance. The
// refusal and placement checks further down count on these columns and on the finish at 12.5, so
// moving a tower changes their expected codes.
CityRow smallRow() {
    CityRow row;
    row.name = "Small & <odd>";
    row.towers = {{2, 4, 0}, {1, 6.5, 0}, {8, 7.25, 9}, {0, 9.125, 0}, {7, 10, 8.5}};
    row.finishX = 12.5;
    return row;
}

// Towers as the level reader lays them out, the 8-to-7 draws seeded alike.
std::vector<std::tuple<float, float, int>> laidOut(const engine::ValueMap& file, int level) {
    // Seeding on each call restarts the generator, so two calls inside one EXPECT_EQ draw the same
    // sequence whichever of them is evaluated first.
    GameRandom::seed(5);
    LevelLayout layout = LevelLayout::build(file, level);
    EXPECT_TRUE(layout.isValid()) << layout.getError();
    std::vector<std::tuple<float, float, int>> out;
    for (const auto& tree : layout.getTrees()) {
        out.emplace_back(tree->position.x, tree->position.y, tree->type);
    }
    return out;
}

// A root of another type becomes an empty map rather than being read as one. The helper returns a
// value, so it can use only EXPECT, not ASSERT, and a parse error is recorded while the test goes
// on.
engine::ValueMap parsed(const std::string& text) {
    engine::Value root;
    std::string error;
    EXPECT_TRUE(engine::PlistReader::parse(text, root, error)) << error;
    return root.getType() == engine::Value::Type::Map ? root.asValueMap() : engine::ValueMap{};
}

}  // namespace

using CityFileTest = LevelsTest;

TEST_F(CityFileTest, TheLevelReaderLaysOutTheWrittenFileAsTheRow) {
    const CityRow row = smallRow();
    const std::string text = CityFile::write(row);
    // The row goes to the level reader by two routes, as written text parsed again and as the map
    // built directly. A difference therefore points to the writing or parsing of the text.
    EXPECT_EQ(laidOut(parsed(text), 1), laidOut(CityFile::toLevelFile(row), 1));
    // The first copy's towers where the row puts them (110 points a column).
    const auto towers = laidOut(parsed(text), 1);
    // The layout holds the row twice and one entry more: 2 * 5 + 1 = 11 for these five towers.
    // ASSERT stops here on a shorter list, before the index below could run past its end.
    ASSERT_EQ(towers.size(), 2 * row.towers.size() + 1);
    EXPECT_FLOAT_EQ(std::get<0>(towers[3]), 9.125f * 110.0f);
    CityRow back;
    // A Refusal tests true when something was refused. The second read runs only when the
    // assertion fails, to fetch the message.
    ASSERT_FALSE(CityFile::read(text, back)) << CityFile::read(text, back).message;
    EXPECT_EQ(back, row);
}

// Coin patterns of the row's own ride along in the file under a key the level reader passes
// over: the towers lay out as without them, and the file reads back as the row. A row
// without coins is written, and named, as before there were any.
TEST_F(CityFileTest, CoinsTravelWithTheRowAndTheLevelReaderPassesThemOver) {
    // The fingerprint is taken while the row has no coins, because it is compared below both with
    // the row that has them and with the fixed value.
    CityRow row = smallRow();
    const uint64_t plain = row.fingerprint();
    EXPECT_EQ(CityFile::write(row).find(CityFile::kCoinsKey), std::string::npos);
    row.coins = {{2, 5, 7.5}, {6, 1, 13}, {1, 11.25, 2}};
    const std::string text = CityFile::write(row);
    // The text with coins is laid out against the map of a fresh row without them, so a coin entry
    // that shifted, added or dropped a tower would show.
    EXPECT_EQ(laidOut(parsed(text), 1), laidOut(CityFile::toLevelFile(smallRow()), 1));
    CityRow back;
    ASSERT_FALSE(CityFile::read(text, back)) << CityFile::read(text, back).message;
    EXPECT_EQ(back, row);
    CityRow fromMap;
    // This goes from map to row with no text between, so coins are checked on that route as well
    // as through write and read.
    ASSERT_FALSE(CityFile::fromLevelFile(CityFile::toLevelFile(row), fromMap));
    EXPECT_EQ(fromMap, row);
    EXPECT_NE(row.fingerprint(), plain);
    EXPECT_EQ(plain, 0xbde2a42d8818429cull);  // what names its saved file: it must not move
}

// Each of the twelve cities, read into a row and written again, lays out as level.plist does.
TEST_F(CityFileTest, EveryCityOfTheGameSurvivesTheTrip) {
    const engine::ValueMap game = engine::FileUtils::getInstance()->getValueMapFromFile("level.plist");
    ASSERT_FALSE(game.empty());
    for (int level = 1; level <= 11; ++level) {
        // Each city is moved alone under the one key an imported file is read from. It is thus
        // laid out as level 1 on the left of the comparison below and under its own level number
        // on the right.
        engine::ValueMap one{{CityFile::rowKey(), game.at(LevelLayout::keyForLevel(level))}};
        CityRow row;
        const Refusal refusal = CityFile::fromLevelFile(one, row);
        ASSERT_FALSE(refusal) << "level " << level << ": " << refusal.message;
        EXPECT_EQ(laidOut(parsed(CityFile::write(row)), 1), laidOut(game, level)) << level;
    }
}

// What an import refuses and what it says; the row given in stays as it was.
TEST_F(CityFileTest, RefusalTable) {
    const std::string head = "<plist><dict><key>level_2</key><array>";
    const std::string tail = "</array></dict></plist>";
    // The three values are passed as ready XML elements, so a case can put a string, a boolean or
    // a real where an integer belongs.
    const auto tower = [](const std::string& type, const std::string& x, const std::string& y) {
        return "<dict><key>type</key>" + type + "<key>posx</key>" + x + "<key>posy</key>" + y +
               "</dict>";
    };
    const auto i = [](const std::string& n) { return "<integer>" + n + "</integer>"; };
    const std::string finish = tower(i("13"), i("20"), i("0"));
    // Each row built here ends with a valid finish at column 20, so a refusal comes from the
    // towers under test and not from a missing finish.
    const auto rowOf = [&](const std::string& towers) { return head + towers + finish + tail; };
    std::string thousands;  // as many as fit in the size allowed
    // Each tower takes 118 characters, so 200 of them come to 23,600 and the size limit is not
    // what refuses them. With the finish that makes 201 entries. They all stand at column 5, so
    // the expected code also requires the count to be checked before the spacing.
    for (int n = 0; n < 200; ++n) thousands += tower(i("1"), i("5"), i("0"));
    struct Case {
        std::string text;
        Code code;
        const char* says;
    };
    // Neighbouring cases mark where one rule gives way to the next. 1e400 is too large for a
    // double and is refused as not finite, while 1e300 is a valid number and is refused for its
    // column. The type 99999999999 does not fit in 32 bits and must be refused, not cut down to
    // some valid type.
    const std::vector<Case> cases = {
        {std::string(CityFile::kMaxBytes + 1, ' '), Code::TooLarge, "larger than 64 KiB"},
        {"not a plist at all", Code::NotALevelFile, "is not a level file"},
        {"<plist><array/></plist>", Code::NotALevelFile, "root is not a dictionary"},
        {"<plist><dict><key>level_3</key><array/></dict></plist>", Code::NoRow, "no key level_2"},
        {"<plist><dict><key>level_2</key><string>x</string></dict></plist>", Code::NotAList,
         "not a list of towers"},
        {head + thousands + finish + tail, Code::TooManyTowers, "201 entries"},
        {rowOf("<integer>4</integer>"), Code::NotATower, "entry 1 of the row is not a tower"},
        {rowOf("<dict><key>posx</key><integer>4</integer></dict>"), Code::MissingField,
         "tower 1 has no type"},
        {rowOf(tower(i("1"), "<string>abc</string>", i("0"))), Code::NotANumber,
         "posx is not a number"},
        {rowOf(tower(i("1"), "<true/>", i("0"))), Code::NotANumber, "posx is not a number"},
        {rowOf(tower(i("1"), "<real>1e400</real>", i("0"))), Code::NotANumber, "not a finite"},
        {rowOf(tower(i("1"), "<real>1e300</real>", i("0"))), Code::OutOfRange,
         "outside the row (3 to 200)"},
        {rowOf(tower(i("1"), i("-5"), i("0"))), Code::OutOfRange, "outside the row"},
        {rowOf(tower(i("6"), i("5"), i("0"))), Code::UnknownType, "type 6 is not a tower"},
        {rowOf(tower(i("99999999999"), i("5"), i("0"))), Code::UnknownType, "is no tower type"},
        {rowOf(tower("<real>1.5</real>", i("5"), i("0"))), Code::UnknownType, "is no tower type"},
        {rowOf(tower(i("7"), i("5"), i("40"))), Code::HeightOutOfRange, "height 40"},
        {rowOf(tower(i("1"), i("5"), i("0")) + tower(i("2"), "<real>6.5</real>", i("0"))),
         Code::TooClose, "is too close to tower"},
        {head + tower(i("1"), i("5"), i("0")) + tail, Code::NoFinish, "no finish"},
        {rowOf(finish), Code::SecondFinish, "second finish"},
        {rowOf(tower(i("1"), i("25"), i("0"))), Code::PastFinish, "at or past the finish"},
        {"<plist><dict><key>name</key><integer>3</integer><key>level_2</key><array>" + finish +
             tail,
         Code::BadName, "name is not text"},
        {"<plist><dict><key>name</key><string>" + std::string(40, 'x') +
             "</string><key>level_2</key><array>" + finish + tail,
         Code::BadName, "1 to 24 letters"},
    };
    // Coin patterns after the row: the same reading, their own refusals.
    const std::string coinRow = "<plist><dict><key>level_2</key><array>" + finish +
                                "</array><key>coins</key>";
    const auto coins = [](const std::string& pattern, const std::string& x,
                          const std::string& y) {
        return "<dict><key>pattern</key>" + pattern + "<key>posx</key>" + x + "<key>posy</key>" +
               y + "</dict>";
    };
    const auto coinsOf = [&](const std::string& list) {
        return coinRow + "<array>" + list + "</array></dict></plist>";
    };
    std::string tooMany;
    // The loop runs to kMaxCoins inclusive, which makes one pattern too many: 31 where 30 are
    // allowed.
    for (int n = 0; n <= CityRules::kMaxCoins; ++n) tooMany += coins(i("1"), i("5"), i("5"));
    // Entries are numbered from 1 in the messages. The last case shows that a pattern needs room
    // before the finish: 19.5 is less than 20 and is still refused.
    const std::vector<Case> coinCases = {
        {coinRow + "<string>x</string></dict></plist>", Code::NotCoins, "not a list of coin"},
        {coinsOf(tooMany), Code::TooManyCoins, "31 coin patterns; at most 30"},
        {coinsOf(i("3")), Code::NotCoins, "entry 1 of coins is not a coin pattern"},
        {coinsOf("<dict><key>posx</key>" + i("5") + "<key>posy</key>" + i("5") + "</dict>"),
         Code::MissingField, "coins 1 has no pattern"},
        {coinsOf("<dict><key>pattern</key>" + i("1") + "<key>posx</key>" + i("5") + "</dict>"),
         Code::MissingField, "coins 1 has no posy"},
        {coinsOf(coins(i("1"), "<string>5</string>", i("5"))), Code::NotANumber,
         "coins 1: posx is not a number"},
        {coinsOf(coins(i("1"), i("5"), "<real>nan</real>")), Code::NotANumber, "posy is not"},
        {coinsOf(coins(i("7"), i("5"), i("5"))), Code::NotCoins, "pattern 7 is none of 1 to 6"},
        {coinsOf(coins("<real>2.5</real>", i("5"), i("5"))), Code::NotCoins,
         "is no coin pattern"},
        {coinsOf(coins(i("99999999999"), i("5"), i("5"))), Code::NotCoins, "is no coin pattern"},
        {coinsOf(coins(i("1"), i("0"), i("5"))), Code::OutOfRange, "outside the row (1 to 200)"},
        {coinsOf(coins(i("1"), i("5"), i("14"))), Code::HeightOutOfRange, "lie from 2 to 13"},
        {coinsOf(coins(i("1"), i("5"), i("5")) + coins(i("1"), "<real>19.5</real>", i("5"))),
         Code::PastFinish, "coins 2 at 19.5 would lie at or past the finish"},
    };
    std::vector<Case> all = cases;
    all.insert(all.end(), coinCases.begin(), coinCases.end());
    for (const Case& c : all) {
        // The row starts out filled, so the comparison at the end of the loop catches a read that
        // changes its output before it finds the fault.
        CityRow row = smallRow();
        const Refusal refusal = CityFile::read(c.text, row);
        EXPECT_EQ(refusal.code, c.code) << c.says << ": " << refusal.message;
        EXPECT_NE(refusal.message.find(c.says), std::string::npos) << refusal.message;
        EXPECT_EQ(row, smallRow()) << c.says;
    }
    // The editor's placements go through the same rules.
    const CityRow row = smallRow();
    // An index of -1 places a new tower, and any other index moves that tower of the row. Type 2
    // at 4.5 is too close to the tower at 4 when it is new, but allowed as a move of tower 0,
    // which is not measured against itself. A new type 8 may stand at 4.5 all the same.
    const struct {
        RowTower tower;
        int index;
        Code code;
    } placements[] = {
        {{3, 11.5, 0}, -1, Code::None},        {{3, 11, 0}, -1, Code::TooClose},
        {{2, 4.5, 0}, 0, Code::None},          {{2, 4.5, 0}, -1, Code::TooClose},           {{7, 5, 20}, -1, Code::HeightOutOfRange},
        {{6, 5, 9}, -1, Code::UnknownType},    {{2, 12, 0}, -1, Code::PastFinish},
        {{2, 1, 0}, -1, Code::OutOfRange},     {{8, 4.5, 10}, -1, Code::None},
    };
    for (const auto& p : placements) {
        EXPECT_EQ(CityRules::checkPlacement(row, p.tower, p.index).code, p.code)
            << p.tower.type << " at " << p.tower.posx;
    }
    // A tower stands at column 10, so a finish on the same column is refused. The finish at 12
    // clears the towers, but not a coin pattern at 11.25, only 0.75 before it.
    EXPECT_EQ(CityRules::checkFinish(row, 10).code, Code::PastFinish);
    CityRow withCoins = row;
    withCoins.coins = {{1, 11.25, 5}};
    EXPECT_EQ(CityRules::checkFinish(row, 12).code, Code::None);
    EXPECT_EQ(CityRules::checkFinish(withCoins, 12).code, Code::PastFinish);
    EXPECT_EQ(CityRules::checkCoins(row, {3, 11.5, 4}, -1).code, Code::None);
}

// A row is saved only once proved, all at once, under a name of our own making.
TEST_F(CityFileTest, SavingNeedsTheProofAndWritesAllOrNothing) {
    // The process id keeps test runs at the same time apart. A folder left by an earlier process
    // with the same id is removed before use.
    const fs::path dir = fs::temp_directory_path() / ("vandrell_cityfile_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::FileUtils::getInstance()->setWritablePath(dir.string() + "/");
    const CityRow row = smallRow();
    std::string message, path;
    // 14 wins of 20 is one short of enough, and 15 passes below. The refused save must not even
    // create the cities folder.
    EXPECT_FALSE(CityLibrary::save(row, 14, message, &path));
    EXPECT_NE(message.find("won 14 of 20"), std::string::npos) << message;
    EXPECT_FALSE(fs::exists(dir / "cities"));
    ASSERT_TRUE(CityLibrary::save(row, 15, message, &path)) << message;
    EXPECT_EQ(fs::path(path).parent_path(), dir / "cities");
    EXPECT_EQ(fs::path(path).filename().string(), CityLibrary::fileNameFor(row));
    const std::vector<SavedCity> saved = CityLibrary::list();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].row, row);
    // A folder that takes no new file: the old file stays whole, the failure is said.
    CityRow other = row;
    other.name = "Other";
    // Root may write to a folder whatever its permission bits say, so the save would not fail and
    // the check is skipped. Write permission is given back afterwards, because the damaged file
    // and the final cleanup need it.
    if (::geteuid() != 0) {
        ::chmod((dir / "cities").c_str(), 0555);
        EXPECT_FALSE(CityLibrary::save(other, 20, message));
        EXPECT_NE(message.find("not saved"), std::string::npos) << message;
        ::chmod((dir / "cities").c_str(), 0755);
        ASSERT_EQ(CityLibrary::list().size(), 1u);
        EXPECT_EQ(CityLibrary::list()[0].row.name, row.name);
    }
    // A damaged file in the folder is passed over.
    std::ofstream(dir / "cities" / "city-broken.plist") << "<plist><dict>";
    // The temporary stream above is closed at the end of its statement, so the damaged file is
    // complete on disk before the folder is listed.
    EXPECT_EQ(CityLibrary::list().size(), 1u);
    fs::remove_all(dir);
}

}  // namespace vandrell
