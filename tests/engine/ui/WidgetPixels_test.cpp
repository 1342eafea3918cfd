// SPDX-License-Identifier: MIT
// Widgets as a player sees them: drawn through the SDL backend (dummy video, software
// renderer) and read back as pixels. Outline under the fill, the card's rounded corners and
// border, and a table view that shows nothing outside its frame.
#include "EngineTest.h"

#include "engine/AffineTransform.h"
#include "engine/DrawContext.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/TableView.h"

using namespace engine;

namespace {

const char* kBlackFont = "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Black.otf";
const Color4B kSky(40, 60, 160, 255);

class OneCell : public TableViewDataSource {
public:
    Size cellSizeForTable(TableView*) override { return Size(100, 100); }
    long numberOfCellsInTableView(TableView*) override { return 3; }
    TableViewCell* tableCellAtIndex(TableView* table, long) override {
        TableViewCell* cell = table->dequeueCell();
        if (cell) return cell;
        cell = TableViewCell::create();
        // Taller and wider than its slot: the view must cut it.
        cell->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 100, 300));
        return cell;
    }
};

}  // namespace

class WidgetPixelsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        BackendOptions options;
        options.headless = true;
        options.windowWidth = 400;
        options.windowHeight = 300;
        std::string error;
        auto backend = createSdlBackend(options, error);
        if (!backend) GTEST_SKIP() << "no SDL backend: " << error;
        director()->setBackend(std::move(backend));
        director()->setDesignResolutionSize(400, 300);
        root_ = LayerColor::create(kSky);
        root_->retain();
    }
    void TearDown() override {
        if (root_) root_->release();
        EngineTest::TearDown();
    }

    // Draws root_ once and reads the frame (400 x 300 pixels, row 0 at the top).
    PixelBuffer drawn() {
        Renderer* renderer = director()->getBackend()->renderer.get();
        renderer->beginFrame(Color4B::BLACK);
        {
            DrawContext context(renderer);
            root_->visit(context, AffineTransform::IDENTITY, Color4B::WHITE);
        }
        PixelBuffer pixels;
        EXPECT_TRUE(renderer->readPixels(pixels));
        renderer->endFrame();
        return pixels;
    }
    // Pixel at design point (x, y), y up.
    static Color4B at(const PixelBuffer& p, int x, int y) {
        const uint8_t* px = &p.rgba[(size_t(p.height - 1 - y) * p.width + x) * 4];
        return Color4B(px[0], px[1], px[2], 255);
    }
    static bool near(const Color4B& a, const Color4B& b, int tolerance = 8) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }

    LayerColor* root_ = nullptr;
};

TEST_F(WidgetPixelsTest, OutlineShowsRoundTheFill) {
    if (!std::filesystem::exists(kBlackFont)) GTEST_SKIP() << "no font at " << kBlackFont;
    Label* label = Label::createWithTTF("l", kBlackFont, 200);
    label->setTextColor(Color4B::WHITE);
    label->enableOutline(Color4B(255, 255, 0, 255), 4);
    label->setPosition(200, 150);
    root_->addChild(label);
    PixelBuffer p = drawn();
    // Across the stem at mid height: sky, then yellow outline, white fill, yellow, sky.
    std::vector<char> runs;
    for (int x = 0; x < 400; ++x) {
        Color4B c = at(p, x, 150);
        char kind = near(c, kSky) ? 's' : near(c, Color4B::WHITE) ? 'w'
                  : near(c, Color4B(255, 255, 0, 255)) ? 'y' : '?';
        if (kind != '?' && (runs.empty() || runs.back() != kind)) runs.push_back(kind);
    }
    EXPECT_EQ(std::string(runs.begin(), runs.end()), "sywys");
}

