// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "engine/AffineTransform.h"
#include "engine/Color4B.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/Touch.h"
#include "engine/Vec2.h"
#include "base/Assists.h"
#include "physics/VRope.h"
#include "play/Coin.h"
#include "play/CoinPatterns.h"
#include "play/CollisionImage.h"
#include "play/GhostRecord.h"
#include "play/LevelLayout.h"
#include "play/PowerUp.h"
#include "play/RunListener.h"
#include "play/Tree.h"

namespace engine {
class Label;
}

namespace vandrell {
class CoinLayer;
class GhostRun;
class MyListener;
class PhysicsWorld;

// One run of one level. Creation builds the display, the physics world, the level and the
// character and shows a still first picture; 0.5 s later startGame schedules the frame loop
// and the touch handler. The scene never replaces itself: the popups that end or leave a run
// replace it, which destroys it (and with it the world, the listener and the rope).
//
// Everything runs on the main thread. The contact callback (gameOver) runs inside the world
// step, while the world is locked: it may only record; bodies and joints are destroyed later
// in the frame loop.
class GamePlayScene : public engine::Layer {
public:
    // z-orders of the scene's own children.
    static constexpr int kZBackground = 0;
    static constexpr int kZWorld = 1;
    static constexpr int kZFinishOverlay = 5;
    static constexpr int kZPauseMenu = 100;
    static constexpr int kZPanel = 500;
    // Above the coin panel and the timer too: a popup's dim covers the whole run.
    static constexpr int kZPopup = 600;
    // z-order of the rope batch in the world container.
    static constexpr int kZRope = 4;
    // Sprites the rope batch reserves room for at first.
    static constexpr size_t kRopeBatchCapacity = 29;
    // Seconds between creation and the start of the run.
    static constexpr float kStartDelay = 0.5f;
    // Where the character is built, in world-container points.
    static constexpr float kStartX = 350.0f;
    static constexpr float kStartY = 1600.0f;
    // The per-run seed is drawn from 0 to kSeedCount - 1.
    static constexpr int kSeedCount = 20;
    // Action tag of the finish overlay's animation.
    static constexpr int kTagAnimationFinish = 127;
    // z-order of the finish figure in the world container.
    static constexpr int kZFinishHero = 5;

    // A new engine scene whose only child is a new gameplay layer, autoreleased; null when the
    // layer could not be made (e.g. its level cannot be laid out). The director ignores a
    // null scene, so the screen that asked for the run stays.
    static engine::Scene* createScene();
    // The layer, autoreleased, or null when initialisation failed.
    static GamePlayScene* create();
    // A ghost's run: the run of record replayed, never shown itself (its owner mirrors its
    // figure), with no effects, sounds, coins, popups, store writes or trace lines; null when
    // its level cannot be laid out. Its frames come from stepGhost alone, under the ghost's
    // own random sequence (GhostRun holds it).
    static GamePlayScene* createGhost(const GhostRecord& record);
    // A ghost's next frame: its start before the first, then the taps of record due, then the
    // frame loop with the recorded dt. False once the record is played out, won or lost.
    bool stepGhost(const GhostRecord& record);

    ~GamePlayScene() override;
    // The frame loop (scheduled by startGame; run once with 0 at creation).
    void update(float dt) override;
    // The listener hears when the run comes on screen and when it leaves.
    void onEnter() override;
    // A won run left before its results were stored (paused during the finish walk, then
    // exit or replay) stores them on its way out, so the win is never lost.
    void onExit() override;
    // Replays: every body of the world (position, angle, velocities, awake) and the run's
    // state (timer, coins, won, lost, rope).
    void hashState(engine::StateHash& hash) const override;
    // Creation in the game's fixed order; false when the layer cannot be initialised or the
    // level cannot be laid out (logged). A refused level is refused before anything of the
    // run happens: no music, the bought power-ups stay in the store.
    bool init() override;
    // The touch handler: the first touch of the set throws or lets go of the rope. Nothing
    // once the run is lost.
    void onTouchesBegan(const std::vector<engine::Touch*>& touches);

