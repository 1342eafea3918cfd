// SPDX-License-Identifier: MIT
// Labels: rasterised once per change, sized by their text, outline under the fill, lines
// aligned, tint multiplying, and a missing font handled quietly.
#include "EngineTest.h"

#include <algorithm>

#include "engine/Label.h"

using namespace engine;

namespace {
// Debian's fonts-league-spartan (the game's fonts are copies of these).
const char* kSystemFont = "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Light.otf";
}  // namespace

// Fixture whose tests start with a running scene and a real font installed as light.otf, so sizes
// and pixels come from actual glyphs. inkColumns reads the bitmaps back from the null renderer to
// see where the glyphs landed.
class LabelTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // GTEST_SKIP returns from SetUp and the test body is not run, so a machine without the
        // font reports a skip instead of failures, and scene_ stays null.
        if (!std::filesystem::exists(kSystemFont)) GTEST_SKIP() << "no font at " << kSystemFont;
        std::filesystem::create_directories(dir_ / "fonts");
        std::filesystem::copy_file(kSystemFont, dir_ / "fonts" / "light.otf");
        // The copy above lands in the fonts folder, and listing that folder here is what lets the
        // tests name a font by its bare file name.
        files()->setSearchPaths({"res", "fonts", "data"});
        scene_ = runScene();
    }

    // Columns of texture (by alpha > 0) used in the rows [top, bottom).
    static std::pair<int, int> inkColumns(
        const Texture2D* texture, const std::map<TextureId, null::NullRenderer::TextureInfo>& all,
        int top, int bottom) {
        // at() throws for an id the renderer does not hold, so the label's texture must have been
        // created before this call.
        const auto& info = all.at(texture->getId());
        // Starting values are inverted: rows without ink return {width, -1}, which callers can
        // tell apart from a real range.
        int minX = info.width, maxX = -1;
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < info.width; ++x) {
                // Four bytes per pixel, rows packed one after another, alpha last. In a texture
                // 100 wide, pixel (2, 1) has its alpha at (100 + 2) * 4 + 3 = 411.
                if (info.rgba[(size_t(y) * info.width + x) * 4 + 3] > 0) {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                }
            }
        }
        return {minX, maxX};
    }

    Scene* scene_ = nullptr;
};

TEST_F(LabelTest, RasterisesOnlyWhenDrawnAfterTheTextOrLayoutChanged) {
    Label* label = Label::createWithTTF("0s", "light.otf", 32);
    scene_->addChild(label);
    // Measured at once, rasterised only when drawn.
    EXPECT_EQ(label->getRenderCount(), 0);
    Size first = label->getContentSize();
    EXPECT_GT(first.width, 0);
    EXPECT_GT(first.height, 0);

    // The game sets the timer text every frame: the same text must cost nothing.
    for (int i = 0; i < 5; ++i) {
        // The first pass draws the new label and accounts for its single render; the other four
        // passes must add none.
        label->setString("0s");
        step(1);
    }
    label->setTextColor(Color4B(0, 0, 0, 255));
    label->setColor(Color3B(10, 20, 30));
    EXPECT_EQ(label->getRenderCount(), 1);

    // The new size is readable at once, while the render count stays at 1 until a frame is drawn.
    // The text and font size changes then share one render, giving 2.
    label->setString("125s");
    EXPECT_GT(label->getContentSize().width, first.width);
    label->setFontSize(64);
    EXPECT_GT(label->getContentSize().height, first.height * 1.5f);
    EXPECT_EQ(label->getRenderCount(), 1);
    step(1);
    EXPECT_EQ(label->getRenderCount(), 2);
}

