// SPDX-License-Identifier: MIT
#include "play/TowerCollision.h"

#include "play/TreeSprite.h"

#include "engine/Rect.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

namespace vandrell {

namespace {

// Truncates a pixel coordinate toward zero; false when it falls outside 0..limit-1.
bool pixelIndex(float value, int limit, size_t& index) {
    const float truncated = std::trunc(value);
    // The negated test also rejects NaN. With a limit of 100, 99.9 gives index 99 and 100 is
    // refused, while -0.4 truncates to zero and is accepted as index 0.
    if (!(truncated >= 0.0f) || truncated >= static_cast<float>(limit)) return false;
    index = static_cast<size_t>(truncated);
    return true;
}

// 16-bit pixels are stored in the machine's byte order.
uint16_t read16(const uint8_t* bytes) {
    uint16_t v;
    // Copying the bytes avoids a misaligned read, since the pixel pointer is only known to be a
    // byte address.
    std::memcpy(&v, bytes, sizeof v);
    return v;
}

uint8_t byteOf(unsigned v) {
    return static_cast<uint8_t>(v & 0xFFu);
}

}  // namespace

int TowerCollision::imageIndexFor(int type, size_t imageCount) {
    if (imageCount == 0 || type < 0) return -1;
    // Tested before the range check, because this type takes the end of the list whatever its own
    // number is; with ten images it reads index 9.
    if (type == kTreeLastImage) return static_cast<int>(imageCount - 1);
    return static_cast<size_t>(type) < imageCount ? type : -1;
}

namespace {

// The pixel under point (sprite space, y up) of a w x h image; false outside.
bool pixelUnder(const engine::Vec2& point, int w, int h, size_t& column, size_t& row) {
    // Rows count from the top, so y is flipped: in an image 100 high, y 99.5 falls in row 0, while
    // y 0 gives 100 and lies outside.
    return pixelIndex(point.x, w, column) && pixelIndex(static_cast<float>(h) - point.y, h, row);
}

}  // namespace

engine::Color4B TowerCollision::colorAt(const engine::Image* image, const engine::Vec2& point) {
    if (!image || image->isEmpty()) return engine::Color4B::TRANSPARENT;
    size_t column = 0;
    size_t row = 0;
    if (!pixelUnder(point, image->getWidth(), image->getHeight(), column, row)) {
        return engine::Color4B::TRANSPARENT;
    }
    return pixelColor(image, column, row);
}

engine::Color4B TowerCollision::colorAt(const CollisionImage* image, const engine::Vec2& point) {
    if (!image || image->isEmpty()) return engine::Color4B::TRANSPARENT;
    size_t column = 0;
    size_t row = 0;
    if (!pixelUnder(point, image->getWidth(), image->getHeight(), column, row)) {
        return engine::Color4B::TRANSPARENT;
    }
    return image->colorOfPixel(column, row);
}

engine::Color4B TowerCollision::pixelColor(const engine::Image* image, size_t column,
                                           size_t row) {
    const size_t bpp = engine::bytesPerPixel(image->getPixelFormat());
    const size_t offset = (row * static_cast<size_t>(image->getWidth()) + column) * bpp;
    // A format with no byte size, or a pixel that would end beyond the data, reads as transparent
    // instead of reaching past the buffer.
    if (bpp == 0 || offset + bpp > image->getDataLen()) return engine::Color4B::TRANSPARENT;
    return decode(image->getData() + offset, image->getPixelFormat());
}

engine::Color4B TowerCollision::decode(const uint8_t* bytes, engine::PixelFormat format) {
    using engine::PixelFormat;
    switch (format) {
        case PixelFormat::RGBA8888: return {bytes[0], bytes[1], bytes[2], bytes[3]};
        case PixelFormat::RGBA4444: {
            const unsigned v = read16(bytes);
            // The shift binds tighter than the mask, so each channel is moved down and then cut to
            // four bits. Multiplying by 17 spreads 0 to 15 over the full range: 1 becomes 17 and
            // 15 becomes 255.
            return {byteOf((v >> 12 & 0xF) * 17), byteOf((v >> 8 & 0xF) * 17),
                    byteOf((v >> 4 & 0xF) * 17), byteOf((v & 0xF) * 17)};
        }
        case PixelFormat::RGB5A1: {
            const unsigned v = read16(bytes);
            // Five-bit channels are shifted up with their low bits left zero, so the brightest
            // value is 248, not 255. The single alpha bit becomes 0 or 255.
            return {byteOf((v >> 11 & 0x1F) << 3), byteOf((v >> 6 & 0x1F) << 3),
                    byteOf((v >> 1 & 0x1F) << 3), byteOf((v & 1) ? 255 : 0)};
        }
        case PixelFormat::RGB565: {
            const unsigned v = read16(bytes);
            // Green has six bits and peaks at 252. The format carries no alpha, so every pixel
            // inside such an image can hold.
            return {byteOf((v >> 11 & 0x1F) << 3), byteOf((v >> 5 & 0x3F) << 2),
                    byteOf((v & 0x1F) << 3), 255};
        }
        case PixelFormat::A8: return {255, 255, 255, bytes[0]};
        default: return engine::Color4B::TRANSPARENT;
    }
}

Tree* TowerCollision::findCaughtTree(const TreeList& trees, const engine::Vec2& screenPoint,
                                     const ColorLookup& getColor) {
    for (auto it = trees.rbegin(); it != trees.rend(); ++it) {
        Tree* tree = it->get();
        if (!tree || tree->type == kTreeFinish || !tree->sprite) continue;
        const engine::Vec2 local = tree->sprite->convertToNodeSpace(screenPoint);
        const engine::Size& size = tree->sprite->getContentSize();
        if (!engine::Rect(0.0f, 0.0f, size.width, size.height).containsPoint(local)) continue;
        // A transparent pixel does not end the search; an earlier tower in the list, overlapped by
        // this one, may still hold.
        if (getColor(tree->type, local).a != 0) return tree;
    }
    return nullptr;
}

namespace {

// Whole-point offsets within radius, nearest first; kept per radius (the panel offers few).
const std::vector<engine::Vec2>& offsetsWithin(int radius) {
    static std::map<int, std::vector<engine::Vec2>> byRadius;
    // The lookup creates an empty list on first use. Since (0, 0) always fits, a filled list is
    // never empty, so emptiness means not built yet. References into a std::map stay valid when
    // other radii are added.
    std::vector<engine::Vec2>& offsets = byRadius[radius];
    if (!offsets.empty()) return offsets;
    for (int y = -radius; y <= radius; ++y) {
        for (int x = -radius; x <= radius; ++x) {
            // Keeps a disc rather than the whole square: radius 2 leaves 13 of 25 offsets.
            if (x * x + y * y <= radius * radius) offsets.emplace_back(float(x), float(y));
        }
    }
    const auto nearer = [](const engine::Vec2& a, const engine::Vec2& b) {
        return a.x * a.x + a.y * a.y < b.x * b.x + b.y * b.y;
    };
    // The stable sort keeps equal distances in the order built, by y and then x; radius 1 gives
    // (0,0), (0,-1), (-1,0), (1,0), (0,1).
    std::stable_sort(offsets.begin(), offsets.end(), nearer);
    return offsets;
}

}  // namespace

std::optional<engine::Vec2> TowerCollision::nearestHold(const TreeList& trees,
                                                        const engine::Vec2& screenPoint,
                                                        float radius, const engine::Rect& screen,
                                                        const ColorLookup& getColor) {
    // NaN fails the first test too. A radius above 64 finds nothing rather than being cut to 64,
    // which bounds the grid. A radius of 0.5 passes and truncates to 0, trying just the touched
    // point.
    if (!(radius > 0.0f) || radius > 64.0f) return std::nullopt;
    for (const engine::Vec2& offset : offsetsWithin(int(radius))) {
        const engine::Vec2 p = screenPoint + offset;
        if (!screen.containsPoint(p)) continue;
        if (findCaughtTree(trees, p, getColor)) return p;
    }
    return std::nullopt;
}

}  // namespace vandrell