    // --- the rope (the frame loop, the touch handler and the plane call these; tests may too)
    // A rope holds: the next call lets go and does nothing else. Otherwise a throw at
    // screenPoint (scene coordinates): it holds only on a solid pixel of a tower on screen.
    // Every call resets the world's gravity to (0, -24) first. Not inside the world step.
    void createRope(const engine::Vec2& screenPoint);
    // Lets go: the anchor and its joint are destroyed, the drawn rope falls away in pieces,
    // gravity and gravity scales are back to normal. Harmless without a rope. Not inside
    // the world step.
    void deleteRope();
    // The tower the rope would hold on at screenPoint, or null: towers from the last to the
    // first, the finish and towers without a sprite skipped, the collision image decides.
    Tree* isCatchFlat(const engine::Vec2& screenPoint) const;
    // Collision colour of a tower type at a point of its sprite's own space (y up).
    engine::Color4B getColor(int type, const engine::Vec2& point) const;
    // The point at distance d from b toward a (points or metres alike); b when a == b.
    static engine::Vec2 pointInLine(const engine::Vec2& a, const engine::Vec2& b, float d);
    // The swing rules, once per frame right after the body sync; nothing without a rope.
    void updateCharacter();
    // The plane's rope lets go in the first frame its timer passes 3 s (after the end checks).
    void planeRelease(float dt);

    // --- scenery and camera (frame loop steps, in the loop's order; tests may call them)
    // The bottom strips: laid from (0, 0), extended to 1.5 window widths right and half a
    // window left of the screen, pruned beyond two window widths either way; a strip is only
    // laid where it stays.
    void updateObsBotton();
    // The camera: the head (or the finish figure) 300 points from the left edge, lifted only
    // above mid-height. Nothing without a head.
    void updateContainPosition();
    // The run's timer in whole seconds; stopped for good once the run is won or lost.
    void updateDistance(float dt);
    // Every tower once: its sprite by the view, its motion (with the anchor for a held moving
    // tower).
    void updateTree(float dt);
    // Clouds off the view are pruned; then one new cloud if fewer than 15 remain (four random
    // draws).
    void updateCloud();

    // Opens the pause popup and stops the frame loop; a second request while paused, or one
    // once the end popup shows, does nothing. The pause button and the back key (not once the
    // run is lost) call it. Only one popup shows at a time.
    void showPause();

    // --- coins, power-ups and the end of the run (frame loop steps; tests may call them)
    // One frame of coin collection by the head; nothing once the run is won or lost. The
    // balance is stored after every pattern check and the coin panel refreshed.
    void checkCoin();
    // The finish test: the hand at or past 10 points left of the marker's centre wins. The
    // rope is let go, the scene's own listeners go (the pause button stays), the finish
    // animation starts and the character's bodies are destroyed. Not inside the world step.
    void checkGame();
    // One frame of the rebound flight (while it is under way): no rope, the head rises at
    // (5, 30) m/s; past 1800 points the flight ends with gravity (0, -12).
    void reboundFlight();

