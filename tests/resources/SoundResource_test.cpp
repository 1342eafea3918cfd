// SPDX-License-Identifier: MIT
// Every sound is a real 128 kbit/s, 44.1 kHz MP3 that decodes, effects are short, loops are
// long and seamless, and levels sit where the mix wants them.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <memory>

#include "ResourceRootTest.h"

using SoundResourceTest = ResourceRootTest;

namespace {

// Checks the sounds in two ways: by reading the bits of the first MPEG frame header, and by
// decoding through an external mpg123 process and measuring the samples. The manifest supplies the
// names for the first two tests, while the seam test walks this list directly. isLoop() sorts the
// manifest's names into loops and effects, which get different limits for length and level.
const char* const kLoops[] = {"menu_loop.mp3", "choose_map.mp3", "gameplay_loop.mp3",
                              "over_loop.mp3"};

bool isLoop(const std::string& name) {
    for (const char* loop : kLoops) {
        // manifestUnder("res") strips only the leading "res/", so a loop arrives here as
        // "sound/menu_loop.mp3".
        if (name == std::string("sound/") + loop) return true;
    }
    return false;
}

struct PipeCloser {
    void operator()(FILE* f) const { pclose(f); }
};

// Decodes with the mpg123 program to 16-bit mono samples; false when it fails.
bool decode(const std::string& path, std::vector<int16_t>& samples) {
    const std::string command =
        std::string("'") + VANDRELL_MPG123 + "' -q -s -e s16 --mono '" + path + "' 2>/dev/null";
    std::unique_ptr<FILE, PipeCloser> pipe(popen(command.c_str(), "r"));
    if (!pipe) return false;
    int16_t buffer[4096];
    size_t n;
    while ((n = fread(buffer, sizeof(int16_t), 4096, pipe.get())) > 0) {
        samples.insert(samples.end(), buffer, buffer + n);
    }
    // release() takes the pipe out of the unique_ptr so that it is closed once, here, where the
    // exit status can be read; a nonzero status fails the decode even if some samples came
    // through.
    return pclose(pipe.release()) == 0 && !samples.empty();
}

// The first MPEG audio frame header after any ID3 tag.
bool firstFrame(const std::string& bytes, unsigned& header) {
    size_t i = 0;
    if (bytes.compare(0, 3, "ID3") == 0 && bytes.size() > 10) {
        // The tag stores its size seven bits to a byte and leaves out its own ten-byte header:
        // size bytes 0, 0, 2, 1 give 2 * 128 + 1 = 257, so the search starts at byte 267.
        i = 10 + ((bytes[6] & 0x7f) << 21 | (bytes[7] & 0x7f) << 14 | (bytes[8] & 0x7f) << 7 |
                  (bytes[9] & 0x7f));
    }
    for (; i + 4 <= bytes.size(); ++i) {
        const auto b = [&](size_t k) { return unsigned(static_cast<unsigned char>(bytes[i + k])); };
        if (b(0) == 0xff && (b(1) & 0xe0) == 0xe0) {
            header = b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
            return true;
        }
    }
    return false;
}

double peakDb(const std::vector<int16_t>& s) {
    int peak = 0;
    for (int16_t v : s) peak = std::max(peak, std::abs(int(v)));
    // Silence counts as a peak of 1, about -90 dB, which keeps log10 away from zero; a peak of
    // 16384 gives about -6 dB.
    return 20 * std::log10(std::max(1, peak) / 32768.0);
}

}  // namespace

TEST_F(SoundResourceTest, EverySoundIsA128kbps44kHzMp3) {
    int sounds = 0;
    for (const std::string& name : manifestUnder("res")) {
        if (!endsWith(name, ".mp3")) continue;
        ++sounds;
        unsigned header = 0;
        ASSERT_TRUE(firstFrame(readBytes(root() + "/res/" + name), header)) << name;
        EXPECT_EQ((header >> 19) & 3, 3u) << name << ": MPEG-1";
        EXPECT_EQ((header >> 17) & 3, 1u) << name << ": layer III";
        EXPECT_EQ((header >> 12) & 15, 9u) << name << ": 128 kbit/s";
        EXPECT_EQ((header >> 10) & 3, 0u) << name << ": 44.1 kHz";
    }
    // An unreadable manifest yields no names, so the loop would check nothing; the exact count
    // makes that case fail.
    EXPECT_EQ(sounds, 17);
}

TEST_F(SoundResourceTest, EffectsAreShortAndLoudLoopsLongAndQuieter) {
    for (const std::string& name : manifestUnder("res")) {
        if (!endsWith(name, ".mp3")) continue;
        SCOPED_TRACE(name);
        std::vector<int16_t> s;
        ASSERT_TRUE(decode(root() + "/res/" + name, s)) << "mpg123 cannot decode it";
        const double seconds = s.size() / 44100.0;
        const double peak = peakDb(s);
        EXPECT_LT(peak, -0.5) << "clips";
        if (isLoop(name)) {
            EXPECT_GE(seconds, 8.0);
            EXPECT_LE(seconds, 16.0);
            // Set at -6 dBFS; the encoder moves peaks by about a decibel.
            EXPECT_GT(peak, -8.0);
            EXPECT_LT(peak, -5.0);
        } else {
            EXPECT_GE(seconds, 0.06);
            EXPECT_LE(seconds, 0.4 + 0.001);
            EXPECT_GT(peak, -3.0);
        }
    }
}

TEST_F(SoundResourceTest, LoopsMeetThemselvesWithoutAJump) {
    for (const char* loop : kLoops) {
        SCOPED_TRACE(loop);
        std::vector<int16_t> s;
        ASSERT_TRUE(decode(root() + "/res/sound/" + loop, s));
        std::vector<int> steps;
        for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
        // Only the element at the 99 % position needs to be in its sorted place, which is cheaper
        // than a full sort. The step from the last sample back to the first may be as large as
        // that one.
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
        const int typical = steps[steps.size() * 99 / 100];
        EXPECT_LE(std::abs(s.front() - s.back()), typical) << "the loop clicks where it wraps";
    }
}
