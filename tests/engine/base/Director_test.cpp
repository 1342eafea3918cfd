// SPDX-License-Identifier: MIT
// The frame loop: scenes, scripted input, traces, scene registry, files.
#include "EngineTest.h"

#include "engine/Application.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/HostBridge.h"
#include "engine/Layer.h"
#include "engine/SceneRegistry.h"
#include "engine/ScriptedInput.h"
#include "engine/Touch.h"

using namespace engine;

using DirectorTest = EngineTest;

namespace {
// Scene that reports its own end: the destructor adds one to an int owned by the test. That int
// must outlive the scene, and the pointer must not be null, since the destructor writes through it
// unchecked.
class CountingScene : public Scene {
public:
    static CountingScene* create(int* destroyed) {
        auto* s = new CountingScene();
        // Set before init() so that the counter is in place for the whole life of the scene once
        // it can be released.
        s->destroyed_ = destroyed;
        s->init();
        return engine::autoreleased(s);
    }
    ~CountingScene() override { ++*destroyed_; }

private:
    int* destroyed_ = nullptr;
};
}  // namespace

// The old scene must outlive the call that replaces it: the new one is running as soon as
// replaceScene returns, but the old one's destructor runs only during the next step. The count
// therefore goes from 0 to 1 across step(1), not across replaceScene.
TEST_F(DirectorTest, ReplacedSceneIsReleasedAfterTheFrame) {
    int destroyed = 0;
    director()->runWithScene(CountingScene::create(&destroyed));
    step(1);
    Scene* next = Scene::create();
    // The scene's name is what the trace prints after "scene replaced", so the last check depends
    // on it.
    next->setName("Next");
    director()->replaceScene(next);
    EXPECT_EQ(director()->getRunningScene(), next);
    EXPECT_TRUE(next->isRunning());
    EXPECT_EQ(destroyed, 0);
    step(1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(traces_.back(), "trace: scene replaced Next");
}

// A screen whose layer could not be made gives no scene, and the one showing stays.
TEST_F(DirectorTest, AScreenWithoutItsLayerLeavesTheRunningSceneShowing) {
    Scene* first = runScene();
    step(1);
    // createWith gives null when its layer is null, and that null goes straight into replaceScene,
    // which has to leave the running scene alone. A caller can thus chain the two calls without a
    // check of its own.
    director()->replaceScene(Scene::createWith("shop", nullptr));
    step(1);
    EXPECT_EQ(director()->getRunningScene(), first);
    Layer* layer = Layer::create();
    Scene* shop = Scene::createWith("shop", layer);
    ASSERT_NE(shop, nullptr);
    director()->replaceScene(shop);
    EXPECT_EQ(director()->getRunningScene(), shop);
    // createWith has already made the layer a child of the scene and given the scene its name,
    // which the trace below shows.
    EXPECT_EQ(layer->getParent(), shop);
    EXPECT_EQ(traces_.back(), "trace: scene replaced shop");
}

TEST_F(DirectorTest, ScenesAndLayersAreDesignSized) {
    // Comes before the scene and the layer are created, because both are expected to have the new
    // size straight from create(), with no frame run in between.
    director()->setDesignResolutionSize(1136, 640);
    EXPECT_EQ(director()->getVisibleSize(), Size(1136, 640));
    EXPECT_EQ(Scene::create()->getContentSize(), Size(1136, 640));
    EXPECT_EQ(Layer::create()->getContentSize(), Size(1136, 640));
    EXPECT_FLOAT_EQ(renderer()->getDesignWidth(), 1136);
}

// A tap is a began and an ended in the same frame, and a key line ends in a release in its own
// frame. Frame numbers in the script match getTotalFrames() as seen inside the callbacks, so "3
// tap" is heard while the count is 3.
TEST_F(DirectorTest, ScriptedTapsAndKeysArriveAtTheirFrames) {
    Scene* scene = runScene();
    std::vector<std::string> heard;
    auto* touch = EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [&](Touch* t, Event*) {
        // int() cuts the fraction off, so the scripted y of 200.5 is written as 200 in the
        // expected text.
        heard.push_back("began " + std::to_string(director()->getTotalFrames()) + " " +
                        std::to_string(int(t->getLocation().x)) + "," + std::to_string(int(t->getLocation().y)));
        return true;
    };
    touch->onTouchEnded = [&](Touch*, Event*) { heard.push_back("ended"); };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, scene);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&](KeyCode k, Event*) {
        heard.push_back(std::string("key ") + keyCodeName(k) + " " + std::to_string(director()->getTotalFrames()));
    };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);

    auto script = std::make_unique<ScriptedInput>();
    std::string error;
    // The comment line and the blank line must be skipped without becoming commands or errors.
    ASSERT_TRUE(script->parse("# comment\n3 tap 100 200.5\n\n5 key back\n", error)) << error;
    EXPECT_EQ(script->getLastFrame(), 5u);
    director()->setScriptedInput(std::move(script));
    // One frame more than the script's last, so an event delivered late or twice would show up in
    // the list.
    step(6);
    std::vector<std::string> expected{"began 3 100,200", "ended", "key back 5"};
    EXPECT_EQ(heard, expected);
}

