// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

// The checks an encoded image passes before any decoder sees it, so that a damaged or hostile
// file is refused in time bounded by its size and before its pixels are allocated: the format
// must be the one its name says, its structure whole and its size sane. No decoding here.
class ImageFileCheck {
public:
    enum class Format { Png, Jpeg };
    // Largest width and height accepted (a full 8192 x 8192 RGBA image is 256 MiB).
    static constexpr int kMaxSide = 8192;
    // Largest encoded file read, in bytes.
    static constexpr size_t kMaxFileBytes = 64u << 20;
    // Most scans a JPEG may have; each one is a pass over the whole picture.
    static constexpr int kMaxJpegScans = 100;

    struct Header {
        Format format = Format::Png;
        int width = 0;
        int height = 0;
    };

    ImageFileCheck() = delete;

    // The format a file name asks for: ".png", ".jpg" or ".jpeg" in any case. False otherwise.
    static bool formatForName(const std::string& name, Format& out);
    // The format the first bytes show (for data without a name). False when neither.
    static bool formatOfData(const uint8_t* data, size_t size, Format& out);
    static const char* formatName(Format format);

    // Checks data as an image of format and reads its size. PNG: the signature, every chunk
    // inside the data with a matching CRC, IHDR first, image data, IEND. JPEG: the start
    // marker, every segment inside the data, a frame header, at most kMaxJpegScans scans, the
    // end marker. Width and height from 1 to kMaxSide. On failure returns false with why.
    static bool check(const uint8_t* data, size_t size, Format format, Header& out,
                      std::string& why);

private:
    static bool checkPng(const uint8_t* data, size_t size, Header& out, std::string& why);
    static bool checkJpeg(const uint8_t* data, size_t size, Header& out, std::string& why);
    static bool checkSize(const Header& header, std::string& why);
};

}  // namespace engine
