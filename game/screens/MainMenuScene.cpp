// SPDX-License-Identifier: MIT
#include "screens/MainMenuScene.h"

#include <algorithm>

#include "base/Common.h"
#include "base/PlatformHelper.h"
#include "base/ScreenControls.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"
#include "physics/BodySync.h"
#include "physics/PhysicsWorld.h"
#include "physics/Units.h"
#include "play/GameRandom.h"
#include "screens/AssistScene.h"
#include "screens/HatSelectScene.h"
#include "screens/LevelSelectScene.h"

namespace vandrell {

namespace {

constexpr const char* kMusic = "sound/menu_loop.mp3";
constexpr const char* kRopeThrowSound = "sound/rope_throw.mp3";

// The rope hangs from this point, as fractions of the window's width and height.
constexpr float kAnchorX = 0.5f;
constexpr float kAnchorY = 0.7f;

engine::Size windowSize() { return engine::Director::getInstance()->getVisibleSize(); }

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

engine::EventDispatcher* dispatcher() {
    return engine::Director::getInstance()->getEventDispatcher();
}

}  // namespace

engine::Scene* MainMenuScene::createScene() { return engine::Scene::createWith("menu", create()); }

MainMenuScene* MainMenuScene::create() {
    return engine::autoreleased(new MainMenuScene(), &MainMenuScene::init);
}

MainMenuScene::~MainMenuScene() = default;

bool MainMenuScene::init() {
    if (!engine::Layer::init()) return false;
    // Hat 1 is free: owned from the first menu on, written again every time.
    Common::unlockHat(1);
    initDesign();
    scheduleUpdate();
    engine::AudioEngine::getInstance()->playBackgroundMusic(kMusic, true);
    return true;
}

void MainMenuScene::initDesign() {
    const engine::Size win = windowSize();
    Common::addSprite(this, "m_background.jpg", engine::Vec2(0.5f * win.width, 0.5f * win.height),
                      kZBackground);
    plane = Common::addSprite(this, "m_plane.png",
                              engine::Vec2(0.5f * win.width, 0.75f * win.height), kZPlane);
    skyline = std::make_unique<Skyline>(this, win, Skyline::StripLeftBound::OwnHalfWidth);
    characterLayer = engine::Layer::create();
    addChild(characterLayer, kZCharacterLayer);
    ropeBatch = engine::SpriteBatchNode::create("rope.png", kRopeBatchCapacity);
    characterLayer->addChild(ropeBatch);
    addButtons();
    loadSound();
    initWorld();
    initCharacter();
    createRope(ropeAnchorPoint());
    newDemoLimit();
    registerBackButton();
}

// The three small buttons sit bottom left, their height taken from the window's width too;
// play is in the bottom-right corner, the policy button flush with the top-left one.
void MainMenuScene::addButtons() {
    const engine::Size win = windowSize();
    const float low = 0.05f * win.width;
    soundButton = engine::MenuItemImage::create("icon_sound_on.png", "icon_sound_on_ac.png",
                                                [this](engine::Ref*) { onSound(); });
    soundButton->setPosition(0.05f * win.width, low);
    rateButton = engine::MenuItemImage::create("icon_rate.png", "icon_rate_ac.png",
                                               [this](engine::Ref*) { onRate(); });
    rateButton->setPosition(0.15f * win.width, low);
    hatShopButton = engine::MenuItemImage::create("icon_shop.png", "icon_shop_ac.png",
                                                  [this](engine::Ref*) { onHatShop(); });
    hatShopButton->setPosition(0.25f * win.width, low);
    playButton = ScreenControls::playButton([this] { onPlay(); });
    policyButton = engine::MenuItemImage::create("icon_policy.png", "icon_policy.png",
                                                 [this](engine::Ref*) { onPolicy(); });
    const engine::Size policy = policyButton->getContentSize();
    policyButton->setPosition(0.5f * policy.width, win.height - 0.5f * policy.height);
    ScreenControls::addMenu(
        this, {soundButton, rateButton, playButton, hatShopButton, policyButton}, kZButtons);
    addAssistButton();
}

// Flush with the top-right corner, which nothing else takes; a menu of its own.
void MainMenuScene::addAssistButton() {
    const engine::Size win = windowSize();
    assistButton = engine::MenuItemImage::create("icon_assist.png", "icon_assist_ac.png",
                                                 [this](engine::Ref*) { onAssist(); });
    const engine::Size size = assistButton->getContentSize();
    assistButton->setPosition(win.width - 0.5f * size.width, win.height - 0.5f * size.height);
    ScreenControls::addMenu(this, {assistButton}, kZButtons);
}

void MainMenuScene::loadSound() {
    const bool on = store()->getBoolForKey(Common::kSoundOn, true);
    soundButton->setNormalImage(engine::Sprite::create(on ? "icon_sound_on.png"
                                                          : "icon_sound_off.png"));
    soundButton->setSelectedImage(engine::Sprite::create(on ? "icon_sound_on_ac.png"
                                                            : "icon_sound_off_ac.png"));
    Common::changeSoundVolumn();
}

// Ending through the director saves the settings on the way out.
void MainMenuScene::registerBackButton() {
    ScreenControls::onBackKey(this, [] { engine::Director::getInstance()->end(); });
}

// --- buttons

// The menu's buttons keep their own listeners; the popup's blocker stops them. They are
// hidden meanwhile, since they would show through the popup's dim between its tiles. Only the
// back key, this layer's own listener, must not end the game while the popup is open; the
// popup gives it back when it has closed.
template <typename Popup>
Popup* MainMenuScene::openPopup() {
    Popup* popup = Popup::create();
    if (!popup) return nullptr;
    addChild(popup, kZPopup);
    dispatcher()->removeEventListenersForTarget(this);
    showButtons(false);
    popup->setFuncClose([this] {
        showButtons(true);
        registerBackButton();
    });
    return popup;
}

// The five buttons' menu and the assist button's own.
void MainMenuScene::showButtons(bool shown) {
    for (engine::MenuItemImage* button : {playButton, assistButton}) {
        if (engine::Node* menu = button ? button->getParent() : nullptr) menu->setVisible(shown);
    }
}

// The click is heard at the volume in force until now.
void MainMenuScene::onSound() {
    ScreenControls::playClick();
    store()->setBoolForKey(Common::kSoundOn, !store()->getBoolForKey(Common::kSoundOn, true));
    loadSound();
}

void MainMenuScene::onRate() {
    ScreenControls::playClick();
    PlatformHelper::openRate();
}

void MainMenuScene::onPlay() {
    ScreenControls::playClick();
    openPopup<LevelSelectScene>();
}

// A hat chosen in the shop shows on the next figure the demo builds.
void MainMenuScene::onHatShop() {
    ScreenControls::playClick();
    if (HatSelectScene* popup = openPopup<HatSelectScene>()) popup->setFuncSelectHat([] {});
}

void MainMenuScene::onAssist() {
    ScreenControls::playClick();
    openPopup<AssistScene>();
}

// Silent, unlike the others.
void MainMenuScene::onPolicy() { PlatformHelper::openPolicy(); }

// --- the frame step

void MainMenuScene::update(float dt) {
    updateDemo(dt);
    updateTower();
    updateTowerBack();
    updateCloud();
}

void MainMenuScene::updateTower() { skyline->updateTower(); }

void MainMenuScene::updateTowerBack() { skyline->updateTowerBack(); }

void MainMenuScene::updateCloud() { skyline->updateCloud(); }

void MainMenuScene::updateDemo(float dt) {
    world->step(dt);
    syncBodies();
    if (rope) {
        rope->update(dt);
        rope->updateSprites();
    }
    demoTimer += dt;
    if (demoTimer <= demoLimit) return;
    if (ropeAttached) {
        breakCharacter();
    } else {
        initCharacter();
        createRope(ropeAnchorPoint());
    }
    newDemoLimit();
}

// Parts and rope pieces go once they are a window's width or height beyond the screen. A hand
// that is gone took the rope joint with it, and the drawn rope must not read it again: the
// rope is let go once every destroyed part is forgotten.
void MainMenuScene::syncBodies() {
    const engine::Rect keep = BodySync::menuKeepRect(windowSize());
    bool handGone = false;
    for (const b2Body* gone : BodySync::syncAndDropOutside(*world, keep)) {
        handGone = handGone || gone == figure.hand();
        forgetBody(gone);
    }
    if (handGone) {
        ropeJoint = nullptr;
        deleteRope();
    }
}

void MainMenuScene::forgetBody(const b2Body* body) {
    BodySync::forgetPart(characterBodies, body);
    figure.forget(body);
}

// The end of a swing: the parts separate and fall, the rope falls in pieces.
void MainMenuScene::breakCharacter() {
    for (b2Body* body : characterBodies) destroyJoint(body);
    characterBodies.clear();
    figure.clear();
    ropeJoint = nullptr;
    deleteRope();
}

void MainMenuScene::newDemoLimit() {
    demoLimit = kDemoMinSeconds + kDemoRandomSeconds * GameRandom::fraction();
}

engine::Vec2 MainMenuScene::ropeAnchorPoint() const {
    const engine::Size win = windowSize();
    return engine::Vec2(kAnchorX * win.width, kAnchorY * win.height);
}

// --- the demo's world, figure and rope

// No contact listener: nothing the figure touches matters here.
void MainMenuScene::initWorld() { world = std::make_unique<PhysicsWorld>(); }

void MainMenuScene::initCharacter() {
    figure = Ragdoll::build(*world, b2Vec2(kStartX, kStartY));
    characterBodies = figure.bodies();
    BodySync::addFigureSprites(figure, Common::hatSelect(), characterLayer);
}

void MainMenuScene::destroyJoint(b2Body* body) { world->destroyJointsOf(body); }

void MainMenuScene::createRope(const engine::Vec2& p) {
    if (world->refusedInsideStep("MainMenuScene::createRope")) return;
    if (ropeAttached) {
        deleteRope();
        return;
    }
    b2Body* hand = figure.hand();
    if (!hand) return;  // no figure to hang
    ScreenControls::playEffect(kRopeThrowSound);
    demoTimer = 0.0f;
    ropeAttached = true;
    b2BodyDef def;
    def.type = b2_kinematicBody;
    def.position.Set(p.x / kPtmRatio, p.y / kPtmRatio);
    anchorBody = world->createBody(def);
    ropeJoint = world->createRopeJoint(anchorBody, hand);
    if (!anchorBody || !ropeJoint) {  // only inside a world step, where no rope is hung
        deleteRope();
        return;
    }
    rope = engine::adopt(new VRope(anchorBody, hand, ropeBatch, world.get()));
}

void MainMenuScene::deleteRope() {
    demoTimer = 0.0f;
    ropeAttached = false;
    if (anchorBody) {
        world->destroyBody(anchorBody);  // the rope joint goes with it
        anchorBody = nullptr;
    }
    ropeJoint = nullptr;
    if (rope) {
        rope->removeSprites();
        rope = nullptr;
    }
}

}  // namespace vandrell