namespace {
// The touches a scripted run makes the scene hear, one line each: frame, phase, point, and
// " other" for a finger that is not fingerId.
class ScriptedTouchTest : public DirectorTest {
protected:
    // Runs the script for the given number of frames in a new running scene and returns what a
    // touch listener on that scene heard. The listener's callbacks refer to locals of this method,
    // so a caller must not run further frames with touches after it returns. Through kept the
    // caller can look at the script afterwards.
    std::vector<std::string> touchesHeard(const std::string& text, int fingerId, int frames,
                                          ScriptedInput** kept = nullptr) {
        Scene* scene = runScene();
        std::vector<std::string> heard;
        auto note = [&](const char* what, Touch* t) {
            heard.push_back(std::to_string(director()->getTotalFrames()) + " " + what + " " +
                            std::to_string(int(t->getLocation().x)) + "," +
                            std::to_string(int(t->getLocation().y)) +
                            (t->getId() == fingerId ? "" : " other"));
        };
        auto* touch = EventListenerTouchOneByOne::create();
        touch->onTouchBegan = [&](Touch* t, Event*) {
            note("began", t);
            return true;
        };
        touch->onTouchMoved = [&](Touch* t, Event*) { note("moved", t); };
        touch->onTouchEnded = [&](Touch* t, Event*) { note("ended", t); };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, scene);
        auto script = std::make_unique<ScriptedInput>();
        std::string error;
        EXPECT_TRUE(script->parse(text, error)) << error;
        // Taken before the move, after which script is null. The director owns the script from
        // then on, so the caller's pointer is valid only as long as the director keeps it.
        if (kept) *kept = script.get();
        director()->setScriptedInput(std::move(script));
        step(frames);
        return heard;
    }
};
}  // namespace

// A drag is one finger: down on its frame, a step along the line on each of the next ones, up
// at the end point with the last step. A tap meanwhile is another finger.
TEST_F(ScriptedTouchTest, AScriptedDragMovesOneTouchOverItsFrames) {
    ScriptedInput* script = nullptr;
    // Three steps from (400,100) to (100,160) move the point by (-100,+20) each: 300,120 on frame
    // 3, 200,140 on frame 4 and 100,160 on frame 5. The last frame is thus 2 + 3 = 5. On frame 3
    // the drag's move comes before the tap because its line stands first in the script.
    const std::vector<std::string> heard = touchesHeard(
        "2 drag 400 100 100 160 3\n3 tap 7 8\n", ScriptedInput::kDragTouchId, 7, &script);
    EXPECT_EQ(script->getLastFrame(), 5u);
    std::vector<std::string> expected{"2 began 400,100", "3 moved 300,120",  "3 began 7,8 other",
                                      "3 ended 7,8 other", "4 moved 200,140", "5 moved 100,160",
                                      "5 ended 100,160"};
    EXPECT_EQ(heard, expected);
}