// The size measured before rasterising is the size of the pixels rasterised after.
TEST_F(LabelTest, MeasuredSizeIsTheRasterisedSize) {
    struct Case {
        const char* text;
        int outline;
        TextHAlignment alignment;
    };
    // The cases cover a single line, two lines with an outline, blank lines around the text, and a
    // lone space.
    for (const Case& c :
         {Case{"TOKYO", 0, TextHAlignment::Left},
          Case{"a moment\nIf you love our game", 3, TextHAlignment::Center},
          Case{"\n 12 \n", 2, TextHAlignment::Right}, Case{" ", 0, TextHAlignment::Left}}) {
        Label* label = Label::createWithTTF(c.text, "light.otf", 27, c.alignment);
        label->enableOutline(Color4B(0, 0, 0, 255), c.outline);
        // Must be read before getTexture(), which rasterises on demand: this label is never in a
        // scene, so no frame does it.
        const Size measured = label->getContentSize();
        Texture2D* fill = label->getTexture();
        SCOPED_TRACE(c.text);
        // A texture exists exactly when the measured width is positive. The lone space may go
        // either way as long as both agree, and without a texture there is nothing more to
        // compare.
        ASSERT_EQ(fill != nullptr, measured.width > 0);
        if (!fill) continue;
        EXPECT_EQ(fill->getContentSize().width, measured.width);
        EXPECT_EQ(fill->getContentSize().height, measured.height);
        if (c.outline > 0) {
            EXPECT_EQ(label->getOutlineTexture()->getContentSize().width, measured.width);
        }
    }
}

TEST_F(LabelTest, OutlineWidensTheLabelAndIsDrawnUnderTheFill) {
    Label* plain = Label::createWithTTF("TOKYO", "light.otf", 25);
    Label* outlined = Label::createWithTTF("TOKYO", "light.otf", 25);
    outlined->setTextColor(Color4B(77, 106, 134, 255));
    outlined->enableOutline(Color4B(255, 255, 0, 255), 2);
    // An outline of 2 adds 2 on each side, hence 4 in both width and height.
    EXPECT_EQ(outlined->getContentSize().width, plain->getContentSize().width + 4);
    EXPECT_EQ(outlined->getContentSize().height, plain->getContentSize().height + 4);
    ASSERT_NE(outlined->getOutlineTexture(), nullptr);
    EXPECT_EQ(plain->getOutlineTexture(), nullptr);

    // Recolouring the outline is free; changing its width is not.
    int renders = outlined->getRenderCount();
    // The width is still 2, so only the colour differs. It reaches the screen through the vertex
    // colours checked below, not through new pixels.
    outlined->enableOutline(Color4B(153, 102, 0, 255), 2);
    EXPECT_EQ(outlined->getRenderCount(), renders);

    scene_->addChild(outlined);
    outlined->setPosition(300, 200);
    step(1);
    const auto& vertices = renderer()->getLastFrameVertices();
    // Vertices 0 to 3 belong to the outline and 4 to 7 to the fill; what is drawn later lies on
    // top.
    ASSERT_EQ(vertices.size(), 8u);  // outline quad, then fill quad
    EXPECT_EQ(vertices[0].r, 153);
    EXPECT_EQ(vertices[0].g, 102);
    EXPECT_EQ(vertices[4].r, 77);
    EXPECT_EQ(vertices[4].b, 134);
    // The outline reaches beyond the fill's ink on both sides.
    const auto& textures = renderer()->getTextures();
    int h = int(outlined->getContentSize().height);
    auto fillInk = inkColumns(outlined->getTexture(), textures, 0, h);
    auto outlineInk = inkColumns(outlined->getOutlineTexture(), textures, 0, h);
    EXPECT_LT(outlineInk.first, fillInk.first);
    EXPECT_GT(outlineInk.second, fillInk.second);
}

