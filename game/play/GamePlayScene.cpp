// SPDX-License-Identifier: MIT
#include "play/GamePlayScene.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>

#include "base/ChosenCity.h"
#include "base/Common.h"
#include "base/ScreenControls.h"
#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchAllAtOnce.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/MenuItemImage.h"
#include "engine/MoveBy.h"
#include "engine/MoveTo.h"
#include "engine/Repeat.h"
#include "engine/RepeatForever.h"
#include "engine/Sequence.h"
#include "engine/StateHash.h"
#include "engine/TextureCache.h"
#include "engine/Trace.h"
#include "engine/UserDefault.h"
#include "physics/BodySync.h"
#include "physics/MyListener.h"
#include "physics/PhysicsWorld.h"
#include "physics/Ragdoll.h"
#include "physics/RopeMath.h"
#include "physics/Units.h"
#include "play/CityFile.h"
#include "play/CoinLayer.h"
#include "play/CoinPatterns.h"
#include "play/CollisionImages.h"
#include "play/GameRandom.h"
#include "play/GhostFile.h"
#include "play/GhostRun.h"
#include "play/RunRecord.h"
#include "play/TowerCollision.h"
#include "play/TreeSprite.h"
#include "popups/GameOverLayer.h"
#include "popups/GameWinLayer.h"
#include "popups/PauseLayer.h"

