#include "GamePlayScene.h"

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>

#include "BodySync.h"
#include "CoinLayer.h"
#include "Common.h"
#include "GameRandom.h"
#include "MyListener.h"
#include "PhysicsWorld.h"
#include "Ragdoll.h"
#include "Units.h"
#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchAllAtOnce.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sequence.h"
#include "engine/UserDefault.h"

namespace {

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

engine::Size windowSize() { return engine::Director::getInstance()->getVisibleSize(); }

// --seed N fixes every run's seed (tests, replays); otherwise the system's random source.
long drawSeed() {
    engine::Application* app = engine::Application::getInstance();
    if (app && app->hasLaunchOption("seed")) {
        return std::strtol(app->getLaunchOption("seed").c_str(), nullptr, 10);
    }
    std::random_device source;
    return long(std::uniform_int_distribution<int>(0, GamePlayScene::kSeedCount - 1)(source));
}

}  // namespace

engine::Scene* GamePlayScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->setName("gameplay");
    if (GamePlayScene* layer = GamePlayScene::create()) scene->addChild(layer);
    return scene;
}

GamePlayScene* GamePlayScene::create() {
    GamePlayScene* scene = new GamePlayScene();
    if (!scene->init()) {
        scene->release();
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

// The rope and the listener point into the world: they go first.
GamePlayScene::~GamePlayScene() {
    rope.reset();
    if (world) world->world().SetContactListener(nullptr);
    listener.reset();
    world.reset();
}

bool GamePlayScene::init() {
    if (!engine::Layer::init()) return false;
    engine::AudioEngine::getInstance()->playBackgroundMusic("sound/gameplay_loop.mp3", true);
    readPowerUps();
    level = store()->getIntegerForKey(Common::kLevelSelect, 1);
    runCoins = 0;
    coins = 0;
    elapsedTime = 0.0f;
    seedRandom();
    addDesign();
    initWorld();
    initGame();
    initCharacter();
    updateContainPosition();
    update(0.0f);  // one still frame: sprites synced, scenery laid, timer at "0s"
    runAction(engine::Sequence::create({engine::DelayTime::create(kStartDelay),
                                        engine::CallFunc::create([this] { startGame(); })}));
    return true;
}

// The tokens are spent whether or not the run is finished.
void GamePlayScene::readPowerUps() {
    powerUp.coinX2 = store()->getBoolForKey(Common::kCoinX2, false);
    powerUp.magnet = store()->getBoolForKey(Common::kMagnet, false);
    powerUp.rebound = store()->getBoolForKey(Common::kRebound, false);
    powerUp.plane = store()->getBoolForKey(Common::kPlane, false);
    for (const char* key : {Common::kCoinX2, Common::kMagnet, Common::kRebound, Common::kPlane}) {
        store()->setBoolForKey(key, false);
    }
}

// A run follows one of kSeedCount random sequences.
void GamePlayScene::seedRandom() {
    seed = drawSeed();
    GameRandom::seed(seed);
}

void GamePlayScene::addDesign() {
    addPauseButton();
    engine::EventListenerKeyboard* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event*) {
        if (key == engine::KeyCode::Back) showPause();
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        keys, this);
}

// Top left corner; it works from the first picture on, before the run starts.
void GamePlayScene::addPauseButton() {
    engine::MenuItemImage* button = engine::MenuItemImage::create(
        "icon_pause.png", "icon_pause_ac.png", [this](engine::Ref*) { showPause(); });
    engine::Size size = button->getContentSize();
    button->setPosition(0.6f * size.width, windowSize().height - 0.6f * size.height);
    engine::Menu* menu = engine::Menu::create({button});
    menu->setPosition(0.0f, 0.0f);
    addChild(menu, kZPauseMenu);
}

void GamePlayScene::initWorld() {
    world.reset(new PhysicsWorld());
    listener.reset(new MyListener(*world));
    world->world().SetContactListener(listener.get());
    listener->contactCallback = [this] { gameOver(); };
}

void GamePlayScene::initGame() {
    engine::Size win = windowSize();
    Common::addSprite(this, "m_background.jpg", engine::Vec2(0.5f * win.width, 0.5f * win.height),
                      kZBackground);
    coinLayer = CoinLayer::create();
    coinLayer->setPosition(0.72f * win.width, 0.92f * win.height);
    addChild(coinLayer, kZPanel);
    coins = store()->getIntegerForKey(Common::kCoin, 0);
    worldContainer = engine::Layer::create();
    addChild(worldContainer, kZWorld);
    addTimer();
    elapsedTime = 0.0f;
    ropeBatch = engine::SpriteBatchNode::create("rope.png", kRopeBatchCapacity);
    worldContainer->addChild(ropeBatch, kZRope);
    randomTreeInfo();
    randomCoinInfo();
}

void GamePlayScene::initCharacter() {
    Ragdoll figure = Ragdoll::build(*world, b2Vec2(kStartX, kStartY));
    characterBodies = figure.bodies();
    head = figure.head();
    hand = figure.hand();
    for (size_t i = 0; i < characterBodies.size(); ++i) {
        addUserDataForBody(characterBodies[i], Ragdoll::partImage(i), engine::Vec2(0.5f, 0.5f));
    }
}

void GamePlayScene::addUserDataForBody(b2Body* body, const std::string& partFile,
                                       const engine::Vec2& anchor) {
    BodySync::addPartSprite(body, Common::hatSelect(), worldContainer, partFile, anchor);
}

// Until now the world was frozen and touches went unheard; the pause button already works.
void GamePlayScene::startGame() {
    started = true;
    scheduleUpdate();
    engine::EventListenerTouchAllAtOnce* touches = engine::EventListenerTouchAllAtOnce::create();
    touches->onTouchesBegan = [this](const std::vector<engine::Touch*>& set, engine::Event*) {
        onTouchesBegan(set);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touches, this);
}

void GamePlayScene::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    if (lost || touches.empty()) return;
    createRope(touches.front()->getLocation());
}