// A touch held over frames, as a recording writes a person's, is the same finger as taps;
// option lines are kept for the host and are no input.
TEST_F(ScriptedTouchTest, ScriptedHeldTouchesAndOptions) {
    ScriptedInput* script = nullptr;
    const std::vector<std::string> heard =
        touchesHeard("option seed 7\n2 down 10 20\n3 move 15.5 20\n4 move 30 25\n"
                     "4 up 30 25\noption level 12\n6 tap 1 2\n",
                     ScriptedInput::kTouchId, 7, &script);
    // Options keep the order of the script and their values stay text. They have no frame number,
    // so they do not change the last frame, which is 6 from the tap.
    const std::vector<std::pair<std::string, std::string>> options{{"seed", "7"},
                                                                   {"level", "12"}};
    EXPECT_EQ(script->getOptions(), options);
    EXPECT_EQ(script->getLastFrame(), 6u);
    std::vector<std::string> expected{"2 began 10,20", "3 moved 15,20", "4 moved 30,25",
                                      "4 ended 30,25", "6 began 1,2",   "6 ended 1,2"};
    EXPECT_EQ(heard, expected);
}

// What a recording sees: every touch and key the game hears, in order, and nothing while the
// frame loop is stopped.
TEST_F(DirectorTest, TheInputObserverSeesWhatTheGameHears) {
    runScene();
    std::vector<std::string> seen;
    // The observer writes into the local list, and each entry starts with the frame count, which
    // shows when the event was heard as well as that it was.
    director()->setInputObserver([&](const InputEvent& e) {
        seen.push_back(std::to_string(director()->getTotalFrames()) + " " +
                       std::to_string(int(e.type)) + " " + std::to_string(int(e.x)));
    });
    director()->queueInput(InputEvent::touch(InputEvent::Type::TouchBegan, 1, 5, 6));
    director()->queueInput(InputEvent::touch(InputEvent::Type::TouchEnded, 1, 5, 6));
    step(1);
    director()->stopAnimation();
    // Queued while the loop is stopped, this touch is dropped and not held back: x = 7 does not
    // appear even after startAnimation().
    director()->queueInput(InputEvent::touch(InputEvent::Type::TouchBegan, 1, 7, 8));
    step(1);
    director()->startAnimation();
    director()->queueInput(InputEvent::keyEvent(InputEvent::Type::KeyReleased, KeyCode::Back));
    step(1);
    director()->setInputObserver(nullptr);
    director()->queueInput(InputEvent::touch(InputEvent::Type::TouchBegan, 1, 9, 9));
    step(1);
    // The key's frame is 3 because the step made while stopped still counted as frame 2. A key
    // event carries no point, so its x reads 0. The touch at 9 is missing because the observer was
    // removed before it.
    const std::vector<std::string> expected{
        "1 " + std::to_string(int(InputEvent::Type::TouchBegan)) + " 5",
        "1 " + std::to_string(int(InputEvent::Type::TouchEnded)) + " 5",
        "3 " + std::to_string(int(InputEvent::Type::KeyReleased)) + " 0"};
    EXPECT_EQ(seen, expected);
}

// Headless runs draw only the frames with a screenshot due, whether the script or the host
// asked for it; the others still update.
TEST_F(DirectorTest, ScreenshotFramesOnlyDrawsJustThoseFrames) {
    runScene();
    director()->setDrawPolicy(DrawPolicy::ScreenshotFramesOnly);
    auto script = std::make_unique<ScriptedInput>();
    std::string error;
    ASSERT_TRUE(script->parse("3 screenshot a.png\n", error)) << error;
    director()->setScriptedInput(std::move(script));
    step(4);
    // The script has nothing left for frames 5 and 6, so the one frame drawn in the next two steps
    // is due to this request alone.
    director()->requestScreenshot((dir_ / "b.png").string());
    step(2);
    // Undrawn frames still count: 6 frames have run but only 2 were drawn, frame 3 for the script
    // and one for the host. Three more under EveryFrame make 5.
    EXPECT_EQ(director()->getTotalFrames(), 6u);
    EXPECT_EQ(renderer()->getFramesEnded(), 2);
    director()->setDrawPolicy(DrawPolicy::EveryFrame);
    step(3);
    EXPECT_EQ(renderer()->getFramesEnded(), 5);
}