    // --- the run as the effects and the pilot read it
    bool isPaused() const { return paused; }
    bool hasWon() const { return won; }
    bool hasLost() const { return lost; }
    bool isStarted() const { return started; }
    int getLevel() const { return level; }
    int getCoins() const { return coins; }
    long getSeed() const { return seed; }
    float getElapsedTime() const { return elapsedTime; }
    // Frames the loop has run, the still first picture included.
    unsigned long getFramesRun() const { return framesRun; }
    // What replays this run: its seed, power-ups, frames and taps so far (time and finish
    // hash once won).
    const GhostRecord& getRecording() const { return recording; }
    // The run's own state: timer, won, lost, rope and every body (no coins: a ghost collects
    // none). Taken in the frame the run is won, it is the record's finish hash.
    uint64_t runHash() const;
    // The ghost this run races, or null.
    GhostRun* getGhostRun() const { return ghostRun.get(); }
    engine::Layer* getWorldContainer() const { return worldContainer; }
    CoinLayer* getCoinLayer() const { return coinLayer; }
    PhysicsWorld* getWorld() const { return world.get(); }
    const std::vector<b2Body*>& getCharacterBodies() const { return characterBodies; }
    b2Body* getHead() const { return head; }
    b2Body* getHand() const { return hand; }
    bool isRopeAttached() const { return ropeAttached; }
    Tree* getCaughtTree() const { return caughtTree; }
    b2Body* getAnchorBody() const { return anchorBody; }
    b2DistanceJoint* getRopeJoint() const { return ropeJoint; }
    VRope* getRope() const { return rope.get(); }
    engine::SpriteBatchNode* getRopeBatch() const { return ropeBatch; }
    const TreeList& getTrees() const { return trees; }
    engine::Sprite* getRedArea() const { return redArea; }
    const std::vector<engine::Sprite*>& getClouds() const { return clouds; }
    // The finish figure once the finish is reached, else null.
    engine::Sprite* getFinishHero() const { return finishHero; }
    engine::Sprite* getBackground() const { return background; }
    // The assists this run plays with (fixed at creation).
    const Assists& getAssists() const { return assists; }

    // --- who watches a run
    // Makes the listener of a new run, which the scene then owns, or null for none. Called
    // once per run in the middle of creation (display, level and character built).
    using ListenerFactory = std::function<std::unique_ptr<RunListener>(GamePlayScene& scene)>;
    // The factory every later run uses (the composition root sets it at start); an empty one
    // leaves runs unwatched.
    static void setListenerFactory(ListenerFactory factory);

protected:
    GamePlayScene() = default;

private:
    // --- creation
    bool initGhost(const GhostRecord& record);
    // The world, the level, the character and the camera, as both kinds of run build them.
    void buildRun();
    void readPowerUps();
    void seedRandom();
    void addDesign();
    void addPauseButton();
    void initWorld();
    void initGame();
    void addTimer();
    void initCharacter();
    void startGame();

    // --- frame loop steps
    // The frame loop's steps themselves; update adds the effects' look at the frame.
    void runFrame(float dt);
    void syncBodies();
    void forgetBody(const b2Body* body);
    void breakCharacter();
    void swingOnPlane(const b2Vec2& handAt, const b2Vec2& anchorAt);
    void keepRopeLength(const b2Vec2& handAt, const b2Vec2& anchorAt);
    void kickIfStalled();
    // A bottom strip with its lower left corner at corner (world-container points), put into
    // bottomStrips at index.
    void addObsBottom(const engine::Vec2& corner, int index);
    // The places right of at (left of at), one strip width apart, up to where the rules stop.
    void extendStripsRight(engine::Vec2 at, float windowWidth);
    void extendStripsLeft(engine::Vec2 at, float windowWidth);
    void pruneStrips(float windowWidth);
    float stripStep();
    // Screen x of a point in world-container coordinates.
    float screenX(const engine::Vec2& worldPoint) const;
    engine::AffineTransform containerToScreen;  // the world container's, taken once per update
    void setTimeText(const std::string& text);
    // The small mark beside the timer of a run with assists.
    void addAssistMark(engine::Node* plate);
    // Forgiving aim: the nearest point within the aim radius, on screen, where the rope
    // would hold; screenPoint itself when none.
    engine::Vec2 forgivingAim(const engine::Vec2& screenPoint) const;
    void pruneClouds(float windowWidth);
    void addCloud(float windowWidth);
    // The run starts hanging from the plane (before the frame loop is scheduled).
    void planeStart();
    // Instead of a loss, once per run: inside the world step, velocities only.
    void reboundCatch();
    // The same throw up for practice, which spends nothing.
    void practiceCatch();
    // The won run's character: sprites and bodies go, last to first.
    void destroyCharacter();
    // The finish overlay and the finish figure walking down from p (world-container points);
    // backToMain follows once it has landed and a second more has passed.
    void animationFinish(const engine::Vec2& p);
    void addFinishOverlay();
    void walkFinishHero(int hat);
    // The end of the run: the frame loop stops, the results are stored and flushed, and the
    // win or game-over popup is shown.
    void backToMain();
    void storeResults();
    void showEndPopup();
    // A won run faster than the level's ghost (or with none) becomes its ghost.
    void keepGhost();
    // Sounds and trace lines of the player's run; a ghost's make none.
    void playSound(const char* file);
    void trace(const std::string& line);

