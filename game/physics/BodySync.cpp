// SPDX-License-Identifier: MIT
#include "physics/BodySync.h"

#include <algorithm>

#include "physics/PhysicsWorld.h"
#include "physics/Ragdoll.h"
#include "physics/Units.h"

#include <cstdint>

namespace vandrell {

namespace {
// Character sprites sit above towers (1-5) and the rope (4), below coins (10).
constexpr int kCharacterZOrder = 6;
}  // namespace

// The cast back is valid because both writers of this field, setSprite and the body definition in
// VRope::removeSprites, store an engine::Sprite pointer there; a stored 0 comes back as null.
engine::Sprite* BodySync::spriteOf(b2Body* body) {
    if (body == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<engine::Sprite*>(body->GetUserData().pointer);
}

void BodySync::setSprite(b2Body* body, engine::Sprite* sprite) {
    if (body != nullptr) {
        body->GetUserData().pointer = reinterpret_cast<uintptr_t>(sprite);
    }
}

void BodySync::place(engine::Sprite* sprite, const b2Body* body) {
    // A body at (2, 3) m turned by pi/2 puts its sprite at (64, 96) points with rotation -90.
    const b2Vec2& p = body->GetPosition();
    sprite->setPosition(p.x * kPtmRatio, p.y * kPtmRatio);
    sprite->setRotation(-body->GetAngle() * kRadToDeg);
}

std::vector<const b2Body*> BodySync::syncAndDropBelow(PhysicsWorld& world, float windowHeight) {
    std::vector<b2Body*> queued;
    for (b2Body* body = world.world().GetBodyList(); body != nullptr; body = body->GetNext()) {
        engine::Sprite* sprite = spriteOf(body);
        // Skipping here also exempts still-tagged sprites from the drop test below, unlike in
        // syncAndDropOutside. Rope pieces, tagged -1, pass and are moved and dropped like
        // character parts.
        if (sprite == nullptr || sprite->getTag() == kStillTag) {
            continue;
        }
        place(sprite, body);
        if (sprite->getPositionY() < -windowHeight) {
            // Destruction waits until the walk is over, because GetNext on a destroyed body would
            // read a dead list node.
            queued.push_back(body);
        }
    }
    return dropAll(world, queued);
}

std::vector<const b2Body*> BodySync::syncAndDropOutside(PhysicsWorld& world,
                                                        const engine::Rect& keep) {
    std::vector<b2Body*> queued;
    for (b2Body* body = world.world().GetBodyList(); body != nullptr; body = body->GetNext()) {
        engine::Sprite* sprite = spriteOf(body);
        if (sprite == nullptr) {
            continue;
        }
        if (sprite->getTag() != kStillTag) {
            place(sprite, body);
        }
        if (!keep.containsPoint(sprite->getPosition())) {
            queued.push_back(body);
        }
    }
    return dropAll(world, queued);
}

engine::Rect BodySync::menuKeepRect(const engine::Size& window) {
    // A 480 by 320 window keeps x from -480 to 960 and y from -320 to 640.
    return engine::Rect(-window.width, -window.height, 3.0f * window.width,
                        3.0f * window.height);
}

std::vector<const b2Body*> BodySync::dropAll(PhysicsWorld& world,
                                             const std::vector<b2Body*>& queued) {
    std::vector<const b2Body*> dropped;
    // Tested before any sprite is touched: destroyBody refuses inside a step, which would leave
    // bodies alive with their sprites already gone. Bodies left here keep their sprites, so a
    // later sync can queue them again.
    if (world.world().IsLocked()) {
        return dropped;  // Box2D aborts on destruction inside a step
    }
    for (b2Body* body : queued) {
        // Not null, since both syncs queue only bodies that have a sprite.
        engine::Sprite* sprite = spriteOf(body);
        // Cleared first so that the body never points at a freed sprite.
        setSprite(body, nullptr);
        sprite->removeFromParent(true);  // may free the sprite
        world.destroyBody(body);
        dropped.push_back(body);
    }
    return dropped;
}

engine::Sprite* BodySync::addPartSprite(b2Body* body, int hat, engine::Node* container,
                                        const std::string& partFile,
                                        const engine::Vec2& anchor) {
    const std::string path = "hero/" + std::to_string(hat) + "/" + partFile;
    engine::Sprite* sprite = engine::Sprite::create(path);
    // Without a container nothing would keep the sprite alive for the body to point at.
    if (sprite == nullptr || body == nullptr || container == nullptr) {
        return sprite;
    }
    const b2Vec2& p = body->GetPosition();
    sprite->setPosition(p.x * kPtmRatio, p.y * kPtmRatio);
    setSprite(body, sprite);
    container->addChild(sprite, kCharacterZOrder);
    sprite->setAnchorPoint(anchor);
    return sprite;
}

void BodySync::addFigureSprites(const Ragdoll& figure, int hat, engine::Node* container) {
    const std::vector<b2Body*>& parts = figure.bodies();
    for (size_t i = 0; i < parts.size(); ++i) {
        // Index i names the right image only while the list is as built. Ragdoll::forget shifts
        // later entries down, so with the head gone the upper torso would get head.png.
        addPartSprite(parts[i], hat, container, Ragdoll::partImage(i), engine::Vec2(0.5f, 0.5f));
    }
}

void BodySync::forgetPart(std::vector<b2Body*>& parts, const b2Body* body) {
    // Compares addresses without dereferencing them, so body may already be destroyed; an address
    // not in the list changes nothing.
    parts.erase(std::remove(parts.begin(), parts.end(), body), parts.end());
}

}  // namespace vandrell
