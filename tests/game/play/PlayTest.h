// SPDX-License-Identifier: MIT
#pragma once

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "base/Common.h"
#include "engine/Image.h"
#include "engine/Rect.h"
#include "harness/GameTest.h"
#include "physics/PhysicsWorld.h"
#include "physics/Units.h"
#include "play/CollisionImages.h"
#include "play/GamePlayScene.h"
#include "play/TowerCollision.h"
#include "play/Tree.h"
#include "play/TreeSprite.h"

namespace vandrell {

// One tower entry of a hand-written level row.
struct TowerEntry {
    double type;
    double posx;
    double posy;
};

// Runs of the real game through the harness, with helpers to find tower pixels on screen,
// to write a level file of our own and to move the whole figure.
class PlayTest : public GameTest {
protected:
    // Every launch opens a run, not the main menu.
    void SetUp() override {
        GameTest::SetUp();
        game().setOption("scene", "gameplay");
    }

    static constexpr int kStartFrames = 31;  // the delayed start has run after these

    // Launches (seed 3 unless set) and runs frames until the run has started.
    GamePlayScene* startRun() {
        if (!seedSet_) game().setOption("seed", "3");
        if (!game().launch()) return nullptr;
        game().step(kStartFrames);
        GamePlayScene* scene = game().find<GamePlayScene>();
        EXPECT_TRUE(scene && scene->isStarted());
        return scene;
    }

    void setSeed(int seed) {
        game().setOption("seed", std::to_string(seed));
        seedSet_ = true;
    }

    // A resource root that shares the built images, sounds and fonts but holds its own level
    // file, written from rows ("level_2" -> entries). Used by the next launch.
    void useLevels(const std::vector<std::pair<std::string, std::vector<TowerEntry>>>& rows) {
        namespace fs = std::filesystem;
        const fs::path built(VANDRELL_TEST_RESOURCE_ROOT);
        const fs::path root = game().dataDir() / "levels-root";
        fs::create_directories(root / "data");
        for (const char* dir : {"res", "fonts"}) {
            if (!fs::exists(root / dir)) fs::create_directory_symlink(built / dir, root / dir);
        }
        for (const auto& file : fs::directory_iterator(built / "data")) {
            const fs::path link = root / "data" / file.path().filename();
            if (file.path().filename() != "level.plist" && !fs::exists(link)) {
                fs::create_symlink(file.path(), link);
            }
        }
        std::ofstream out(root / "data" / "level.plist");
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
        for (const auto& [key, entries] : rows) {
            out << "<key>" << key << "</key>\n<array>\n";
            for (const TowerEntry& e : entries) {
                out << "<dict><key>type</key><real>" << e.type << "</real><key>posx</key><real>"
                    << e.posx << "</real><key>posy</key><real>" << e.posy << "</real></dict>\n";
            }
            out << "</array>\n";
        }
        out << "</dict>\n</plist>\n";
        game().setResourceRoot(root.string());
    }

    // The tower's collision image (the scene reads the same shared images).
    static CollisionImage* collisionImage(const Tree& tree) {
        const auto images = CollisionImages::get();
        const int index = TowerCollision::imageIndexFor(tree.type, images.size());
        return index < 0 ? nullptr : images[size_t(index)].get();
    }

    // Scene point of the middle of pixel (column, row) of the tower's collision image.
    static engine::Vec2 screenPointOfPixel(const Tree& tree, int column, int row) {
        const float h = tree.sprite->getContentSize().height;
        return tree.sprite->convertToWorldSpace(
            engine::Vec2(float(column) + 0.5f, h - float(row) - 0.5f));
    }

    // A pixel of the tower whose alpha passes the test and whose middle shows inside the
    // window (20 points in from its edges), searched on a 4-point grid of the screen; false
    // if there is none.
    static bool findPixel(const Tree& tree, const std::function<bool(uint8_t)>& alphaOk,
                          int& column, int& row) {
        const CollisionImage* image = tree.sprite ? collisionImage(tree) : nullptr;
        if (!image || image->isEmpty()) return false;
        const engine::Rect box = onScreen(tree);
        for (float y = box.getMinY(); y <= box.getMaxY(); y += 4.0f) {
            for (float x = box.getMinX(); x <= box.getMaxX(); x += 4.0f) {
                const engine::Vec2 local = tree.sprite->convertToNodeSpace(engine::Vec2(x, y));
                const int c = int(std::floor(local.x));
                const int r = int(std::floor(float(image->getHeight()) - local.y));
                if (c < 0 || r < 0 || c >= image->getWidth() || r >= image->getHeight()) continue;
                if (!alphaOk(image->colorOfPixel(size_t(c), size_t(r)).a)) continue;
                column = c;
                row = r;
                return true;
            }
        }
        return false;
    }

    // The part of the tower's sprite that shows inside the window (20 points in from its
    // edges), in scene points; empty (negative size) when none does.
    static engine::Rect onScreen(const Tree& tree) {
        const engine::Size size = tree.sprite->getContentSize();
        const engine::Vec2 a = tree.sprite->convertToWorldSpace(engine::Vec2(0.0f, 0.0f));
        const engine::Vec2 b = tree.sprite->convertToWorldSpace(engine::Vec2(size.width, size.height));
        const float x0 = std::max(std::min(a.x, b.x), 20.0f);
        const float x1 = std::min(std::max(a.x, b.x), 1116.0f);
        const float y0 = std::max(std::min(a.y, b.y), 20.0f);
        const float y1 = std::min(std::max(a.y, b.y), 620.0f);
        return engine::Rect(x0, y0, x1 - x0, y1 - y0);
    }

    // A solid point of the tower inside the window, or (-1, -1).
    static engine::Vec2 solidPointOf(const Tree& tree) {
        int column = 0, row = 0;
        if (!findPixel(tree, [](uint8_t a) { return a == 255; }, column, row)) return {-1, -1};
        return screenPointOfPixel(tree, column, row);
    }

    // The first tower (not the finish) of type that has a solid point inside the window.
    static Tree* towerOnScreen(const GamePlayScene* scene,
                               const std::function<bool(int)>& typeOk = [](int) { return true; }) {
        for (const auto& tree : scene->getTrees()) {
            if (tree->type == kTreeFinish || !typeOk(tree->type) || !tree->sprite) continue;
            if (solidPointOf(*tree).x >= 0.0f) return tree.get();
        }
        return nullptr;
    }

    // Moves every part of the figure by delta metres, angles and velocities kept.
    static void moveFigure(const GamePlayScene* scene, const b2Vec2& delta) {
        for (b2Body* body : scene->getCharacterBodies()) {
            body->SetTransform(body->GetPosition() + delta, body->GetAngle());
        }
    }

    static std::vector<b2Vec2> positions(const GamePlayScene* scene) {
        std::vector<b2Vec2> out;
        for (const b2Body* body : scene->getCharacterBodies()) out.push_back(body->GetPosition());
        return out;
    }

    // Bodies of the released rope's falling pieces.
    static int ropePieces(GamePlayScene* scene) {
        int n = 0;
        b2World& world = scene->getWorld()->world();
        for (const b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
            n += scene->getWorld()->bodyTag(body) == PhysicsWorld::kRopePieceTag;
        }
        return n;
    }

    int countEffects(const std::string& file) {
        int n = 0;
        for (const std::string& effect : game().effectsPlayed()) n += effect == file;
        return n;
    }

private:
    bool seedSet_ = false;
};

}  // namespace vandrell
