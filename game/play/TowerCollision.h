// SPDX-License-Identifier: MIT
#pragma once

#include "play/CollisionImage.h"
#include "play/Tree.h"

#include "engine/Color4B.h"
#include "engine/Image.h"
#include "engine/RefPtr.h"
#include "engine/Vec2.h"

#include <cstddef>
#include <functional>
#include <optional>

#include "engine/Rect.h"

namespace vandrell {

// Where the rope may hold: a touched point holds on a tower when it lies on a pixel of the
// tower's collision image that is not fully transparent. Collision images are the list that
// start-up decodes: "tower/N copy.png" for N = 0 to 8 in order, then 13; type t reads image t,
// type kTreeLastImage the last one. An image's pixel size equals its sprite's content size.
class TowerCollision {
public:
    TowerCollision() = delete;

    // getColor as the scene calls it: (type, point in the tower sprite's own space).
    using ColorLookup = std::function<engine::Color4B(int type, const engine::Vec2& point)>;

    // Index into a list of imageCount collision images for type; -1 when the list has no
    // image for it (a negative type, a type past the end, or an empty list).
    static int imageIndexFor(int type, size_t imageCount);

    // Colour of image under point, given in the sprite's own space (y up from the bottom):
    // column = x, row = height - y, each truncated toward zero. Outside the image (so the
    // right and bottom edges of the sprite's rectangle), for an empty or null image, and for
    // a pixel format without a decoding here, the colour is (0, 0, 0, 0).
    static engine::Color4B colorAt(const engine::Image* image, const engine::Vec2& point);
    // The same for the compact form the game keeps: the same colour for every point.
    static engine::Color4B colorAt(const CollisionImage* image, const engine::Vec2& point);
    // Pixel (column, row from the top, inside the image) decoded from its format; (0, 0, 0, 0)
    // for a format without a decoding here.
    static engine::Color4B pixelColor(const engine::Image* image, size_t column, size_t row);

    // getColor over a list of collision images; ImageList is any indexable list of raw
    // pointers or RefPtr, to engine::Image or CollisionImage.
    template <typename ImageList>
    static engine::Color4B getColor(const ImageList& images, int type,
                                    const engine::Vec2& point) {
        const int index = imageIndexFor(type, images.size());
        if (index < 0) return engine::Color4B::TRANSPARENT;
        return colorAt(rawImage(images[static_cast<size_t>(index)]), point);
    }

    // The tower the rope holds on for a touch at screenPoint (scene coordinates), or null.
    // Towers are tried from the last to the first, so the later one wins where towers
    // overlap; the finish and towers without a sprite are skipped. The point is converted
    // into each sprite's own space (position, anchor, scale, rotation); inside the content
    // rectangle, edges included, getColor decides: any alpha but 0 holds.
    static Tree* findCaughtTree(const TreeList& trees, const engine::Vec2& screenPoint,
                                const ColorLookup& getColor);

    // The nearest point to screenPoint, no further than radius and inside screen, where
    // findCaughtTree would hold; null when there is none. Points are tried on the whole-point
    // grid around screenPoint, nearest first (ties in a fixed order), so the answer is the
    // same for the same touch.
    static std::optional<engine::Vec2> nearestHold(const TreeList& trees,
                                                   const engine::Vec2& screenPoint, float radius,
                                                   const engine::Rect& screen,
                                                   const ColorLookup& getColor);

    // Same, reading the colours from a list of collision images.
    template <typename ImageList>
    static Tree* findCaughtTreeIn(const TreeList& trees, const engine::Vec2& screenPoint,
                                  const ImageList& images) {
        return findCaughtTree(trees, screenPoint, [&images](int type, const engine::Vec2& p) {
            return getColor(images, type, p);
        });
    }

private:
    static const engine::Image* rawImage(const engine::Image* image) { return image; }
    static const engine::Image* rawImage(const engine::RefPtr<engine::Image>& image) {
        return image.get();
    }
    static const CollisionImage* rawImage(const CollisionImage* image) { return image; }
    static const CollisionImage* rawImage(const engine::RefPtr<CollisionImage>& image) {
        return image.get();
    }
    // One pixel at bytes of format, decoded to 8-bit channels.
    static engine::Color4B decode(const uint8_t* bytes, engine::PixelFormat format);
};

}  // namespace vandrell
