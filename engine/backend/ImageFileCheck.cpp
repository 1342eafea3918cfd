// SPDX-License-Identifier: MIT
#include "backend/ImageFileCheck.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include <zlib.h>

namespace engine {

namespace {

const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Reads four bytes, most significant first, as PNG stores numbers: 00 00 01 00 gives 256. Each
// byte is widened before its shift, since a byte of 0x80 or more moved up 24 bits would not fit an
// int.
uint32_t be32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}
unsigned be16(const uint8_t* p) { return unsigned(p[0]) << 8 | p[1]; }

// The CRC-32 of PNG chunks (ISO 3309), zlib's: several times quicker than a byte table.
uint32_t crc32(const uint8_t* data, size_t size) {
    uLong crc = ::crc32(0L, Z_NULL, 0);
    // zlib takes the length as a uInt, which can be narrower than size_t, so the data goes in
    // pieces of at most 1 GiB with the running crc carried from one to the next.
    for (size_t done = 0; done < size;) {
        const uInt part = uInt(std::min<size_t>(size - done, 1u << 30));
        crc = ::crc32(crc, data + done, part);
        done += part;
    }
    return uint32_t(crc);
}

// Bytes that are not letters become '?', which keeps a damaged type printable in the error text;
// such a name can't equal IHDR, IDAT or IEND.
std::string chunkName(const uint8_t* type) {
    std::string name;
    for (int i = 0; i < 4; ++i) {
        name += std::isalpha(type[i]) ? char(type[i]) : '?';
    }
    return name;
}

// C4, C8 and CC lie inside the range but are not frame headers. Taking C4 (Huffman tables) for one
// would make checkJpeg read a size out of table bytes.
bool isJpegFrameMarker(unsigned m) {
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

// Skips the entropy-coded data after a scan header: up to the next marker that is not a
// stuffed 0xFF00 or a restart marker. Returns the marker's position, or size when none.
size_t skipScanData(const uint8_t* data, size_t size, size_t i) {
    for (; i + 1 < size; ++i) {
        if (data[i] != 0xFF) continue;
        uint8_t next = data[i + 1];
        // On FF FF D9 the first pair is passed over and the second FF is returned, so fill bytes
        // don't hide a marker. A lone FF as the last byte counts as no marker.
        if (next != 0x00 && next != 0xFF && !(next >= 0xD0 && next <= 0xD7)) return i;
    }
    return size;
}

}  // namespace

bool ImageFileCheck::formatForName(const std::string& name, Format& out) {
    // Stopping at a slash too keeps a dot in a directory name from counting: "a.b/pic" finds the
    // slash and is refused, "a.b/pic.PNG" finds the last dot and gives png.
    size_t dot = name.find_last_of("./");
    if (dot == std::string::npos || name[dot] != '.') return false;
    std::string ext = name.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (ext == "png") {
        out = Format::Png;
    } else if (ext == "jpg" || ext == "jpeg") {
        out = Format::Jpeg;
    } else {
        return false;
    }
    return true;
}

bool ImageFileCheck::formatOfData(const uint8_t* data, size_t size, Format& out) {
    if (size >= 8 && std::memcmp(data, kPngSignature, 8) == 0) {
        out = Format::Png;
    } else if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) {
        out = Format::Jpeg;
    } else {
        return false;
    }
    return true;
}

const char* ImageFileCheck::formatName(Format format) {
    return format == Format::Png ? "PNG" : "JPEG";
}

bool ImageFileCheck::check(const uint8_t* data, size_t size, Format format, Header& out,
                           std::string& why) {
    out = Header();
    out.format = format;
    if (size > kMaxFileBytes) {
        why = "the file is larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB";
        return false;
    }
    // The size is judged only once the structure has passed, so a damaged file is reported as
    // damaged whatever size it claims. After a failure out may already hold a width and height;
    // they count only when this returns true.
    bool ok =
        format == Format::Png ? checkPng(data, size, out, why) : checkJpeg(data, size, out, why);
    return ok && checkSize(out, why);
}

bool ImageFileCheck::checkSize(const Header& header, std::string& why) {
    if (header.width >= 1 && header.height >= 1 && header.width <= kMaxSide &&
        header.height <= kMaxSide) {
        return true;
    }
    why = "its size " + std::to_string(header.width) + " x " + std::to_string(header.height) +
          " is outside 1 x 1 to " + std::to_string(kMaxSide) + " x " + std::to_string(kMaxSide);
    return false;
}