// The glyph's coverage becomes the label's alpha: the box round a full stop is mostly sky,
// with the dot, and its soft edge, near the bottom.
TEST_F(WidgetPixelsTest, TextIsOpaqueOnlyWhereTheGlyphIs) {
    if (!std::filesystem::exists(kBlackFont)) GTEST_SKIP() << "no font at " << kBlackFont;
    Label* label = Label::createWithTTF(".", kBlackFont, 200);
    label->setTextColor(Color4B::WHITE);
    label->setPosition(200, 150);
    root_->addChild(label);
    PixelBuffer p = drawn();
    const Size size = label->getContentSize();
    ASSERT_GT(size.height, 20.0f);
    int sky = 0, white = 0, between = 0;
    for (int y = int(150 - size.height / 2) + 1; y < int(150 + size.height / 2); ++y) {
        const Color4B c = at(p, 200, y);
        sky += near(c, kSky);
        white += near(c, Color4B::WHITE);
        between += !near(c, kSky) && !near(c, Color4B::WHITE);
    }
    EXPECT_GT(sky, white);
    EXPECT_GT(white, 0);
    EXPECT_GT(between, 0);  // antialiased
}

TEST_F(WidgetPixelsTest, RoundedCardHasCornersAndABorder) {
    // 200 x 100 card with 20-point corners, centred on (200, 150): spans 100..300, 100..200.
    std::vector<Vec2> outline;
    const Vec2 centres[4] = {{80, -30}, {80, 30}, {-80, 30}, {-80, -30}};
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= 10; ++i) {
            float a = (-90.0f + 90.0f * float(corner) + 9.0f * float(i)) * 0.017453292f;
            outline.push_back(centres[corner] + Vec2(std::cos(a), std::sin(a)) * 20.0f);
        }
    }
    DrawNode* card = DrawNode::create();
    card->drawPolygon(outline, Color4F(1, 1, 1, 1), 4, Color4F(0, 0, 0, 1));
    card->setPosition(200, 150);
    root_->addChild(card);
    PixelBuffer p = drawn();
    struct Probe {
        int x, y;
        Color4B expected;
    };
    const Probe probes[] = {
        {200, 150, Color4B::WHITE}, {105, 150, Color4B::WHITE},   // middle, near the left side
        {100, 150, Color4B::BLACK}, {200, 199, Color4B::BLACK},   // on the border
        {103, 103, kSky},           {296, 196, kSky},             // cut-off corner tips
        {112, 112, Color4B::WHITE}, {95, 150, kSky},              // inside the curve; outside
    };
    for (const Probe& probe : probes) {
        EXPECT_TRUE(near(at(p, probe.x, probe.y), probe.expected, 40))
            << probe.x << "," << probe.y;
    }
}

// The frame is 50..300 x 100..200 window pixels (y up), at the design's scale 1 or 2; the
// cells overhang it above and to the left. Pixels just inside each edge show the cell, pixels
// just outside the sky.
class TableFramePixels : public WidgetPixelsTest, public ::testing::WithParamInterface<int> {};

TEST_P(TableFramePixels, TheTableShowsNothingOutsideItsFrame) {
    const float scale = float(GetParam());
    director()->setDesignResolutionSize(400 / scale, 300 / scale);
    root_->setContentSize(Size(400 / scale, 300 / scale));
    OneCell source;
    TableView* table = TableView::create(&source, Size(250 / scale, 100 / scale));
    table->setPosition(50 / scale, 100 / scale);
    table->setContentOffset(Vec2(-30 / scale, 0));
    root_->addChild(table);
    PixelBuffer p = drawn();
    const Color4B red(255, 0, 0, 255);
    const struct {
        int x, y;
        bool inside;
    } probes[] = {
        {60, 150, true},   {290, 150, true},  {50, 150, true},  {299, 150, true},
        {100, 100, true},  {100, 199, true},  {49, 150, false}, {300, 150, false},
        {100, 99, false},  {100, 200, false}, {60, 250, false},  // the overhang above
        {320, 150, false},
    };
    for (const auto& probe : probes) {
        EXPECT_TRUE(near(at(p, probe.x, probe.y), probe.inside ? red : kSky))
            << probe.x << "," << probe.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, TableFramePixels, ::testing::Values(1, 2));