TEST_F(LabelTest, LinesStackAndAlign) {
    const std::string text = "If you love our game, please take\na moment";
    // The longer line on its own: the two-line labels must be exactly this wide, as the widest
    // line sets the width.
    Label* one = Label::createWithTTF("If you love our game, please take", "light.otf", 24);
    Label* left = Label::createWithTTF(text, "light.otf", 24, TextHAlignment::Left);
    Label* right = Label::createWithTTF(text, "light.otf", 24, TextHAlignment::Right);
    Label* centre = Label::createWithTTF(text, "light.otf", 24, TextHAlignment::Center);
    EXPECT_EQ(left->getStringNumLines(), 2);
    EXPECT_EQ(left->getContentSize().width, one->getContentSize().width);
    EXPECT_GT(left->getContentSize().height, one->getContentSize().height * 1.5f);

    // This reference is taken before the three labels are rasterised. The getTexture() calls below
    // add their bitmaps, and the lookups see them through the same map.
    const auto& textures = renderer()->getTextures();
    int h = int(left->getContentSize().height);
    int w = int(left->getContentSize().width);
    // The second, shorter line sits in the lower half of the bitmap (row 0 is the top).
    auto l = inkColumns(left->getTexture(), textures, h * 3 / 5, h);
    // Scanning starts at three fifths of the height rather than half, leaving room for the tails
    // of letters such as y and p in the first line.
    auto r = inkColumns(right->getTexture(), textures, h * 3 / 5, h);
    auto c = inkColumns(centre->getTexture(), textures, h * 3 / 5, h);
    EXPECT_LT(l.first, 5);
    // Guards against an empty scan, which would return -1 here.
    EXPECT_GT(l.second, 0);
    EXPECT_GT(r.second, w - 5);
    EXPECT_GT(r.first, w / 3);
    // The middle of the ink, not of the line box, is compared, so 4 pixels of slack allow for
    // uneven space beside the glyphs.
    EXPECT_NEAR((c.first + c.second) / 2.0, w / 2.0, 4.0);
}

TEST_F(LabelTest, TintAndOpacityMultiplyTheTextColour) {
    Label* label = Label::createWithTTF("Best", "light.otf", 40);
    label->setTextColor(Color4B(200, 100, 50, 255));
    // Each channel is text colour times tint over 255: 200 * 128 / 255 gives 100, 100 * 255 / 255
    // stays 100, and 50 * 0 is 0. Opacity 128 scales the alpha of 255 to 128.
    label->setColor(Color3B(128, 255, 0));
    label->setOpacity(128);
    label->setAnchorPoint(Vec2(0, 0.5f));
    label->setPosition(100, 300);
    scene_->addChild(label);
    step(1);
    const auto& v = renderer()->getLastFrameVertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].r, 100);
    EXPECT_EQ(v[0].g, 100);
    EXPECT_EQ(v[0].b, 0);
    EXPECT_EQ(v[0].a, 128);
    // Anchor (0, 0.5): the left middle of the text sits at the position.
    float minX = v[0].x, minY = v[0].y, maxY = v[0].y;
    // Taking the extremes over all four corners keeps the check independent of their order in the
    // quad.
    for (const Vertex& p : v) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    EXPECT_FLOAT_EQ(minX, 100);
    EXPECT_FLOAT_EQ((minY + maxY) / 2, 300);
}

TEST_F(LabelTest, AMissingFontWarnsOnceAndGivesAnEmptyLabel) {
    Label* label = Label::createWithTTF("Locked", "nofont.otf", 32);
    ASSERT_NE(label, nullptr);
    scene_->addChild(label);
    // Each new text makes the label measure again, yet the missing font may be logged only once.
    label->setString("0s");
    label->setString("1s");
    step(2);
    EXPECT_EQ(label->getContentSize(), Size::ZERO);
    EXPECT_EQ(label->getTexture(), nullptr);
    EXPECT_EQ(renderer()->getLastFrame().triangles, 0);
    // The warning is counted per font, not per label, so a second label must stay silent too.
    Label::createWithTTF("Best Time: 3", "nofont.otf", 25);  // another label, same font
    EXPECT_EQ(countLogs("nofont.otf"), 1);

    // A file that is no font at all is handled the same way.
    writeFile("fonts/broken.otf", "not a font");
    // Here the file is found but cannot be parsed, so the failure comes later than for a missing
    // file.
    Label* broken = Label::createWithTTF("x", "broken.otf", 32);
    EXPECT_EQ(broken->getContentSize(), Size::ZERO);
    EXPECT_EQ(countLogs("broken.otf"), 1);
}

TEST_F(LabelTest, EmptyTextHasNoSizeAndNoTexture) {
    Label* label = Label::createWithTTF("", "light.otf", 32);
    EXPECT_EQ(label->getContentSize(), Size::ZERO);
    EXPECT_EQ(label->getTexture(), nullptr);
    // The font itself is fine, so the label gets a size as soon as it has text.
    label->setString("a");
    EXPECT_GT(label->getContentSize().width, 0);
}
