// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Node.h"
#include "engine/Rect.h"
#include "engine/Sprite.h"
#include "engine/Vec2.h"

#include <box2d/box2d.h>

#include <string>
#include <vector>

namespace vandrell {

class PhysicsWorld;
class Ragdoll;

// The link between bodies and the sprites that show them. A body's user data
// (GetUserData().pointer) is the engine::Sprite* that shows it, or 0; the sprite belongs to
// the node tree, never to the body. A sprite tagged 1 is never moved by the sync (the bottom
// strip's sprites).
//
// All of these run outside the world step (they move sprites and destroy bodies).
class BodySync {
public:
    // Sprite tag that the sync leaves alone.
    static constexpr int kStillTag = 1;

    // The sprite showing body, or null.
    static engine::Sprite* spriteOf(b2Body* body);
    // Makes sprite (may be null) the one showing body.
    static void setSprite(b2Body* body, engine::Sprite* sprite);

    // Places sprite on body: position times 32, rotation minus the angle in degrees.
    static void place(engine::Sprite* sprite, const b2Body* body);

    // The gameplay sync after each step: every body whose sprite is not tagged 1 gets its
    // sprite placed; those whose sprite is then below -windowHeight lose the sprite (removed
    // from its parent) and are destroyed. Returns the destroyed bodies, as addresses only (to
    // forget them elsewhere; never to be used).
    static std::vector<const b2Body*> syncAndDropBelow(PhysicsWorld& world, float windowHeight);

    // The menu's sync: sprites are placed as above; then every body with a sprite, whatever
    // its tag, whose sprite lies outside keep (edges inside) loses the sprite and is
    // destroyed. Returns the destroyed bodies as addresses only.
    static std::vector<const b2Body*> syncAndDropOutside(PhysicsWorld& world,
                                                         const engine::Rect& keep);

    // The rectangle the menu keeps: a window's width and height around the window.
    static engine::Rect menuKeepRect(const engine::Size& window);

    // Gives a character part its sprite: "hero/<hat>/<partFile>" at the body's position
    // times 32, shown by the body, added to container at z-order 6, with anchor. Returns the
    // sprite (owned by container).
    static engine::Sprite* addPartSprite(b2Body* body, int hat, engine::Node* container,
                                         const std::string& partFile,
                                         const engine::Vec2& anchor);

    // What the menu's demo and a run share of their figure, so that a fix is made once:
    // each part of figure (in creation order) gets its sprite of hat's folder, centred, in
    // container.
    static void addFigureSprites(const Ragdoll& figure, int hat, engine::Node* container);
    // Erases body from a screen's list of the figure's parts (the sync destroyed it).
    static void forgetPart(std::vector<b2Body*>& parts, const b2Body* body);

private:
    static std::vector<const b2Body*> dropAll(PhysicsWorld& world,
                                              const std::vector<b2Body*>& queued);
};

}  // namespace vandrell
