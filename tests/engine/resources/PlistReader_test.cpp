// SPDX-License-Identifier: MIT
// Property lists: every value kind, text-to-number conversion, malformed input.
#include "EngineTest.h"

#include "engine/PlistReader.h"
#include "engine/Value.h"

using namespace engine;

namespace {
// Shared by the parse test and the file test below, so an edit here can break both. The first
// dictionary in level_2 gives each value its own element kind; the second holds awkward text, a
// number with letters after it and a self-closed string.
const char* kLevels = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <!-- a row of towers -->
  <key>level_2</key>
  <array>
    <dict>
      <key>type</key><string>3</string>
      <key>posx</key><real>2.5</real>
      <key>posy</key><integer>-4</integer>
    </dict>
    <dict><key>type</key><string>13</string><key>posx</key><string>12abc</string><key>posy</key><string/></dict>
  </array>
  <key>flags</key>
  <array><true/><false/></array>
  <key>name &amp; more</key><string>a &lt;b&gt; &#65;&#x42;</string>
  <key>empty</key><dict/>
</dict>
</plist>
)";
}  // namespace

TEST(PlistReaderTest, ReadsEveryValueKind) {
    Value root;
    std::string error;
    ASSERT_TRUE(PlistReader::parse(kLevels, root, error)) << error;
    const ValueMap& map = root.asValueMap();
    const ValueVector& row = map.at("level_2").asValueVector();
    // Fatal on purpose: row[0] and row[1] are indexed below, and a shorter array would be read
    // past its end.
    ASSERT_EQ(row.size(), 2u);
    const ValueMap& first = row[0].asValueMap();
    // The element name decides the type, not the text: 3 inside a string element stays a String
    // and becomes 3.0 when asDouble asks for it.
    EXPECT_EQ(first.at("type").getType(), Value::Type::String);
    EXPECT_EQ(first.at("type").asDouble(), 3.0);
    EXPECT_EQ(first.at("posx").getType(), Value::Type::Double);
    EXPECT_EQ(first.at("posx").asString(), "2.5");
    EXPECT_EQ(first.at("posy").getType(), Value::Type::Integer);
    EXPECT_EQ(first.at("posy").asDouble(), -4.0);
    EXPECT_EQ(row[1].asValueMap().at("posx").asDouble(), 12.0);
    // A self-closed string is a key that is present with empty text, not a missing key.
    EXPECT_EQ(row[1].asValueMap().at("posy").asString(), "");
    const ValueVector& flags = map.at("flags").asValueVector();
    EXPECT_TRUE(flags[0].asBool());
    EXPECT_FALSE(flags[1].asBool());
    // Entities are decoded in keys as well as in text, so the lookup uses a plain ampersand. &#65;
    // is decimal for A, and &#x42; is hexadecimal 42, or 66, for B.
    EXPECT_EQ(map.at("name & more").asString(), "a <b> AB");
    EXPECT_TRUE(map.at("empty").asValueMap().empty());
}

TEST(PlistReaderTest, TextConvertsToNumbersLikeTheCLibrary) {
    struct Case {
        const char* text;
        double asDouble;
        int asInt;
    };
    // For text, asInt is not asDouble cut short; each reads the characters its own way. "-3.25e1x"
    // is -32.5 as a double, but the integer read stops at the point and gives -3. "0x10" is 16 as
    // a double, while the integer read stops at the x and gives 0. A number too big for int is
    // held at 2147483647.
    const Case cases[] = {
        {"12abc", 12, 12}, {"abc", 0, 0},       {"", 0, 0},         {"  7.5", 7.5, 7},
        {"-3.25e1x", -32.5, -3}, {"0x10", 16, 0}, {"+4", 4, 4}, {"99999999999", 99999999999.0, 2147483647},
    };
    for (const Case& c : cases) {
        Value v{std::string(c.text)};
        EXPECT_DOUBLE_EQ(v.asDouble(), c.asDouble) << '"' << c.text << '"';
        EXPECT_EQ(v.asInt(), c.asInt) << '"' << c.text << '"';
    }
    EXPECT_EQ(Value(7).asString(), "7");
    EXPECT_EQ(Value(true).asString(), "true");
    EXPECT_EQ(Value(0.1).asString(), "0.1");
    // A stored double, unlike text, is truncated toward zero: -2.9 gives -2, not -3.
    EXPECT_EQ(Value(-2.9).asInt(), -2);
}