TEST_F(DirectorTest, ScriptErrorsNameTheLine) {
    // Covers frame 0 (counting starts at 1), words that are not numbers, too few or too many
    // values, unknown keys and commands, and drags whose step count is 0 or not whole.
    // 18446744073709551615 is the largest 64-bit frame number, valid by itself, but a drag of one
    // step from there would end past it.
    const char* bad[] = {"0 tap 1 2",         "x tap 1 2",           "3 tap 1",
                         "3 tap 1 2 3",       "3 key home",          "3 screenshot",
                         "3 jump",            "3 drag 1 2 3 4",      "3 drag 1 2 3 4 0",
                         "3 drag 1 2 3 4 5 6", "3 drag 1 2 3 4 2.5", "99999999999999999999 tap 1 2",
                         "18446744073709551615 drag 1 2 3 4 1",      "3 down 1",
                         "3 up 1 2 3",        "option seed",         "option seed 1 2"};
    for (const char* line : bad) {
        ScriptedInput script;
        std::string error;
        EXPECT_FALSE(script.parse(std::string("1 tap 0 0\n") + line, error)) << line;
        EXPECT_EQ(error.rfind("line 2:", 0), 0u) << error;
        EXPECT_TRUE(script.getCommands().empty());
    }
    ScriptedInput script;
    std::string error;
    // One more than the largest 64-bit number, so the parser must notice the overflow and not wrap
    // round to frame 0.
    EXPECT_FALSE(script.parse("18446744073709551616 key back\n", error));
    EXPECT_EQ(error, "line 1: frame number 18446744073709551616 is out of range (1 to "
                     "18446744073709551615)");
    // A screenshot name runs to the end of the line and may hold spaces, so a # starts a comment
    // only after a blank or a tab: "shot#2.png" keeps its #, while the text after the spaces is
    // cut off along with them. The same object that just failed can parse again.
    ASSERT_TRUE(script.parse("7 screenshot out dir/shot 1.png\n"
                             "8 screenshot shot#2.png   # a comment after the name\n"
                             "9 tap 1 2\t# a comment after a tab\n",
                             error))
        << error;
    EXPECT_EQ(script.screenshotsForFrame(7), std::vector<std::string>{"out dir/shot 1.png"});
    EXPECT_EQ(script.screenshotsForFrame(8), std::vector<std::string>{"shot#2.png"});
    EXPECT_EQ(script.getLastFrame(), 9u);
}

// Each frame's events come in the script's line order, whatever order the frames are in the
// file and whatever order they are asked for (the director asks in order; replays may not).
TEST_F(DirectorTest, ScriptEventsComeInLineOrderWhateverOrderFramesAreAskedFor) {
    ScriptedInput script;
    std::string error;
    ASSERT_TRUE(script.parse("4 tap 40 0\n2 drag 0 0 30 0 3\n3 key back\n3 tap 30 0\n"
                             "2 drag 0 9 0 90 1\n5 tap 50 0\n",
                             error))
        << error;
    // Writes one frame's events as "type@x,y " text, so that whole frames can be compared as
    // strings. The vector is new for each call, so nothing carries over from the frame asked for
    // before.
    auto frame = [&](unsigned long f) {
        std::vector<InputEvent> events;
        script.eventsForFrame(f, events);
        std::string text;
        for (const InputEvent& e : events) {
            text += std::to_string(int(e.type)) + "@" + std::to_string(int(e.x)) + "," +
                    std::to_string(int(e.y)) + " ";
        }
        return text;
    };
    std::vector<std::string> forward;
    for (unsigned long f = 1; f <= 6; ++f) forward.push_back(frame(f));
    using T = InputEvent::Type;
    // Builds the same text as frame() for one expected event, including the trailing space that
    // separates entries.
    auto ev = [](T t, int x, int y) {
        return std::to_string(int(t)) + "@" + std::to_string(x) + "," + std::to_string(y) + " ";
    };
    EXPECT_EQ(forward[1], ev(T::TouchBegan, 0, 0) + ev(T::TouchBegan, 0, 9));
    // Frame 3 by script line: the first drag's step (30 / 3 = 10), the key's press and release,
    // the tap at 30, then the second drag, whose single step both moves to (0,90) and ends there.
    EXPECT_EQ(forward[2], ev(T::TouchMoved, 10, 0) + ev(T::KeyPressed, 0, 0) +
                              ev(T::KeyReleased, 0, 0) + ev(T::TouchBegan, 30, 0) +
                              ev(T::TouchEnded, 30, 0) + ev(T::TouchMoved, 0, 90) +
                              ev(T::TouchEnded, 0, 90));
    // The tap at 40 stands on the first line of the script, so it comes before the step of a drag
    // that began two frames earlier.
    EXPECT_EQ(forward[3], ev(T::TouchBegan, 40, 0) + ev(T::TouchEnded, 40, 0) +
                              ev(T::TouchMoved, 20, 0));
    EXPECT_EQ(forward[5], "");
    // Jumps back and forth, so an answer that depended on the frame asked for before would differ
    // from the forward pass.
    const unsigned long backwards[] = {3, 2, 6, 4, 1, 5};
    for (unsigned long f : backwards) EXPECT_EQ(frame(f), forward[f - 1]) << "frame " << f;
}

