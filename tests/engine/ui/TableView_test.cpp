// SPDX-License-Identifier: MIT
// Table view: cells reused so only those in view live, taps versus drags, gliding to rest,
// springing back at the ends, and drawing clipped to the view.
#include "EngineTest.h"

#include <algorithm>
#include <cmath>

#include "engine/LayerColor.h"
#include "engine/TableView.h"

using namespace engine;
using Type = InputEvent::Type;

namespace {

// 12 cells of 280 x 280, each with a coloured square; counts the cells it ever made.
class Source : public TableViewDataSource, public TableViewDelegate {
public:
    Size cellSizeForTable(TableView*) override { return Size(280, 280); }
    long numberOfCellsInTableView(TableView*) override { return count; }
    TableViewCell* tableCellAtIndex(TableView* table, long idx) override {
        TableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = TableViewCell::create();
            cell->setContentSize(Size(280, 280));
            cell->addChild(LayerColor::create(Color4B(40, 80, 120, 255), 270, tallCells ? 400 : 270));
            ++created;
        }
        asked.push_back(idx);
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override {
        events.push_back("touched " + std::to_string(cell->getIdx()));
    }
    void tableCellHighlight(TableView*, TableViewCell* cell) override {
        events.push_back("highlight " + std::to_string(cell->getIdx()));
    }
    void tableCellUnhighlight(TableView*, TableViewCell* cell) override {
        events.push_back("unhighlight " + std::to_string(cell->getIdx()));
    }

    long count = 12;
    bool tallCells = false;
    int created = 0;
    std::vector<long> asked;
    std::vector<std::string> events;
};

}  // namespace

class TableViewTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        director()->setDesignResolutionSize(1136, 640);
        scene_ = runScene();
    }
    TableView* makeTable(float y = 0) {
        TableView* table = TableView::create(&source_, Size(1136, 280));
        table->setDelegate(&source_);
        table->setPosition(0, y);
        scene_->addChild(table);
        return table;
    }
    void touch(Type type, float x, float y) {
        director()->queueInput(InputEvent::touch(type, 1, x, y));
        step(1);
    }
    // Drags from (x0, y) to (x1, y) in `moves` frames, then releases.
    void drag(float x0, float x1, float y, int moves) {
        touch(Type::TouchBegan, x0, y);
        for (int i = 1; i <= moves; ++i) touch(Type::TouchMoved, x0 + (x1 - x0) * i / moves, y);
        touch(Type::TouchEnded, x1, y);
    }
    static std::vector<long> indexes(const TableView* table) {
        std::vector<long> out;
        for (TableViewCell* cell : table->getVisibleCells()) out.push_back(cell->getIdx());
        return out;
    }

    Scene* scene_ = nullptr;
    Source source_;
};

TEST_F(TableViewTest, OnlyCellsInViewLiveAndScrolledOutOnesAreReused) {
    TableView* table = makeTable();
    EXPECT_EQ(table->getContainerSize().width, 12 * 280);
    // 1136 points show cells 0..3 whole and 4 in part.
    EXPECT_EQ(indexes(table), (std::vector<long>{0, 1, 2, 3, 4}));
    EXPECT_EQ(source_.created, 5);

    table->setContentOffset(Vec2(-1000, 0));  // view spans 1000..2136: cells 3..7
    EXPECT_EQ(indexes(table), (std::vector<long>{3, 4, 5, 6, 7}));
    table->setContentOffset(Vec2(-5000, 0));  // clamped to the end: 2224..3360, cells 7..11
    EXPECT_FLOAT_EQ(table->getContentOffset().x, 1136 - 3360);
    EXPECT_EQ(indexes(table), (std::vector<long>{7, 8, 9, 10, 11}));
    // Every newly shown cell came from the reuse queue.
    EXPECT_EQ(source_.created, 5);
    for (TableViewCell* cell : table->getVisibleCells()) {
        EXPECT_FLOAT_EQ(cell->getPositionX(), 280.0f * cell->getIdx());
    }

    source_.count = 3;
    table->reloadData();
    EXPECT_FLOAT_EQ(table->getContentOffset().x, 0);
    EXPECT_EQ(indexes(table), (std::vector<long>{0, 1, 2}));
    EXPECT_EQ(source_.created, 5);
}

TEST_F(TableViewTest, ATapHighlightsThenReportsTouched) {
    makeTable(100);
    touch(Type::TouchBegan, 700, 200);  // cell 2 (560..840)
    EXPECT_EQ(source_.events, std::vector<std::string>{"highlight 2"});
    touch(Type::TouchMoved, 703, 202);  // a finger's wobble is still a tap
    touch(Type::TouchEnded, 703, 202);
    EXPECT_EQ(source_.events,
              (std::vector<std::string>{"highlight 2", "unhighlight 2", "touched 2"}));

    // Outside the view's rectangle the table hears nothing.
    source_.events.clear();
    touch(Type::TouchBegan, 700, 500);
    touch(Type::TouchEnded, 700, 500);
    EXPECT_TRUE(source_.events.empty());
}