void GamePlayScene::update(float dt) {
    if (paused) return;
    world->step(dt);
    syncBodies();
    updateCharacter();
    updateObsBotton();
    if (rope) {
        rope->update(dt);
        rope->updateSprites();
    }
    updateContainPosition();
    updateDistance(dt);
    updateTree(dt);
    updateCloud();
    if (characterBroken) return;
    if (lost) breakCharacter();
    checkCoin();
    checkGame();
    if (powerUp.reboundActive) reboundFlight();
    planeRelease(dt);
}

// Bodies whose sprites sank below the window are destroyed by the sync; nothing may keep
// pointing at them.
void GamePlayScene::syncBodies() {
    for (const b2Body* gone : BodySync::syncAndDropBelow(*world, windowSize().height)) {
        forgetBody(gone);
    }
}

void GamePlayScene::forgetBody(const b2Body* body) {
    characterBodies.erase(std::remove(characterBodies.begin(), characterBodies.end(), body),
                          characterBodies.end());
    bottomStrips.erase(std::remove(bottomStrips.begin(), bottomStrips.end(), body),
                       bottomStrips.end());
    if (head == body) head = nullptr;
    if (hand == body) hand = nullptr;
    if (anchorBody == body) anchorBody = nullptr;
}

// The frame after a loss: the figure falls apart and lets go of the rope.
void GamePlayScene::breakCharacter() {
    for (b2Body* body : characterBodies) destroyJoint(body);
    deleteRope();
    characterBroken = true;
}

void GamePlayScene::destroyJoint(b2Body* body) { world->destroyJointsOf(body); }

// The plate top right; the label reads "Locked" until the first frame sets the time.
void GamePlayScene::addTimer() {
    engine::Size win = windowSize();
    engine::Sprite* plate = engine::Sprite::create("icon_bg_coin.png");
    plate->setPosition(0.95f * win.width, 0.92f * win.height);
    addChild(plate, kZPanel);
    engine::Size size = plate->getContentSize();
    timeLabel = engine::Label::createWithTTF("Locked", "icielpanton-light.otf", 32.0f,
                                             engine::TextHAlignment::Left);
    timeLabel->setTextColor(engine::Color4B(0, 0, 0, 255));
    timeLabel->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    timeLabel->setPosition(0.28f * size.width, 0.5f * size.height);
    plate->addChild(timeLabel, 2);
}

// The camera: the head 300 points from the left edge; the view rises only when the head is
// above mid-height, so nothing below the world's line y = 0 is ever shown.
void GamePlayScene::updateContainPosition() {
    engine::Vec2 p;
    if (finishHero) {
        p = finishHero->getPosition();
    } else if (head) {
        p = engine::Vec2(head->GetPosition().x, head->GetPosition().y) * kPtmRatio;
    } else {
        return;
    }
    float halfHeight = windowSize().height / 2.0f;
    worldContainer->setPosition(300.0f - p.x, p.y > halfHeight ? halfHeight - p.y : 0.0f);
}

// The run's timer, in whole seconds; it stops for good once the run is won or lost.
void GamePlayScene::updateDistance(float dt) {
    if (characterBroken || won || lost) return;
    elapsedTime += dt;
    setTimeText(std::to_string(int(elapsedTime)) + "s");
}

void GamePlayScene::setTimeText(const std::string& text) { timeLabel->setString(text); }

void GamePlayScene::showPause() {
    if (paused) return;
    paused = true;
    // Stands in for the pause popup until it exists.
    addChild(engine::Layer::create(), kZPopup);
}

void GamePlayScene::gameOver() { ++gameOverCalls; }



// Steps that later parts of the game fill in.
void GamePlayScene::randomTreeInfo() {}
void GamePlayScene::randomCoinInfo() {}
void GamePlayScene::updateCharacter() {}
void GamePlayScene::updateObsBotton() {}
void GamePlayScene::updateTree(float) {}
void GamePlayScene::updateCloud() {}
void GamePlayScene::checkCoin() {}
void GamePlayScene::checkGame() {}
void GamePlayScene::reboundFlight() {}
void GamePlayScene::planeRelease(float) {}
void GamePlayScene::createRope(const engine::Vec2&) {}
void GamePlayScene::deleteRope() {}