// A script file is read only up to its limit: a device that never ends and a huge file are
// refused at once, naming the limit.
TEST_F(DirectorTest, ScriptFilesPastTheLimitAreRefusedUnread) {
    writeFile("huge.txt", "1 tap 1 2\n");
    // Growing the file fills it with zero bytes, one byte past the limit. For /dev/zero no useful
    // size is known beforehand, so there the limit has to hold while reading.
    std::filesystem::resize_file(path("huge.txt"), ScriptedInput::kMaxFileBytes + 1);
    for (const std::string& file : {std::string("/dev/zero"), path("huge.txt")}) {
        ScriptedInput script;
        std::string error;
        EXPECT_FALSE(script.loadFile(file, error));
        EXPECT_EQ(error, "script " + file + " is refused: it is larger than 16 MiB");
    }
    ScriptedInput script;
    std::string error;
    std::filesystem::resize_file(path("huge.txt"), ScriptedInput::kMaxFileBytes);
    EXPECT_FALSE(script.loadFile(path("huge.txt"), error));
    EXPECT_NE(error.find("line 2"), std::string::npos) << "read to the limit: " << error;
}

TEST_F(DirectorTest, FocusLossStopsTheLoopThroughTheApplication) {
    // Nothing here hands app to the director, so constructing it must be enough for the director
    // to reach it. The override counts the call and then passes it on, as the base's handling
    // belongs to what is tested.
    struct App : Application {
        bool applicationDidFinishLaunching() override { return true; }
        void applicationDidEnterBackground() override {
            ++backgrounds;
            Application::applicationDidEnterBackground();
        }
        int backgrounds = 0;
    } app;
    Scene* scene = runScene();
    int updates = 0;
    scene->schedule([&](float) { ++updates; }, 0.0f, "u");
    director()->queueInput(InputEvent::simple(InputEvent::Type::FocusLost));
    // No update and no drawn frame in five steps: the focus event takes effect before the first of
    // these frames gets to its updates.
    step(5);
    EXPECT_EQ(app.backgrounds, 1);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(renderer()->getFramesEnded(), 0);
    director()->queueInput(InputEvent::simple(InputEvent::Type::FocusGained));
    // Focus coming back restarts the loop within the same step, so the timer with interval 0 fires
    // once already in this frame.
    step(1);
    EXPECT_EQ(updates, 1);
    director()->queueInput(InputEvent::simple(InputEvent::Type::Quit));
    step(1);
    EXPECT_TRUE(director()->isEnded());
}

// A dropped file reaches the application with its name, from the backend's input and from a
// script, and while the frame loop is stopped too (it comes from another, focused window);
// a recording sees it.
TEST_F(DirectorTest, ADroppedFileReachesTheApplicationEvenWhenStopped) {
    struct App : Application {
        bool applicationDidFinishLaunching() override { return true; }
        void applicationDidDropFile(const std::string& path) override { dropped.push_back(path); }
        std::vector<std::string> dropped;
    } app;
    runScene();
    int observed = 0;
    director()->setInputObserver([&](const InputEvent& e) {
        observed += e.type == InputEvent::Type::FileDropped;
    });
    auto script = std::make_unique<ScriptedInput>();
    std::string error;
    // The blanks around the name are dropped and the one inside it stays, giving "cities/a
    // b.plist".
    ASSERT_TRUE(script->parse("2 drop  cities/a b.plist \n", error)) << error;
    director()->setScriptedInput(std::move(script));
    // Stopped before the first step, so both drops arrive in a stopped loop. The scripted one
    // shows that script frames go on counting then.
    director()->stopAnimation();
    director()->queueInput(InputEvent::fileDropped("/tmp/one.plist"));
    step(2);
    EXPECT_EQ(app.dropped, (std::vector<std::string>{"/tmp/one.plist", "cities/a b.plist"}));
    EXPECT_EQ(observed, 2);
    ScriptedInput empty;
    EXPECT_FALSE(empty.parse("3 drop\n", error));
    EXPECT_NE(error.find("expected '<frame> drop <file>'"), std::string::npos) << error;
}