TEST_F(TableViewTest, ADragScrollsUnhighlightsAndNeverTouches) {
    TableView* table = makeTable();
    table->setBounceable(false);
    touch(Type::TouchBegan, 700, 100);
    touch(Type::TouchMoved, 690, 100);
    EXPECT_EQ(source_.events, (std::vector<std::string>{"highlight 2", "unhighlight 2"}));
    EXPECT_TRUE(table->isDragging());
    touch(Type::TouchMoved, 500, 100);
    touch(Type::TouchMoved, 400, 100);
    step(6);  // held still for a tenth of a second before lifting: no glide
    touch(Type::TouchEnded, 400, 100);
    step(60);
    // The content followed the finger all the way, and stayed where it was let go.
    EXPECT_FLOAT_EQ(table->getContentOffset().x, -300);
    EXPECT_EQ(source_.events.size(), 2u);

    // A cancel unhighlights and reports nothing.
    source_.events.clear();
    touch(Type::TouchBegan, 700, 100);
    touch(Type::TouchCancelled, 700, 100);
    EXPECT_EQ(source_.events.size(), 2u);
    EXPECT_EQ(source_.events.back().rfind("unhighlight", 0), 0u);
}

TEST_F(TableViewTest, AFlickGlidesOnThenStops) {
    TableView* table = makeTable();
    drag(900, 600, 100, 3);  // 100 points a frame
    float released = table->getContentOffset().x;
    EXPECT_TRUE(table->isMoving());
    step(10);
    float later = table->getContentOffset().x;
    EXPECT_LT(later, released - 100);  // still moving on after the finger left
    int frames = 0;
    while (table->isMoving() && frames < 600) {
        step(1);
        ++frames;
    }
    EXPECT_LT(frames, 300);
    float rest = table->getContentOffset().x;
    step(30);
    EXPECT_FLOAT_EQ(table->getContentOffset().x, rest);
    EXPECT_GE(rest, table->minContainerOffset());
    EXPECT_LE(rest, 0);
}

TEST_F(TableViewTest, PastAnEndItSpringsBack) {
    TableView* table = makeTable();
    drag(200, 500, 100, 6);  // pulling the first cell to the right
    EXPECT_GT(table->getContentOffset().x, 50);  // resisted, but past the start
    step(120);
    EXPECT_FALSE(table->isMoving());
    EXPECT_FLOAT_EQ(table->getContentOffset().x, 0);

    table->setContentOffset(Vec2(table->minContainerOffset(), 0));
    drag(800, 300, 100, 5);
    EXPECT_LT(table->getContentOffset().x, table->minContainerOffset());
    step(180);
    EXPECT_FLOAT_EQ(table->getContentOffset().x, table->minContainerOffset());
    EXPECT_EQ(indexes(table), (std::vector<long>{7, 8, 9, 10, 11}));
}

TEST_F(TableViewTest, DrawingIsClippedToTheView) {
    source_.tallCells = true;  // 400 points tall in a 280-point view
    const Color4B under(1, 2, 3, 255), over(4, 5, 6, 255);
    scene_->addChild(LayerColor::create(under, 1136, 640));
    TableView* table = makeTable(100);
    scene_->addChild(LayerColor::create(over, 20, 640));
    table->setContentOffset(Vec2(-140, 0));  // cell 0 half out on the left
    step(1);
    const auto& vertices = renderer()->getLastFrameVertices();
    const auto& draws = renderer()->getLastFrameDraws();
    ASSERT_GE(draws.size(), 3u);
    int clippedCalls = 0;
    bool cutByTheClip = false;
    for (const auto& draw : draws) {
        for (int i = draw.firstVertex; i < draw.firstVertex + draw.vertexCount; ++i) {
            const Vertex& v = vertices[size_t(i)];
            const bool cell = v.r == 40 && v.g == 80 && v.b == 120;
            EXPECT_EQ(draw.clipped, cell) << "only the cells are clipped, at " << v.x << "," << v.y;
            cutByTheClip = cutByTheClip || (cell && (v.x < 0.0f || v.y > 380.0f));
        }
        if (!draw.clipped) continue;
        ++clippedCalls;
        EXPECT_EQ(draw.clip, Rect(0, 100, 1136, 280));
    }
    EXPECT_GT(clippedCalls, 0);
    EXPECT_TRUE(cutByTheClip) << "the cells reach past the view; the renderer cuts them";
}

TEST_F(TableViewTest, ATableInsideATableShowsOnlyWhereBothDo) {
    TableView* outer = makeTable(100);
    Source inner;
    TableView* nested = TableView::create(&inner, Size(300, 280));
    nested->setPosition(1000, 50);  // reaches 164 points past the outer view's right edge
    outer->addChild(nested);
    step(1);
    bool sawNested = false;
    for (const auto& draw : renderer()->getLastFrameDraws()) {
        ASSERT_TRUE(draw.clipped);
        if (draw.clip == Rect(0, 100, 1136, 280)) continue;
        sawNested = true;
        EXPECT_EQ(draw.clip, Rect(1000, 150, 136, 230));
    }
    EXPECT_TRUE(sawNested);
}
