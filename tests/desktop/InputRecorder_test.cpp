// SPDX-License-Identifier: MIT
// A recording replays what the game heard: written by InputRecorder, read back by the
// engine's script reader, the same events come out on the same frames, to the last bit.
#include "InputRecorder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/InputEvent.h"
#include "engine/ScriptedInput.h"

namespace fs = std::filesystem;
using engine::InputEvent;
using Type = engine::InputEvent::Type;

namespace {

// Pairs an event with the frame it is recorded under, so one table both feeds the recorder and
// gives the expected replay.
struct Heard {
    unsigned long frame;
    InputEvent event;
};

// Flattens an event to text so that whole lists compare with one EXPECT_EQ and a mismatch prints
// readably. The touch id is not part of the text.
std::string describe(unsigned long frame, const InputEvent& e) {
    std::ostringstream out;
    // Nine significant digits tell any two different floats apart. With the default six,
    // 835.676575 would print as 835.677 and hide a small loss.
    out.precision(9);
    out << frame << " type " << int(e.type) << " at " << e.x << "," << e.y << " key "
        << int(e.key) << " path " << e.path;
    return out.str();
}

class InputRecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Test name and process id keep tests running side by side from sharing a file.
        path_ = fs::temp_directory_path() /
                ("vandrell-recorder-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                 "-" + std::to_string(::getpid()) + ".txt");
    }
    // Removing a file that was never created is no error, which the test of a failed open relies
    // on.
    void TearDown() override { fs::remove(path_); }

    std::string text() const {
        std::ifstream in(path_);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    fs::path path_;
};

}  // namespace

TEST_F(InputRecorderTest, WhatWasHeardReplaysOnTheSameFramesToTheBit) {
    // Neither value is a short exact binary fraction, so a recorder that writes too few digits
    // fails here; 100.25 or 60.125 would not show it.
    const float x = 835.676575f, y = 1.0f / 3.0f;
    const std::vector<Heard> heard = {
        {3, InputEvent::touch(Type::TouchBegan, 7, x, y)},  // a tap: down and up at once
        {3, InputEvent::touch(Type::TouchEnded, 7, x, y)},
        {9, InputEvent::touch(Type::TouchBegan, 7, 100.25f, 50.0f)},  // a drag over frames
        {10, InputEvent::touch(Type::TouchMoved, 7, 90.5f, 50.0f)},
        {12, InputEvent::touch(Type::TouchMoved, 7, 60.125f, 52.0f)},
        {12, InputEvent::touch(Type::TouchEnded, 7, 60.125f, 52.0f)},
        {15, InputEvent::touch(Type::TouchBegan, 7, 4.0f, 4.0f)},  // held in one spot
        {17, InputEvent::touch(Type::TouchEnded, 7, 4.0f, 4.0f)},
        {20, InputEvent::keyEvent(Type::KeyPressed, engine::KeyCode::Back)},
        {20, InputEvent::keyEvent(Type::KeyReleased, engine::KeyCode::Back)},
        {22, InputEvent::fileDropped("/tmp/my city#2.plist")},
    };
    desktop::InputRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.open(path_.string(), {{"seed", "7"}, {"scene", "gameplay"}}, error))
        << error;
    for (const Heard& h : heard) recorder.record(h.frame, h.event);
    // Names a script line would not give back as they are: left out.
    for (const char* name : {"/tmp/two\nlines", "/tmp/blank at the end ", "/tmp/a #comment"}) {
        // The "#" in "my city#2.plist" above has no blank before it and must survive. None of
        // these three is in the expected list, so one that got through would fail the comparison.
        recorder.record(23, InputEvent::fileDropped(name));
    }
    // The closing frame comes back as the "frames" option, expected below although open() was
    // given only seed and scene.
    recorder.close(25);

    engine::ScriptedInput script;
    ASSERT_TRUE(script.parse(text(), error)) << error << "\n" << text();
    const std::vector<std::pair<std::string, std::string>> options{
        {"seed", "7"}, {"scene", "gameplay"}, {"frames", "25"}};
    EXPECT_EQ(script.getOptions(), options);
    std::vector<std::string> replayed, expected;
    for (unsigned long frame = 1; frame <= 25; ++frame) {
        std::vector<InputEvent> events;
        script.eventsForFrame(frame, events);
        for (const InputEvent& e : events) {
            // The game acts on a key's release; the replay presses and releases at once.
            if (e.type == Type::KeyPressed) continue;
            InputEvent same = e;
            same.touchId = 7;
            replayed.push_back(describe(frame, same));
        }
    }
    for (const Heard& h : heard) {
        // Presses are dropped here as in the replay, so the eleven events heard leave ten to
        // compare.
        if (h.event.type != Type::KeyPressed) expected.push_back(describe(h.frame, h.event));
    }
    EXPECT_EQ(replayed, expected) << text();
    // Down and up on one frame at one spot become a single tap line, while the touch held from
    // frame 15 to 17 needs its own down line.
    EXPECT_NE(text().find("3 tap "), std::string::npos) << text();
    EXPECT_NE(text().find("15 down 4 4\n"), std::string::npos) << text();
}

TEST_F(InputRecorderTest, AFileThatCannotBeWrittenIsNamed) {
    desktop::InputRecorder recorder;
    std::string error;
    EXPECT_FALSE(recorder.open("/nonexistent-folder/r.txt", {}, error));
    EXPECT_NE(error.find("/nonexistent-folder/r.txt"), std::string::npos) << error;
}