TEST_F(DirectorTest, RegistryCreatesScenesByName) {
    // Static, so that repeated runs of this test in one process register the name only once.
    static SceneRegistry::Registration reg("test-empty", [] {
        Scene* s = Scene::create();
        s->setName("test-empty");
        return s;
    });
    EXPECT_TRUE(SceneRegistry::has("test-empty"));
    Scene* s = SceneRegistry::create("test-empty");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getName(), "test-empty");
    EXPECT_EQ(SceneRegistry::create("no-such-scene"), nullptr);
}

TEST_F(DirectorTest, HostCallsAreTracedAndFailWithoutAMethod) {
    HostBridge* host = director()->getHostBridge();
    // Without a method the call returns false but is still traced, and with one it returns the
    // method's result. The whole trace list is compared, so anything else that traces in this test
    // would break it.
    EXPECT_FALSE(host->call("openRate"));
    host->setMethod("openPolicy", [] { return true; });
    EXPECT_TRUE(host->call("openPolicy"));
    std::vector<std::string> expected{"trace: host call openRate", "trace: host call openPolicy"};
    EXPECT_EQ(traces_, expected);
}

TEST_F(DirectorTest, FilesResolveThroughSearchPathsInOrder) {
    files()->setSearchPaths({"res", "fonts", "data"});
    writeFile("data/a.txt", "data");
    writeFile("fonts/a.txt", "fonts");
    writeFile("data/coin_1", "0.5\n1 0 1\n");
    // Both folders hold a.txt, and fonts wins because it stands before data in the search paths.
    EXPECT_EQ(files()->getStringFromFile("a.txt"), "fonts");
    EXPECT_EQ(files()->fullPathForFilename("coin_1"), path("data/coin_1"));
    EXPECT_TRUE(files()->isFileExist("coin_1"));
    EXPECT_FALSE(files()->isFileExist("coin_7"));
    EXPECT_EQ(files()->getStringFromFile("coin_7"), "");
    // Asking whether coin_7 exists logs nothing; only the failed read does, which makes exactly
    // one log line for the two calls.
    EXPECT_EQ(countLogs("coin_7"), 1);
    EXPECT_EQ(files()->fullPathForFilename(path("data/a.txt")), path("data/a.txt"));
    EXPECT_EQ(files()->getWritablePath().back(), '/');
}

// A name found once is not looked for on disk again until the paths change; a missing one is
// looked for each time, so a file that appears later is found.
TEST_F(DirectorTest, FoundPathsAreKeptUntilThePathsChange) {
    files()->setSearchPaths({"res", "data"});
    writeFile("data/a.txt", "data");
    EXPECT_EQ(files()->fullPathForFilename("a.txt"), path("data/a.txt"));
    // res comes before data, so a new search would now find this file. The next check still
    // expects the path in data, which shows that the kept one is used.
    writeFile("res/a.txt", "res");
    EXPECT_EQ(files()->fullPathForFilename("a.txt"), path("data/a.txt"));
    EXPECT_EQ(files()->fullPathForFilename("b.txt"), "");
    writeFile("data/b.txt", "late");
    EXPECT_EQ(files()->fullPathForFilename("b.txt"), path("data/b.txt"));
    // Setting the same list again still drops the kept paths, so a.txt is now found in res.
    files()->setSearchPaths({"res", "data"});
    EXPECT_EQ(files()->fullPathForFilename("a.txt"), path("res/a.txt"));
    // A new root drops them as well: b.txt lies in the old root's data folder and is no longer
    // found, although its path had been kept.
    files()->setResourceRoot((dir_ / "res").string());
    EXPECT_EQ(files()->fullPathForFilename("a.txt"), path("res/a.txt"));
    EXPECT_EQ(files()->fullPathForFilename("b.txt"), "");
}