namespace vandrell {

namespace {

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

engine::Size windowSize() { return engine::Director::getInstance()->getVisibleSize(); }

// Swing gravities, m/s^2: strong while the hand is left of the anchor (the fall into the
// swing), weak once it is past (the figure carries its speed up and out).
constexpr float kSwingGravityLeftY = -28.0f;
constexpr float kSwingGravityRightY = -2.4f;
// Hanging from the plane: pulled back and barely down, so the figure trails behind it.
const b2Vec2 kPlaneGravity(-8.0f, -1.0f);
// The plane's rope lets go by itself after this many seconds.
constexpr float kPlaneRopeSeconds = 3.0f;
// ropeTimer when it is not counting (after a plane release).
constexpr float kRopeTimerOff = -1.0f;
// The figure trails 20 points below the plane's anchor; within 20 points of that line it
// sinks slowly, beyond it quickly.
constexpr float kPlaneTrail = 20.0f / kPtmRatio;
constexpr float kPlaneSlowSinkY = -1.0f;
constexpr float kPlaneFastSinkY = -5.0f;
// A hand slower than 0.2 m/s across (and not rising faster than that) has stalled.
constexpr int kStallSpeed = 20;  // hundredths of a metre per second
constexpr float kStallKick = 20.0f;

// The bottom strip: its edge is this long and this high above the sprite's lower edge.
constexpr float kStripEdgeLength = 1473.0f;
constexpr float kStripEdgeHeight = 20.0f;
constexpr const char* kStripImage = "bg_back_2.jpg";
constexpr int kZScenery = 0;

constexpr size_t kMaxClouds = 15;
constexpr int kCloudImages = 4;
constexpr float kCloudDrift = 1000.0f;  // points per drift step
constexpr float kCloudDriftSeconds = 20.0f;

constexpr const char* kRopeThrowSound = "sound/rope_throw.mp3";

// The plane start: the plane is placed this far above the character's start point.
constexpr float kPlaneAbove = 60.0f;
constexpr const char* kPlaneSound = "sound/use_power_up_plane.mp3";

// The rebound: the head is thrown up at 50 m/s, then flies at (5, 30) m/s until it passes
// 1800 points; the fall after it is at half the usual gravity.
constexpr const char* kReboundSound = "sound/use_power_up_rebound.mp3";
constexpr float kReboundKickY = 50.0f;
const b2Vec2 kReboundFlight(5.0f, 30.0f);
constexpr float kReboundTop = 1800.0f;
constexpr float kAfterReboundGravityY = -12.0f;

// The end of the run.
constexpr const char* kDieSound = "sound/die.mp3";
constexpr const char* kWinSound = "sound/win.mp3";
constexpr const char* kOverMusic = "sound/over_loop.mp3";
constexpr float kLostPopupDelay = 2.0f;
// The win popup comes this long after the finish figure has landed.
constexpr float kWinPopupDelay = 1.0f;
// The hand wins this many points left of the marker's centre.
constexpr float kFinishReach = 10.0f;
// The finish figure walks down to this height at this speed (points, points per second).
constexpr float kFinishGroundY = 90.0f;
constexpr float kFinishHeroSpeed = 600.0f;
constexpr int kFinishHeroFrames = 10;
constexpr float kFinishHeroWalkSeconds = 0.5f;
// The overlay: frames 1-5 once (the burst), then 6-8 as a shimmer, 0.15 s a frame.
constexpr float kFinishBurstSeconds = 0.75f;
constexpr float kFinishShimmerSeconds = 0.45f;
constexpr unsigned kFinishShimmerRepeats = 5000;

std::string finishFrame(int i) { return "finish/" + std::to_string(i) + ".png"; }

std::string heroFinishFrame(int hat, int i) {
    return "hero_finish/" + std::to_string(hat) + "/" + std::to_string(i) + ".png";
}

b2Vec2 metres(const engine::Vec2& points) {
    return b2Vec2(points.x / kPtmRatio, points.y / kPtmRatio);
}

engine::Vec2 points(const b2Vec2& metres) {
    return engine::Vec2(metres.x * kPtmRatio, metres.y * kPtmRatio);
}

// Strips are kept while their left edge is within two window widths of the screen.
bool stripStays(float screenX, float windowWidth) {
    return screenX >= -2.0f * windowWidth && screenX <= 2.0f * windowWidth;
}

// Truncated toward zero; 0 for what is no finite number.
int truncated(float value) {
    if (!std::isfinite(value)) return 0;
    return int(std::max(-1e9f, std::min(1e9f, value)));
}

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
    return engine::Scene::createWith("gameplay", create());
}

GamePlayScene::ListenerFactory& GamePlayScene::listenerFactory() {
    static ListenerFactory factory;
    return factory;
}

void GamePlayScene::setListenerFactory(ListenerFactory factory) {
    listenerFactory() = std::move(factory);
}

GamePlayScene* GamePlayScene::create() {
    return engine::autoreleased(new GamePlayScene(), &GamePlayScene::init);
}

GamePlayScene* GamePlayScene::createGhost(const GhostRecord& record) {
    return engine::autoreleased(new GamePlayScene(),
                                [&record](GamePlayScene* run) { return run->initGhost(record); });
}

// The rope and the listener point into the world: they go first.
GamePlayScene::~GamePlayScene() {
    ghostRun.reset();
    runListener.reset();
    rope.reset();
    if (world) world->world().SetContactListener(nullptr);
    listener.reset();
    world.reset();
}

// The level is read right after seeding, as randomTreeInfo would (nothing draws in between),
// but before the music and the power-ups: a level that cannot be played changes nothing.
bool GamePlayScene::init() {
    if (!engine::Layer::init()) return false;
    level = Common::levelSelect();
    seedRandom();
    // A chosen city of the player's plays its own row, as level 1 reads it.
    layout = ChosenCity::isChosen() ? LevelLayout::build(ChosenCity::levelFile(), 1)
                                    : LevelLayout::load(level);
    if (!layout.isValid()) {
        // The layout has logged what is wrong with the file; this says what happens.
        engine::Log::warning("level %d cannot be played; the run is not started", level);
        return false;
    }
    imageTrees = CollisionImages::get();
    engine::AudioEngine::getInstance()->playBackgroundMusic("sound/gameplay_loop.mp3", true);
    readPowerUps();
    assists = Assists::forRun();
    recording.level = level;
    recording.seed = seed;
    recording.powerUp = powerUp;
    addDesign();
    buildRun();
    if (listenerFactory()) runListener = listenerFactory()(*this);
    update(0.0f);  // one still frame: sprites synced, scenery laid, timer at "0s"
    runAction(engine::Sequence::create({engine::DelayTime::create(kStartDelay),
                                        engine::CallFunc::create([this] { startGame(); })}));
    return true;
}

// The ghost is built before the character, so that its figure is drawn behind the player's.
void GamePlayScene::buildRun() {
    runCoins = 0;
    coins = 0;
    elapsedTime = 0.0f;
    initWorld();
    initGame();
    if (!ghost_) ghostRun = GhostRun::forRun(*this);
    initCharacter();
    updateContainPosition();
}

// The same creation as a player's run, less what a ghost must not do: music, the store's
// tokens, the pause button, effects and the delayed start (stepGhost starts it).
bool GamePlayScene::initGhost(const GhostRecord& record) {
    if (!engine::Layer::init()) return false;
    ghost_ = true;
    level = record.level;
    seed = record.seed;
    GameRandom::seed(seed);
    layout = LevelLayout::load(level);
    if (!layout.isValid()) return false;
    imageTrees = CollisionImages::get();
    powerUp = record.powerUp;
    powerUp.reboundActive = false;
    buildRun();
    update(0.0f);
    return true;
}

bool GamePlayScene::stepGhost(const GhostRecord& record) {
    if (!ghost_ || won || lost || framesRun == 0 || framesRun > record.frames.size()) {
        return false;
    }
    if (!started) {
        started = true;
        if (powerUp.plane) planeStart();
    }
    for (; ghostTapsDone < record.taps.size(); ++ghostTapsDone) {
        const GhostRecord::Tap& tap = record.taps[ghostTapsDone];
        if (tap.frame > framesRun) break;
        if (!lost) createRope(engine::Vec2(tap.x, tap.y));
    }
    runFrame(record.frames[framesRun - 1]);
    return true;
}

void GamePlayScene::playSound(const char* file) {
    if (!ghost_) engine::AudioEngine::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void GamePlayScene::trace(const std::string& line) {
    if (!ghost_) engine::Trace::emit(line);
}

// The tokens are spent whether or not the run is finished.
void GamePlayScene::readPowerUps() {
    powerUp.coinX2 = store()->getBoolForKey(Common::kCoinX2, false);
    powerUp.magnet = store()->getBoolForKey(Common::kMagnet, false);
    powerUp.rebound = store()->getBoolForKey(Common::kRebound, false);
    powerUp.plane = store()->getBoolForKey(Common::kPlane, false);
    for (const char* key : Common::kPowerUpKeys) store()->setBoolForKey(key, false);
}

// A run follows one of kSeedCount random sequences.
void GamePlayScene::seedRandom() {
    seed = drawSeed();
    GameRandom::seed(seed);
}

void GamePlayScene::addDesign() {
    addPauseButton();
    // A lost run's game-over popup is on its way: the back key must not lay a pause under it.
    ScreenControls::onBackKey(this, [this] {
        if (!lost) showPause();
    });
}

// Top left corner; it works from the first picture on, before the run starts.
void GamePlayScene::addPauseButton() {
    engine::MenuItemImage* button = engine::MenuItemImage::create(
        "icon_pause.png", "icon_pause_ac.png", [this](engine::Ref*) { showPause(); });
    engine::Size size = button->getContentSize();
    button->setPosition(0.6f * size.width, windowSize().height - 0.6f * size.height);
    ScreenControls::addMenu(this, {button}, kZPauseMenu);
}

void GamePlayScene::initWorld() {
    world.reset(new PhysicsWorld());
    listener.reset(new MyListener(*world));
    world->world().SetContactListener(listener.get());
    listener->contactCallback = [this] { gameOver(); };
}

void GamePlayScene::initGame() {
    engine::Size win = windowSize();
    background = Common::addSprite(this, "m_background.jpg",
                                   engine::Vec2(0.5f * win.width, 0.5f * win.height), kZBackground);
    coinLayer = CoinLayer::create();
    coinsShown.reset();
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
    BodySync::addFigureSprites(figure, Common::hatSelect(), worldContainer);
}

// Until now the world was frozen and touches went unheard; the pause button already works.
void GamePlayScene::startGame() {
    started = true;
    if (powerUp.plane) planeStart();
    scheduleUpdate();
    engine::EventListenerTouchAllAtOnce* touches = engine::EventListenerTouchAllAtOnce::create();
    touches->onTouchesBegan = [this](const std::vector<engine::Touch*>& set, engine::Event*) {
        onTouchesBegan(set);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touches, this);
}

uint64_t GamePlayScene::runHash() const {
    engine::StateHash hash;
    hash.add(elapsedTime);
    hash.add(won);
    hash.add(lost);
    hash.add(ropeAttached);
    for (const b2Body* body = world->world().GetBodyList(); body; body = body->GetNext()) {
        hash.add(body->GetPosition().x);
        hash.add(body->GetPosition().y);
        hash.add(body->GetAngle());
        hash.add(body->GetLinearVelocity().x);
        hash.add(body->GetLinearVelocity().y);
        hash.add(body->GetAngularVelocity());
    }
    return hash.value();
}

void GamePlayScene::hashState(engine::StateHash& hash) const {
    hash.add(elapsedTime);
    hash.add(coins);
    hash.add(runCoins);
    hash.add(won);
    hash.add(lost);
    hash.add(ropeAttached);
    if (assists.any()) {
        hash.add(assists.aimRadius);
        hash.add(assists.speedPercent);
        hash.add(assists.practice);
    }
    if (!world) return;
    for (const b2Body* body = world->world().GetBodyList(); body; body = body->GetNext()) {
        const b2Vec2& p = body->GetPosition();
        const b2Vec2& v = body->GetLinearVelocity();
        hash.add(p.x);
        hash.add(p.y);
        hash.add(body->GetAngle());
        hash.add(v.x);
        hash.add(v.y);
        hash.add(body->GetAngularVelocity());
        hash.add(body->IsAwake());
    }
}

// Game speed scales the run's own time, inside the run: the same taps on the same frames
// give the same assisted run.
void GamePlayScene::update(float realDt) {
    if (paused) return;
    const float dt = realDt * assists.pace();
    runFrame(dt);
    if (ghostRun) ghostRun->follow(framesRun);
    if (!runListener) return;
    if (lost && !lossTold) {
        lossTold = true;
        runListener->runLost();
    }
    runListener->frame(dt);
}

void GamePlayScene::runFrame(float dt) {
    if (framesRun > 0 && !ghost_) recording.frames.push_back(dt);
    ++framesRun;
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
// pointing at them. A hand that is gone took the rope joint with it, and the drawn rope must
// not read it again: the rope is let go, but only once every destroyed part is forgotten,
// since letting go touches every listed part.
void GamePlayScene::syncBodies() {
    bool handGone = false;
    for (const b2Body* gone : BodySync::syncAndDropBelow(*world, windowSize().height)) {
        handGone = handGone || gone == hand;
        forgetBody(gone);
    }
    if (handGone) deleteRope();
}

void GamePlayScene::forgetBody(const b2Body* body) {
    BodySync::forgetPart(characterBodies, body);
    bottomStrips.erase(std::remove(bottomStrips.begin(), bottomStrips.end(), body),
                       bottomStrips.end());
    if (head == body) head = nullptr;
    if (anchorBody == body) anchorBody = nullptr;
    if (hand == body) {
        hand = nullptr;
        ropeJoint = nullptr;
    }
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
    secondsShown = -1;
    timeLabel->setTextColor(engine::Color4B(0, 0, 0, 255));
    timeLabel->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    timeLabel->setPosition(0.28f * size.width, 0.5f * size.height);
    plate->addChild(timeLabel, 2);
    if (assists.any()) addAssistMark(plate);
}

// Left of the plate, in the gap before the coin panel.
void GamePlayScene::addAssistMark(engine::Node* plate) {
    engine::Sprite* mark = engine::Sprite::create("assist_mark.png");
    mark->setName("assist mark");
    const engine::Size size = plate->getContentSize();
    mark->setPosition(-0.5f * mark->getContentSize().width - 4.0f, 0.5f * size.height);
    plate->addChild(mark, 2);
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
    // The text changes once a second; building it in every frame only to compare is waste.
    const int seconds = int(elapsedTime);
    if (seconds == secondsShown) return;
    secondsShown = seconds;
    setTimeText(std::to_string(seconds) + "s");
}

void GamePlayScene::setTimeText(const std::string& text) { timeLabel->setString(text); }

// The popup is modal, so no rope is thrown while the run is paused; its resume hands the
// frame loop back.
void GamePlayScene::showPause() {
    if (paused || endPopupShown) return;
    PauseLayer* popup = PauseLayer::create();
    if (!popup) return;
    paused = true;
    addChild(popup, kZPopup);
    popup->setResumeFunc([this] {
        paused = false;
        if (endPopupWaits) showEndPopup();
    });
}

// --- level and towers

// The layout was read at creation; the scene takes its records and the finish marker.
void GamePlayScene::randomTreeInfo() {
    trees = layout.takeTrees();
    redArea = layout.addFinishMarker(worldContainer);
}

// Sprites come and go with the view; a held moving tower carries the anchor along.
void GamePlayScene::updateTree(float dt) {
    containerToScreen = worldContainer->getNodeToWorldTransform();
    const float width = windowSize().width;
    for (const std::unique_ptr<Tree>& tree : trees) {
        b2Body* body = tree->type > 5 && caughtTree == tree.get() ? anchorBody : nullptr;
        tree->updateSprite(worldContainer, screenX(tree->position), width);
        tree->update(dt, body, assists.pace());
    }
}

// Through the container's transform as the strip or tower update took it, once per update.
float GamePlayScene::screenX(const engine::Vec2& worldPoint) const {
    return containerToScreen.apply(worldPoint).x;
}

// --- the rope

void GamePlayScene::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    if (lost || touches.empty()) return;
    const engine::Vec2 at = touches.front()->getLocation();
    recording.taps.push_back(GhostRecord::Tap{framesRun, at.x, at.y});
    const bool letsGo = ropeAttached;
    createRope(touches.front()->getLocation());
    if (runListener && !letsGo && !ropeAttached) runListener->tapMissed(touches.front()->getLocation());
}

// A touch while hanging only lets go; the next one throws.
void GamePlayScene::createRope(const engine::Vec2& screenPoint) {
    if (world->refusedInsideStep("GamePlayScene::createRope")) return;
    world->setGravity(b2Vec2(0.0f, kDefaultGravityY));
    if (ropeAttached) {
        deleteRope();
        return;
    }
    caughtTree = isCatchFlat(screenPoint);
    engine::Vec2 at = screenPoint;
    if (!caughtTree && assists.aimRadius > 0) {
        at = forgivingAim(screenPoint);
        caughtTree = isCatchFlat(at);
    }
    engine::Vec2 q;
    if (caughtTree) q = worldContainer->convertToNodeSpace(at);
    // Without a hand (it fell out of the world) there is nothing to tie the rope to.
    if ((q.x == 0.0f && q.y == 0.0f) || !hand) {
        caughtTree = nullptr;
        ropeAttached = false;
        return;
    }
    playSound(kRopeThrowSound);
    ropeTimer = 0.0f;
    ropeAttached = true;
    attachRope(q);
}

void GamePlayScene::attachRope(const engine::Vec2& q) {
    b2BodyDef def;
    def.type = b2_kinematicBody;
    def.position = metres(q);
    anchorBody = world->createBody(def);
    ropeJoint = world->createRopeJoint(anchorBody, hand);
    if (!anchorBody || !ropeJoint) {  // only inside a world step, where no throw comes
        deleteRope();
        return;
    }
    rope = engine::adopt(new VRope(anchorBody, hand, ropeBatch, world.get()));
    trace("rope held " + std::to_string(caughtTree->type));
    if (runListener) runListener->ropeHeld(q);
}

void GamePlayScene::deleteRope() {
    if (world->refusedInsideStep("GamePlayScene::deleteRope")) return;
    for (b2Body* body : characterBodies) {
        assert(world->owns(body) && "a destroyed part is still listed");
        body->SetGravityScale(1.0f);
    }
    caughtTree = nullptr;
    ropeAttached = false;
    world->setGravity(b2Vec2(0.0f, kDefaultGravityY));
    if (anchorBody) {
        world->destroyBody(anchorBody);  // the rope joint goes with it
        anchorBody = nullptr;
    }
    ropeJoint = nullptr;
    if (rope) {
        const size_t pieces = rope->getSegmentSprites().size();
        rope->removeSprites();
        rope = nullptr;
        trace("rope let go " + std::to_string(pieces));
    }
}

Tree* GamePlayScene::isCatchFlat(const engine::Vec2& screenPoint) const {
    return TowerCollision::findCaughtTree(
        trees, screenPoint,
        [this](int type, const engine::Vec2& point) { return getColor(type, point); });
}

engine::Vec2 GamePlayScene::forgivingAim(const engine::Vec2& screenPoint) const {
    const engine::Size win = windowSize();
    const engine::Rect screen(0.0f, 0.0f, win.width, win.height);
    const std::optional<engine::Vec2> near = TowerCollision::nearestHold(
        trees, screenPoint, float(assists.aimRadius), screen,
        [this](int type, const engine::Vec2& point) { return getColor(type, point); });
    return near ? *near : screenPoint;
}

engine::Color4B GamePlayScene::getColor(int type, const engine::Vec2& point) const {
    return TowerCollision::getColor(imageTrees, type, point);
}

engine::Vec2 GamePlayScene::pointInLine(const engine::Vec2& a, const engine::Vec2& b, float d) {
    return RopeMath::pointInLine(a, b, d);
}

// Positions are read once, before any rule moves a body.
void GamePlayScene::updateCharacter() {
    if (!ropeAttached || !hand || !anchorBody) return;
    const b2Vec2 handAt = hand->GetPosition();
    const b2Vec2 anchorAt = anchorBody->GetPosition();
    if (caughtTree && caughtTree->type == kTreePlane) {
        swingOnPlane(handAt, anchorAt);
        return;
    }
    keepRopeLength(handAt, anchorAt);
    kickIfStalled();
    world->setGravity(handAt.x < anchorAt.x ? b2Vec2(0.0f, kSwingGravityLeftY)
                                            : b2Vec2(0.0f, kSwingGravityRightY));
}

// The figure trails the plane; its rope length is not enforced and no kick applies.
void GamePlayScene::swingOnPlane(const b2Vec2& handAt, const b2Vec2& anchorAt) {
    world->setGravity(kPlaneGravity);
    const float trailY = anchorAt.y - kPlaneTrail;
    if (handAt.y <= trailY) return;
    const float sinkY = std::abs(handAt.y - trailY) < kPlaneTrail ? kPlaneSlowSinkY
                                                                   : kPlaneFastSinkY;
    for (b2Body* body : characterBodies) {
        body->SetLinearVelocity(b2Vec2(body->GetLinearVelocity().x, sinkY));
    }
}

// The joint lets the hand drift past the rope's length during a step; the whole figure is
// pulled back by that overshoot so the limbs do not stretch away from the hand.
void GamePlayScene::keepRopeLength(const b2Vec2& handAt, const b2Vec2& anchorAt) {
    if (!ropeJoint) return;
    const float length = ropeJoint->GetMaxLength();
    if ((handAt - anchorAt).Length() <= length) return;
    const engine::Vec2 q = pointInLine(points(handAt), points(anchorAt), length * kPtmRatio);
    const b2Vec2 shift = metres(q) - handAt;
    hand->SetTransform(metres(q), hand->GetAngle());
    for (b2Body* body : characterBodies) {
        if (body != hand) body->SetTransform(body->GetPosition() + shift, body->GetAngle());
    }
    if (rope) rope->update(0.0f);
}

// A hand that hangs nearly still gets a sideways push, so a swing never dies out.
void GamePlayScene::kickIfStalled() {
    const b2Vec2 v = hand->GetLinearVelocity();
    if (truncated(v.y * 100.0f) < kStallSpeed && std::abs(truncated(v.x * 100.0f)) < kStallSpeed) {
        hand->SetLinearVelocity(b2Vec2(kStallKick * v.x, v.y));
    }
}

// The plane's rope lets go by itself in the first frame past three seconds.
void GamePlayScene::planeRelease(float dt) {
    if (ropeTimer != kRopeTimerOff) ropeTimer += dt;
    if (caughtTree && caughtTree->type == kTreePlane && ropeTimer > kPlaneRopeSeconds) {
        createRope(engine::Vec2(0.0f, 0.0f));
        ropeTimer = kRopeTimerOff;
    }
}

// --- scenery

// The strips lie edge to edge along the line laid from (0, 0). The walks out from the
// outermost strips visit the places the rules reach and lay a strip only where it stays: one
// laid and pruned again in the same call (every other frame, on the right) would cost a body
// and a sprite and change nothing anyone sees.
void GamePlayScene::updateObsBotton() {
    containerToScreen = worldContainer->getNodeToWorldTransform();
    const float width = windowSize().width;
    const engine::Vec2 origin(0.0f, 0.0f);
    const bool none = bottomStrips.empty();
    if (none && stripStays(screenX(origin), width)) addObsBottom(origin, 0);
    const engine::Vec2 last =
        none ? origin : BodySync::spriteOf(bottomStrips.back())->getPosition();
    const engine::Vec2 first =
        none ? origin : BodySync::spriteOf(bottomStrips.front())->getPosition();
    extendStripsRight(last, width);
    extendStripsLeft(first, width);
    pruneStrips(width);
}

// Every strip shows the same image. One without it (width 0) still steps by its edge's
// length: the walks would never end otherwise.
float GamePlayScene::stripStep() {
    if (stripStep_ > 0.0f) return stripStep_;
    const float width =
        engine::TextureCache::getInstance()->addImage(kStripImage)->getContentSize().width;
    stripStep_ = width > 0.0f ? width : kStripEdgeLength;
    return stripStep_;
}

void GamePlayScene::extendStripsRight(engine::Vec2 at, float windowWidth) {
    const float step = stripStep();
    while (screenX(at) < 1.5f * windowWidth) {
        at.x += step;
        const float x = screenX(at);
        if (x > 2.0f * windowWidth) return;
        if (stripStays(x, windowWidth)) addObsBottom(at, int(bottomStrips.size()));
    }
}

void GamePlayScene::extendStripsLeft(engine::Vec2 at, float windowWidth) {
    const float step = stripStep();
    while (screenX(at) > -0.5f * windowWidth) {
        at.x -= step;
        const float x = screenX(at);
        if (x < -2.0f * windowWidth) return;
        if (stripStays(x, windowWidth)) addObsBottom(at, 0);
    }
}

void GamePlayScene::pruneStrips(float windowWidth) {
    for (size_t i = bottomStrips.size(); i-- > 0;) {
        b2Body* body = bottomStrips[i];
        engine::Sprite* sprite = BodySync::spriteOf(body);
        if (stripStays(screenX(sprite->getPosition()), windowWidth)) continue;
        BodySync::setSprite(body, nullptr);
        sprite->removeFromParent(true);
        bottomStrips.erase(bottomStrips.begin() + long(i));
        world->destroyBody(body);
    }
}

void GamePlayScene::addObsBottom(const engine::Vec2& corner, int index) {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = metres(engine::Vec2(corner.x, corner.y + kStripEdgeHeight));
    b2Body* body = world->createBody(def);
    if (!body) return;  // only inside a world step, where strips are never laid
    b2EdgeShape edge;
    edge.SetTwoSided(b2Vec2(0.0f, 0.0f), b2Vec2(kStripEdgeLength / kPtmRatio, 0.0f));
    b2FixtureDef fixture;
    fixture.shape = &edge;
    fixture.density = 0.0f;
    body->CreateFixture(&fixture);
    engine::Sprite* sprite = engine::Sprite::create(kStripImage);
    sprite->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    sprite->setPosition(corner);
    sprite->setTag(BodySync::kStillTag);
    worldContainer->addChild(sprite, kZScenery);
    BodySync::setSprite(body, sprite);
    bottomStrips.insert(bottomStrips.begin() + index, body);
}

void GamePlayScene::updateCloud() {
    const float width = windowSize().width;
    pruneClouds(width);
    if (clouds.size() < kMaxClouds) addCloud(width);
}

void GamePlayScene::pruneClouds(float windowWidth) {
    for (size_t i = clouds.size(); i-- > 0;) {
        const float x = screenX(clouds[i]->getPosition());
        if (x >= -windowWidth && x <= 2.0f * windowWidth) continue;
        clouds[i]->removeFromParent(true);
        clouds.erase(clouds.begin() + long(i));
    }
}

// Four draws in this order: image, screen x, height, drift. A cloud made beyond two window
// widths is pruned in the next frame, unseen.
void GamePlayScene::addCloud(float windowWidth) {
    const float r1 = GameRandom::fraction();
    const float r2 = GameRandom::fraction();
    const float r3 = GameRandom::fraction();
    const float r4 = GameRandom::fraction();
    // r1 can round up to exactly 1; there is no fifth cloud image.
    const int image = std::min(int(kCloudImages * r1 + 1.0f), kCloudImages);
    const float atScreenX = float(int(windowWidth + 2.0f * windowWidth * r2));
    const float x = worldContainer->convertToNodeSpace(engine::Vec2(atScreenX, 0.0f)).x;
    const float y = 800.0f + 2000.0f * r3;
    const int drift = int(2.0f - 4.0f * r4);
    engine::Sprite* cloud = engine::Sprite::create("cloud_" + std::to_string(image) + ".png");
    cloud->setPosition(x, y);
    worldContainer->addChild(cloud, kZScenery);
    cloud->runAction(engine::MoveBy::create(kCloudDriftSeconds,
                                            engine::Vec2(kCloudDrift * float(drift), 0.0f)));
    clouds.push_back(cloud);
}

// --- coins

// A city of the player's with coins of its own has them in both copies of its row, where the
// towers are; any other run lays out the seed's.
void GamePlayScene::randomCoinInfo() {
    if (!redArea) return;
    CityRow row;
    if (ChosenCity::isChosen() && ChosenCity::levelFile().count(CityFile::kCoinsKey) != 0 &&
        !CityFile::fromLevelFile(ChosenCity::levelFile(), row) && !row.coins.empty()) {
        using L = LevelLayout;
        const float shift = float(row.finishX) * L::kColumnWidth - L::kCopyOverlap;
        std::vector<CoinPatterns::Placed> placed;
        for (float copy : {0.0f, shift}) {
            for (const RowCoins& c : row.coins) {
                placed.push_back({c.pattern, engine::Vec2(float(c.posx) * L::kColumnWidth + copy,
                                                          float(c.posy) * L::kRowHeight)});
            }
        }
        CoinPatterns::placeGiven(coinPatterns, worldContainer, placed);
        return;
    }
    CoinPatterns::randomCoinInfo(coinPatterns, worldContainer, redArea->getPositionX());
}

// Only the head collects. The coin x2 token doubles every coin of the run.
void GamePlayScene::checkCoin() {
    if (won || lost || !head || ghost_) return;
    const engine::Sprite* headSprite = BodySync::spriteOf(head);
    if (!headSprite) return;
    CoinTally tally{coins, runCoins};
    Coin::Collected collected;
    if (runListener) {
        collected = [this](const engine::Vec2& at) { runListener->coinCollected(at); };
    }
    // Once the panel shows a balance it shows it until the balance changes (only the run
    // stores coins while it runs): reading and setting the very same text again is waste.
    const auto refresh = [this, &tally] {
        if (coinsShown == tally.balance) return;
        coinsShown = tally.balance;
        coinLayer->updateCoin();
    };
    CoinPatterns::checkCoin(coinPatterns, *headSprite, powerUp.magnet, powerUp.coinX2 ? 2 : 1,
                            tally, refresh, collected);
    coins = tally.balance;
    runCoins = tally.runCoins;
}

// --- power-ups

// The rope holds on the plane when its collision image is solid at its centre.
void GamePlayScene::planeStart() {
    auto plane = std::make_unique<Tree>();
    plane->type = kTreePlane;
    plane->position = plane->origin = engine::Vec2(kStartX, kStartY + kPlaneAbove);
    Tree* record = plane.get();
    trees.push_back(std::move(plane));
    updateTree(0.0f);
    if (record->sprite) {
        createRope(worldContainer->convertToWorldSpace(record->sprite->getPosition()));
    }
    playSound(kPlaneSound);
}

// Inside the world step: velocities only.
void GamePlayScene::reboundCatch() {
    powerUp.rebound = false;
    practiceCatch();
}

// The rebound's throw up, without spending one. Inside the world step: velocities only.
void GamePlayScene::practiceCatch() {
    playSound(kReboundSound);
    for (b2Body* body : characterBodies) body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    if (head) head->SetLinearVelocity(b2Vec2(0.0f, kReboundKickY));
    powerUp.reboundActive = true;
}

// Up and to the right until the head passes 1800 points, then a gentler fall.
void GamePlayScene::reboundFlight() {
    deleteRope();
    if (!head) {
        powerUp.reboundActive = false;
        return;
    }
    head->SetLinearVelocity(kReboundFlight);
    if (head->GetPosition().y * kPtmRatio <= kReboundTop) return;
    for (b2Body* body : characterBodies) {
        body->SetLinearVelocity(b2Vec2(body->GetLinearVelocity().x, 0.0f));
    }
    powerUp.reboundActive = false;
    world->setGravity(b2Vec2(0.0f, kAfterReboundGravityY));
}

// --- the end of the run

// The contact callback, inside the world step: flags, velocities and actions only.
void GamePlayScene::gameOver() {
    ++gameOverCalls;
    if (lost || won) return;
    // Practice throws the figure back up at every fall, keeping a bought rebound unused.
    if (assists.practice) {
        if (!powerUp.reboundActive) practiceCatch();
        return;
    }
    if (powerUp.rebound) {
        reboundCatch();
        return;
    }
    if (powerUp.reboundActive) return;
    lost = true;
    if (ghost_) return;
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->stopBackgroundMusic();
    audio->playEffect(kDieSound, false, 1.0f, 0.0f, 1.0f);
    runAction(engine::Sequence::create({engine::DelayTime::create(kLostPopupDelay),
                                        engine::CallFunc::create([this] { backToMain(); })}));
}

// The hand reaching 10 points left of the marker's centre wins.
void GamePlayScene::checkGame() {
    if (world->refusedInsideStep("GamePlayScene::checkGame")) return;
    if (!hand || !redArea || won || lost) return;
    const float x = hand->GetPosition().x * kPtmRatio;
    if (x < redArea->getPositionX() - kFinishReach) return;
    deleteRope();
    won = true;
    recording.time = elapsedTime;
    recording.finishHash = runHash();
    // A ghost stays at the finish as it reached it; nothing of the finish is its.
    if (ghost_) return;
    if (ghostRun && !ghostRun->hasFinished()) ghostLead = elapsedTime - ghostRun->getRecord().time;
    if (runListener) runListener->runWon();
    // The flight's bodies go below; it must not touch them again.
    powerUp.reboundActive = false;
    engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    animationFinish(points(hand->GetPosition()));
    destroyCharacter();
}

// From the last part to the first; nothing reads the character's bodies afterwards.
void GamePlayScene::destroyCharacter() {
    while (!characterBodies.empty()) {
        b2Body* body = characterBodies.back();
        if (engine::Sprite* sprite = BodySync::spriteOf(body)) {
            BodySync::setSprite(body, nullptr);
            sprite->removeFromParent(true);
        }
        characterBodies.pop_back();
        world->destroyBody(body);
    }
    head = nullptr;
    hand = nullptr;
}

void GamePlayScene::animationFinish(const engine::Vec2& p) {
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->stopBackgroundMusic();
    audio->playEffect(kWinSound, false, 1.0f, 0.0f, 1.0f);
    const int hat = Common::hatSelect();
    addFinishOverlay();
    finishHero = engine::Sprite::create(heroFinishFrame(hat, 1));
    finishHero->setPosition(p);
    worldContainer->addChild(finishHero, kZFinishHero);
    const engine::Vec2 ground(p.x, kFinishGroundY);
    const float d = p.distance(ground) / kFinishHeroSpeed;
    finishHero->runAction(engine::Sequence::create(
        {engine::MoveTo::create(d, ground),
         engine::CallFunc::create([this, hat] { walkFinishHero(hat); })}));
    runAction(engine::Sequence::create({engine::DelayTime::create(d + kWinPopupDelay),
                                        engine::CallFunc::create([this] { backToMain(); })}));
}

// Covers the whole window, never shrunk.
void GamePlayScene::addFinishOverlay() {
    const engine::Size win = windowSize();
    engine::Sprite* overlay = engine::Sprite::create(finishFrame(1));
    overlay->setPosition(0.5f * win.width, 0.5f * win.height);
    const engine::Size size = overlay->getContentSize();
    const float sx = size.width > 0.0f ? std::max(1.0f, win.width / size.width) : 1.0f;
    const float sy = size.height > 0.0f ? std::max(1.0f, win.height / size.height) : 1.0f;
    overlay->setScale(std::max(sx, sy));
    addChild(overlay, kZFinishOverlay);
    std::vector<std::string> burst, shimmer;
    for (int i = 1; i <= 5; ++i) burst.push_back(finishFrame(i));
    for (int i = 6; i <= 8; ++i) shimmer.push_back(finishFrame(i));
    engine::Action* animation = engine::Sequence::create(
        {Common::animateWithArrayFiles(burst, kFinishBurstSeconds),
         engine::Repeat::create(Common::animateWithArrayFiles(shimmer, kFinishShimmerSeconds),
                                kFinishShimmerRepeats)});
    animation->setTag(kTagAnimationFinish);
    overlay->runAction(animation);
}

void GamePlayScene::walkFinishHero(int hat) {
    std::vector<std::string> frames;
    for (int i = 1; i <= kFinishHeroFrames; ++i) frames.push_back(heroFinishFrame(hat, i));
    finishHero->runAction(engine::RepeatForever::create(
        Common::animateWithArrayFiles(frames, kFinishHeroWalkSeconds)));
}

// The run's results, made durable at once, then the popup. A pause popup opened after the
// end keeps the screen to itself: the end popup waits for its resume.
void GamePlayScene::backToMain() {
    unscheduleAllCallbacks();
    storeResults();
    if (paused) {
        endPopupWaits = true;
        return;
    }
    showEndPopup();
}

void GamePlayScene::onEnter() {
    engine::Layer::onEnter();
    if (runListener) runListener->runShown();
}

// A won run left before its results were stored (the pause popup's buttons) keeps its win.
void GamePlayScene::onExit() {
    if (won && !resultsStored) storeResults();
    if (runListener) runListener->runLeft();
    engine::Layer::onExit();
}

// A best time only when strictly shorter and without assists; the next level opens, without an
// upper bound.
void GamePlayScene::storeResults() {
    if (ghost_) return;  // a ghost's run stores nothing
    resultsStored = true;
    store()->setIntegerForKey(Common::kCoin, coins);
    const bool chosen = ChosenCity::isChosen();
    const std::string bestKey = chosen ? ChosenCity::bestKey() : Common::levelBestKey(level);
    // A chosen city without a key (a check's run) keeps no time.
    if (won && !bestKey.empty()) RunRecord::recordBestTime(bestKey, elapsedTime, assists);
    // Only a run of one of the twelve without assists becomes a ghost (ghosts go by the
    // twelve's numbers, and a ghost's run plays unassisted).
    if (won && !chosen && !assists.any()) keepGhost();
    if (won && !chosen) {
        RunRecord::recordWin(level, assists);
    }
    store()->flush();
}

void GamePlayScene::showEndPopup() {
    endPopupWaits = false;
    endPopupShown = true;
    if (won) {
        if (GameWinLayer* popup = GameWinLayer::create()) {
            addChild(popup, kZPopup);
            popup->setScore(runCoins, truncated(elapsedTime));
            if (ghostLead) popup->setGhostLead(*ghostLead);
        }
        return;
    }
    engine::AudioEngine::getInstance()->playBackgroundMusic(kOverMusic, true);
    if (GameOverLayer* popup = GameOverLayer::create()) addChild(popup, kZPopup);
}

}  // namespace vandrell

namespace vandrell {

// A copy that does not save its settings keeps no ghost either. A ghost file beside the
// settings that is refused, or was dropped by its check, is replaced by any won run.
void GamePlayScene::keepGhost() {
    engine::Application* app = engine::Application::getInstance();
    if (app && app->hasLaunchOption("record-ghost")) {
        GhostFile::save(app->getLaunchOption("record-ghost"), recording);
    }
    if (!store()->isSaving()) return;
    const std::string path = GhostFile::pathForLevel(level);
    if (path.empty()) return;
    const bool dropped = ghostRun == nullptr && GhostRun::wasDropped(path);
    const std::optional<GhostRecord> kept = dropped ? std::nullopt : GhostFile::load(path);
    if (kept && kept->level == level && kept->time <= recording.time) return;
    GhostFile::save(path, recording);
}

}  // namespace vandrell