bool ImageFileCheck::checkPng(const uint8_t* data, size_t size, Header& out, std::string& why) {
    if (size < 8 || std::memcmp(data, kPngSignature, 8) != 0) {
        why = "not a PNG file";
        return false;
    }
    bool sawData = false;
    for (size_t at = 8; at < size;) {
        // A chunk takes at least 12 bytes: length, type and CRC of 4 each. This test also keeps
        // size - at - 12 below from wrapping around.
        if (size - at < 12) break;
        const uint32_t length = be32(data + at);
        const uint8_t* type = data + at + 4;
        const std::string name = chunkName(type);
        // Compared by subtraction, so a huge length can't overflow a sum. With 45 bytes and at =
        // 8, up to 25 bytes of chunk data fit.
        if (length > 0x7FFFFFFFu || length > size - at - 12) {
            why = "damaged PNG: chunk " + name + " runs past the end of the file";
            return false;
        }
        // The CRC covers the type and the data but not the length field, hence length + 4 bytes
        // from type; the stored value follows right after them.
        if (crc32(type, length + 4) != be32(type + 4 + length)) {
            why = "damaged PNG: chunk " + name + " fails its checksum";
            return false;
        }
        if (at == 8) {
            if (name != "IHDR" || length != 13) {
                why = "damaged PNG: it does not start with its header";
                return false;
            }
            // Clamped because a value above the int range could turn negative; checkSize then
            // refuses the clamped number as too large.
            out.width = int(std::min<uint32_t>(be32(type + 4), 0x7FFFFFFF));
            out.height = int(std::min<uint32_t>(be32(type + 8), 0x7FFFFFFF));
        }
        if (name == "IDAT") sawData = true;
        if (name == "IEND") {
            if (sawData) return true;
            break;
        }
        at += 12 + size_t(length);
    }
    why = sawData ? "damaged PNG: it ends before its end chunk" : "damaged PNG: no image data";
    return false;
}

bool ImageFileCheck::checkJpeg(const uint8_t* data, size_t size, Header& out, std::string& why) {
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) {
        why = "not a JPEG file";
        return false;
    }
    bool sawFrame = false;
    int scans = 0;
    size_t at = 2;
    while (at < size) {
        if (data[at] != 0xFF) {
            why = "damaged JPEG: a segment does not start with a marker";
            return false;
        }
        while (at < size && data[at] == 0xFF) ++at;  // fill bytes
        if (at >= size) break;
        const unsigned marker = data[at++];
        if (marker == 0xD9) {
            if (sawFrame && scans > 0) return true;
            why = "damaged JPEG: no image data";
            return false;
        }
        if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) continue;  // no length
        // A segment's length counts its own two bytes, so less than 2 is invalid. The first test
        // must come first: it makes sure both bytes exist before be16 reads them.
        if (size - at < 2 || be16(data + at) < 2 || be16(data + at) > size - at) {
            why = "damaged JPEG: a segment runs past the end of the file";
            return false;
        }
        const unsigned length = be16(data + at);
        if (isJpegFrameMarker(marker)) {
            // Eight bytes are the length (2), precision (1), height (2), width (2) and component
            // count (1), which puts height at offset 3 and width at 5.
            if (length < 8) {
                why = "damaged JPEG: a short frame header";
                return false;
            }
            out.height = int(be16(data + at + 3));
            out.width = int(be16(data + at + 5));
            sawFrame = true;
        }
        at += length;
        if (marker == 0xDA) {
            // The scan is counted only when a frame header came first; with a limit of 100, the
            // 101st scan fails.
            if (!sawFrame || ++scans > kMaxJpegScans) {
                why = sawFrame
                          ? "damaged JPEG: more than " + std::to_string(kMaxJpegScans) + " scans"
                          : "damaged JPEG: image data before its frame header";
                return false;
            }
            // Picture data carries no length, so the next marker has to be searched for. When
            // there is none, at becomes size, the loop ends and the missing end marker is
            // reported.
            at = skipScanData(data, size, at);
        }
    }
    why = "damaged JPEG: it ends before its end marker";
    return false;
}

}  // namespace engine
