// SPDX-License-Identifier: MIT
// Both game fonts load as the League Spartan faces they were copied from, unmodified.
#include <ft2build.h>
#include FT_FREETYPE_H

#include "ResourceRootTest.h"

using FontResourceTest = ResourceRootTest;

TEST_F(FontResourceTest, BothFontsLoadWithTheGlyphsTheGameLetters) {
    struct Case {
        const char* name;
        const char* style;
        const char* source;
    };
    // The file name and the face inside differ: the game asks for the first, while the family name
    // read from the file must be League Spartan.
    const Case cases[] = {{"icielpanton-black.otf", "Black", VANDRELL_SOURCE_FONT_BLACK},
                          {"icielpanton-light.otf", "Light", VANDRELL_SOURCE_FONT_LIGHT}};
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = files()->fullPathForFilename(c.name);
        ASSERT_FALSE(path.empty());
        FT_Face face = nullptr;
        // FreeType returns 0 for success.
        ASSERT_EQ(FT_New_Face(library, path.c_str(), 0, &face), 0);
        EXPECT_STREQ(face->family_name, "League Spartan");
        EXPECT_STREQ(face->style_name, c.style);
        // Glyph index 0 stands for a missing character, so each letter, digit, colon and space
        // here needs an index of its own in both fonts.
        for (char ch : std::string("Best Time: 0123456789 Not enough coins Rate Close")) {
            EXPECT_NE(FT_Get_Char_Index(face, FT_ULong(ch)), 0u) << "no glyph for " << ch;
        }
        FT_Done_Face(face);
        // Compares all bytes with the source font, which catches changes that leave the names and
        // glyphs intact.
        EXPECT_EQ(readBytes(path), readBytes(c.source)) << "modified on the way";
    }
    FT_Done_FreeType(library);
    EXPECT_TRUE(std::filesystem::exists(root() + "/fonts/OFL-LeagueSpartan.txt"));
}