TEST(PlistReaderTest, MalformedInputIsAnErrorWithItsLine) {
    const char* cases[] = {
        "<plist><dict><key>a</key></dict></plist>",             // key without value
        "<plist><dict><string>x</string></dict></plist>",       // value without key
        "<plist><array><integer>1.5</integer></array></plist>", // not an integer
        "<plist><array><string>open</array></plist>",           // unclosed element
        "<plist><dict>\n<key>a</key>\n<wat/></dict></plist>",   // unknown element
        "<plist><string>a<b/></string></plist>",                // element inside text
        "<plist><string>a</string><string>b</string></plist>",  // two roots
        "<plist><true>yes</true></plist>",
        "",
    };
    for (const char* text : cases) {
        Value v;
        std::string error;
        EXPECT_FALSE(PlistReader::parse(text, v, error)) << text;
        // rfind with position 0 can match only at the start, so this is a prefix test. Even the
        // empty input must report a line.
        EXPECT_EQ(error.rfind("line ", 0), 0u) << error;
        // v is new for each case, so a null here means the failed parse left no half-built tree in
        // it.
        EXPECT_TRUE(v.isNull());
    }
    Value v;
    std::string error;
    PlistReader::parse("<plist><dict>\n<key>a</key>\n<wat/></dict></plist>", v, error);
    EXPECT_EQ(error.rfind("line 3:", 0), 0u) << error;
}

// What XML allows, read as XML reads it.
TEST(PlistReaderTest, CommentsAttributesAndEntitiesFollowXml) {
    // Each case must parse without error. A comment splits the text but its two halves join, a >
    // inside a quoted attribute does not close the tag, CDATA is taken literally, and text of
    // spaces alone is kept.
    const struct {
        const char* text;
        const char* string;
    } cases[] = {
        {"<plist><string>a<!-- not text -->b</string></plist>", "ab"},
        {"<plist version=\"1.0\" note=\"a > b\"><string>x</string></plist>", "x"},
        {"<plist><string><![CDATA[<a> & b]]></string></plist>", "<a> & b"},
        {"<plist><string>  </string></plist>", "  "},
        {"<plist><string>&bogus;</string></plist>", "&bogus;"},  // unknown entities as written
    };
    for (const auto& c : cases) {
        Value v;
        std::string error;
        EXPECT_TRUE(PlistReader::parse(c.text, v, error)) << c.text << ": " << error;
        EXPECT_EQ(v.getType(), Value::Type::String) << c.text;
        EXPECT_EQ(v.asString(), c.string) << c.text;
    }
}

TEST(PlistReaderTest, AKeyGivenTwiceKeepsItsLaterValueAndIsWarnedAbout) {
    Value v;
    std::string error;
    std::vector<std::string> warnings;
    // The warnings list is an optional last argument, which the other tests leave out. A repeated
    // key is no error: parse still returns true.
    ASSERT_TRUE(PlistReader::parse("<plist><dict>\n<key>a</key><string>1</string>\n"
                                   "<key>b</key><string>2</string>\n"
                                   "<key>a</key><string>3</string></dict></plist>",
                                   v, error, &warnings))
        << error;
    EXPECT_EQ(v.asValueMap().at("a").asString(), "3");
    EXPECT_EQ(v.asValueMap().size(), 2u);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].rfind("line 4:", 0), 0u) << warnings[0];
    EXPECT_NE(warnings[0].find("\"a\""), std::string::npos) << warnings[0];
}

using PlistFileTest = EngineTest;

TEST_F(PlistFileTest, FileUtilsReadsDictionariesAndReportsBrokenFiles) {
    // The files are written under data, the second search path, so each lookup has to go on past
    // res.
    files()->setSearchPaths({"res", "data"});
    writeFile("data/level.plist", kLevels);
    ValueMap levels = files()->getValueMapFromFile("level.plist");
    EXPECT_EQ(levels.count("level_2"), 1u);

    writeFile("data/broken.plist", "<plist><dict><key>x</key>");
    // Broken and missing files both come back as an empty map, so the log is what tells the caller
    // of a failure, with one line naming the file.
    EXPECT_TRUE(files()->getValueMapFromFile("broken.plist").empty());
    EXPECT_EQ(countLogs("broken.plist"), 1);
    EXPECT_TRUE(files()->getValueMapFromFile("none.plist").empty());
    EXPECT_EQ(countLogs("none.plist"), 1);

    writeFile("data/twice.plist",
              "<plist><dict><key>x</key><true/><key>x</key><false/></dict></plist>");
    // A repeated key costs a log line but not the file: the map is still returned, with the later
    // false in place of true.
    EXPECT_FALSE(files()->getValueMapFromFile("twice.plist").at("x").asBool());
    EXPECT_EQ(countLogs("twice.plist"), 1);
}
