// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

// Encodes mono samples (-1..1) at 44.1 kHz as a 128 kbit/s constant-rate MP3 with LAME,
// including the LAME info frame so that decoders can trim the encoder's delay and padding and
// a loop plays back without a gap.
class Mp3Writer {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kBitrate = 128;

    // Throws std::runtime_error when LAME fails or the file cannot be written.
    static void write(const std::vector<float>& samples, const std::string& path);
};
