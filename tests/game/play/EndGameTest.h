// SPDX-License-Identifier: MIT
#pragma once

#include <box2d/box2d.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "harness/GameTest.h"
#include "physics/Units.h"
#include "play/GamePlayScene.h"

namespace vandrell {

// A running gameplay scene bought and chosen as the player would (the store's keys, then the
// shop's play button), and ways to put the figure where a case needs it.
class EndGameTest : public GameTest {
protected:
    // Launches, chooses level, buys the named power-up keys, starts a new run and steps until
    // the run is under way. Null if anything failed.
    GamePlayScene* startRun(int level = 1, const std::vector<std::string>& powerUps = {}) {
        if (!game().launch()) return nullptr;
        game().store()->setIntegerForKey("Level_Select", level);
        for (const std::string& key : powerUps) game().store()->setBoolForKey(key, true);
        engine::Director::getInstance()->replaceScene(GamePlayScene::createScene());
        game().step(1);
        GamePlayScene* scene = game().find<GamePlayScene>();
        for (int i = 0; scene && !scene->isStarted() && i < 60; ++i) game().step(1);
        game().clearRecords();
        return scene && scene->isStarted() ? scene : nullptr;
    }

    // Moves the whole figure rigidly so that part sits at `at` (points), at rest. With freeze
    // the parts become static: nothing moves them until the run ends (the world step would
    // otherwise nudge the hand by a fraction of a point).
    static void placeFigure(GamePlayScene* scene, const b2Body* part, const engine::Vec2& at,
                            bool freeze = true) {
        const b2Vec2 shift = b2Vec2(at.x / kPtmRatio, at.y / kPtmRatio) - part->GetPosition();
        for (b2Body* body : scene->getCharacterBodies()) {
            body->SetTransform(body->GetPosition() + shift, body->GetAngle());
            body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
            body->SetAngularVelocity(0.0f);
            if (freeze) body->SetType(b2_staticBody);
        }
    }

    // Steps until pred holds or maxFrames have run; returns the frames stepped, -1 on timeout.
    template <typename Pred>
    int stepUntil(Pred pred, int maxFrames = 1200) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return i;
            game().step(1);
        }
        return pred() ? maxFrames : -1;
    }

    int countEffect(const std::string& file) const {
        int n = 0;
        for (const std::string& e : const_cast<EndGameTest*>(this)->game().effectsPlayed()) {
            n += e == file;
        }
        return n;
    }
};

}  // namespace vandrell