    // --- level, coins, character, rope
    void randomTreeInfo();
    void randomCoinInfo();
    // Destroys every joint of body (the rope joint on the hand included).
    void destroyJoint(b2Body* body);
    // Anchor, joint and drawn rope from the hand to q (world-container points).
    void attachRope(const engine::Vec2& q);
    // The contact callback: a character part started touching a bottom-strip edge. Runs
    // inside the world step: it only sets flags, velocities and actions.
    void gameOver();

    PowerUp powerUp;
    Assists assists;
    bool paused = false;
    bool won = false;
    bool lost = false;
    bool characterBroken = false;
    bool started = false;
    int runCoins = 0;
    int coins = 0;
    std::optional<int> coinsShown;  // the balance the coin panel shows, once refreshed
    int level = 0;
    long seed = 0;
    int gameOverCalls = 0;
    engine::Label* timeLabel = nullptr;   // owned by the timer plate
    int secondsShown = -1;                // what timeLabel reads; -1: "Locked"
    engine::Sprite* finishHero = nullptr; // owned by the world container
    engine::Sprite* redArea = nullptr;    // owned by the world container
    engine::Sprite* background = nullptr; // owned by this layer
    float elapsedTime = 0.0f;
    float ropeTimer = 0.0f;
    engine::Layer* worldContainer = nullptr;  // owned by this layer
    Tree* caughtTree = nullptr;               // not owned
    CoinLayer* coinLayer = nullptr;           // owned by this layer
    std::vector<b2Body*> characterBodies;
    b2Body* head = nullptr;
    b2Body* hand = nullptr;
    std::vector<engine::Sprite*> clouds;      // owned by the world container
    TreeList trees;                           // the level's towers, the finish, the plane
    LevelLayout layout;                       // read before the run starts, emptied by randomTreeInfo
    std::vector<engine::RefPtr<CollisionImage>> imageTrees;  // collision images, shared
    std::vector<b2Body*> bottomStrips;
    float stripStep_ = 0.0f;  // points from one strip to the next, once known
    CoinPatternList coinPatterns;
    b2Body* anchorBody = nullptr;
    b2DistanceJoint* ropeJoint = nullptr;
    engine::RefPtr<VRope> rope;
    engine::SpriteBatchNode* ropeBatch = nullptr;  // owned by the world container
    bool ropeAttached = false;
    std::unique_ptr<PhysicsWorld> world;
    std::unique_ptr<MyListener> listener;
    // Only watches the run: nothing it does reaches the physics, the timing or the store.
    std::unique_ptr<RunListener> runListener;
    bool lossTold = false;  // runListener has heard of the loss
    bool endPopupWaits = false;  // the run has ended under an open pause popup
    bool endPopupShown = false;
    bool resultsStored = false;
    bool ghost_ = false;    // this is a ghost's run (createGhost)
    unsigned long framesRun = 0;
    size_t ghostTapsDone = 0;
    GhostRecord recording;
    // The ghost beside this run: its world, its random sequence and its mirrored figure.
    std::unique_ptr<GhostRun> ghostRun;
    // The run's time less the ghost's, when the run finished first.
    std::optional<float> ghostLead;

    static ListenerFactory& listenerFactory();
    // Tests read the rest of the run's state through it.
    friend class GamePlayTestAccess;
};

}  // namespace vandrell
