// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "engine/Layer.h"
#include "engine/MenuItemImage.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "engine/SpriteBatchNode.h"
#include "engine/Vec2.h"
#include "physics/Ragdoll.h"
#include "physics/VRope.h"
#include "screens/Skyline.h"

namespace vandrell {

class PhysicsWorld;

// The first screen: the drifting city, a still plane, the figure swinging by itself on a rope
// hung in the air, and five buttons (sound, rate, play, hat shop, privacy policy). Play and
// the hat shop open their popups on top; the back key ends the game.
//
// The demo swing lives in a world of its own with no contact listener: a figure hangs for
// 20 to 30 s, falls apart and drops out of view with its rope, and 20 to 30 s later a new one
// hangs, wearing the hat worn at that moment. Nothing steers it.
//
// A new menu is built each time the game comes back to it. Main thread only.
class MainMenuScene : public engine::Layer {
public:
    // z-orders of the menu's own children (the skyline takes 1 to 4).
    static constexpr int kZBackground = 0;
    static constexpr int kZCharacterLayer = 5;
    static constexpr int kZPlane = 10;
    static constexpr int kZButtons = 100;
    static constexpr int kZPopup = 200;
    // Sprites the rope batch reserves room for at first.
    static constexpr size_t kRopeBatchCapacity = 29;
    // Where the figure is built, in character-layer points.
    static constexpr float kStartX = 350.0f;
    static constexpr float kStartY = 600.0f;
    // Each phase of the demo lasts kDemoMinSeconds plus up to kDemoRandomSeconds.
    static constexpr float kDemoMinSeconds = 20.0f;
    static constexpr float kDemoRandomSeconds = 10.0f;

    // A new scene holding a new menu, autoreleased; null when the menu could not be made.
    static engine::Scene* createScene();
    // The menu, autoreleased, or null when the base layer cannot be initialised.
    static MainMenuScene* create();

    ~MainMenuScene() override;
    // The demo swing, then the skyline.
    void update(float dt) override;
    // Hat 1 owned, the layout, the frame step scheduled, the menu music started.
    bool init() override;

    // Builds everything the player sees, the demo's world and first figure included.
    void initDesign();
    // Shows the stored sound switch on the sound button and applies it to the volumes.
    void loadSound();
    // A new back-key listener on this layer: the back key's release ends the game. Each call
    // adds one; opening a popup removes it and the popup's close function calls this again.
    void registerBackButton();

    // --- the demo swing
    void initWorld();
    // A new figure at the start point, shown with the hat worn now, in the character layer.
    void initCharacter();
    // With a rope held: lets go and does nothing else. Otherwise hangs the hand from p
    // (character-layer points) on a rope as long as they are apart now. Not inside the step.
    void createRope(const engine::Vec2& p);
    // Lets go: the anchor and its joint go, the drawn rope falls away in pieces.
    void deleteRope();
    // Destroys every joint of body (the rope joint on the hand included).
    void destroyJoint(b2Body* body);

    // --- the skyline, one row each
    void updateTower();
    void updateTowerBack();
    void updateCloud();

    // --- read by tests
    engine::MenuItemImage* getSoundButton() const { return soundButton; }
    engine::MenuItemImage* getRateButton() const { return rateButton; }
    engine::MenuItemImage* getPlayButton() const { return playButton; }
    engine::MenuItemImage* getHatShopButton() const { return hatShopButton; }
    engine::MenuItemImage* getPolicyButton() const { return policyButton; }
    // Opens the assist panel (top-right corner).
    engine::MenuItemImage* getAssistButton() const { return assistButton; }
    engine::Layer* getCharacterLayer() const { return characterLayer; }
    engine::SpriteBatchNode* getRopeBatch() const { return ropeBatch; }
    engine::Sprite* getPlane() const { return plane; }
    PhysicsWorld* getWorld() const { return world.get(); }
    const std::vector<b2Body*>& getCharacterBodies() const { return characterBodies; }
    b2Body* getHand() const { return figure.hand(); }
    b2Body* getAnchorBody() const { return anchorBody; }
    b2DistanceJoint* getRopeJoint() const { return ropeJoint; }
    VRope* getRope() const { return rope.get(); }
    bool isRopeAttached() const { return ropeAttached; }
    float getDemoTimer() const { return demoTimer; }
    float getDemoLimit() const { return demoLimit; }
    const Skyline& getSkyline() const { return *skyline; }

protected:
    MainMenuScene() = default;

private:
    void addButtons();
    void addAssistButton();
    void onSound();
    void onRate();
    void onPlay();
    void onHatShop();
    void onPolicy();
    void onAssist();
    // A new popup above everything; the back key leaves this layer until it closes. Null when
    // the popup cannot be made.
    template <typename Popup>
    Popup* openPopup();
    void showButtons(bool shown);
    // One frame of the demo swing, before the skyline.
    void updateDemo(float dt);
    void syncBodies();
    void forgetBody(const b2Body* body);
    void breakCharacter();
    void newDemoLimit();
    engine::Vec2 ropeAnchorPoint() const;

    engine::Layer* characterLayer = nullptr;       // owned by this layer
    engine::SpriteBatchNode* ropeBatch = nullptr;  // owned by the character layer
    engine::Sprite* plane = nullptr;               // owned by this layer
    engine::MenuItemImage* soundButton = nullptr;  // the buttons: owned by their menu
    engine::MenuItemImage* rateButton = nullptr;
    engine::MenuItemImage* playButton = nullptr;
    engine::MenuItemImage* hatShopButton = nullptr;
    engine::MenuItemImage* policyButton = nullptr;
    engine::MenuItemImage* assistButton = nullptr;
    std::unique_ptr<Skyline> skyline;

    std::unique_ptr<PhysicsWorld> world;
    Ragdoll figure;                      // names the current figure's parts
    std::vector<b2Body*> characterBodies;
    bool ropeAttached = false;
    b2Body* anchorBody = nullptr;
    b2DistanceJoint* ropeJoint = nullptr;
    engine::RefPtr<VRope> rope;
    // Seconds since the last change of phase, and how long the current phase lasts.
    float demoTimer = 0.0f;
    float demoLimit = 0.0f;
};

}  // namespace vandrell
