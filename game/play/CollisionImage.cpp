// SPDX-License-Identifier: MIT
#include "play/CollisionImage.h"

#include <cstring>
#include <map>
#include <memory>

#include "play/TowerCollision.h"

namespace vandrell {

namespace {

constexpr size_t kMaxPaletteColors = 256;

uint32_t keyOf(const engine::Color4B& c) {
    return uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16 | uint32_t(c.a) << 24;
}

int bitsFor(size_t colors) {
    if (colors <= 1) return 0;
    if (colors <= 2) return 1;
    if (colors <= 4) return 2;
    if (colors <= 16) return 4;
    return 8;
}

// count indices of Bits bits each into bytes, low bits first; the last byte's spare bits 0.
template <int Bits>
void pack(const uint8_t* indexOf, size_t count, uint8_t* packed) {
    constexpr size_t perByte = 8 / Bits;
    const size_t whole = count / perByte;
    for (size_t byte = 0; byte < whole; ++byte, indexOf += perByte) {
        unsigned value = 0;
        for (size_t k = 0; k < perByte; ++k) value |= unsigned(indexOf[k]) << (k * Bits);
        packed[byte] = uint8_t(value);
    }
    unsigned value = 0;
    for (size_t k = 0; k < count % perByte; ++k) value |= unsigned(indexOf[k]) << (k * Bits);
    if (count % perByte) packed[whole] = uint8_t(value);
}

}  // namespace

// Never null: an empty image gives an empty collision image.
CollisionImage* CollisionImage::create(const engine::Image* image) {
    CollisionImage* made = engine::autoreleased(new CollisionImage());
    made->initWithImage(image);
    return made;
}

CollisionImage* CollisionImage::createIndexed(const engine::IndexedImage* image) {
    CollisionImage* made = engine::autoreleased(new CollisionImage());
    if (image && !image->isEmpty()) made->build(*image);
    return made;
}

bool CollisionImage::initWithImage(const engine::Image* image) {
    width_ = height_ = bits_ = 0;
    palette_.clear();
    indices_.clear();
    kept_ = nullptr;
    if (image && !image->isEmpty()) build(*image);
    return !isEmpty();
}

// One pass gives each pixel its colour's index (runs of one colour skip the lookup); the
// indices are then packed into as few bits as the colours need.
void CollisionImage::build(const engine::Image& image) {
    width_ = image.getWidth();
    height_ = image.getHeight();
    const size_t count = size_t(width_) * size_t(height_);
    std::unique_ptr<uint8_t[]> indexOf(new uint8_t[count]);  // every entry written below
    if (!indexColors(image, indexOf.get()) || !packIndices(indexOf.get(), image.getDataLen())) {
        keep(image);
    }
}

// The file's indices mapped onto the colours in the order the pixels first show them, as
// the RGBA image's pass would find them (two entries of one colour become one).
void CollisionImage::build(const engine::IndexedImage& image) {
    width_ = image.getWidth();
    height_ = image.getHeight();
    const size_t count = size_t(width_) * size_t(height_);
    std::unique_ptr<uint8_t[]> indexOf(new uint8_t[count]);  // every entry written below
    const uint8_t* from = image.getIndices();
    const std::vector<engine::Color4B>& colors = image.getColors();
    std::map<uint32_t, uint8_t> known;
    uint8_t ours[256];
    bool seen[256] = {};
    for (size_t i = 0; i < count;) {
        const uint8_t entry = from[i];
        size_t end = i + 1;
        while (end < count && from[end] == entry) ++end;
        if (!seen[entry]) indexColor(colors[entry], known, ours[entry]);  // at most 256 colours
        seen[entry] = true;
        std::memset(indexOf.get() + i, ours[entry], end - i);
        i = end;
    }
    if (packIndices(indexOf.get(), count * 4)) return;
    std::vector<uint8_t> rgba(count * 4);
    for (size_t i = 0; i < count; ++i) std::memcpy(&rgba[i * 4], &colors[from[i]], 4);
    engine::RefPtr<engine::Image> expanded = engine::Image::create();
    expanded->initWithRawData(rgba.data(), rgba.size(), width_, height_,
                              engine::PixelFormat::RGBA8888);
    keep(*expanded);
}

// False when the packed indices and the palette would not be smaller than keptBytes, what
// keeping the decoded image takes (many colours in a small format).
bool CollisionImage::packIndices(const uint8_t* indexOf, size_t keptBytes) {
    const size_t count = size_t(width_) * size_t(height_);
    bits_ = bitsFor(palette_.size());
    const size_t packed = (count * size_t(bits_) + 7) / 8;
    if (packed + palette_.size() * sizeof(engine::Color4B) >= keptBytes) return false;
    if (bits_ == 0) return true;
    indices_.resize(packed);
    switch (bits_) {
        case 1: pack<1>(indexOf, count, indices_.data()); break;
        case 2: pack<2>(indexOf, count, indices_.data()); break;
        case 4: pack<4>(indexOf, count, indices_.data()); break;
        default: pack<8>(indexOf, count, indices_.data()); break;
    }
    return true;
}

// The palette and each pixel's index into it; false past 256 colours. RGBA8888 (what files
// decode to) is read a run of one colour at a time: the run's bytes are compared as they are
// and only its first pixel is looked up.
bool CollisionImage::indexColors(const engine::Image& image, uint8_t* indexOf) {
    const size_t w = size_t(width_), count = w * size_t(height_);
    std::map<uint32_t, uint8_t> known;
    if (image.getPixelFormat() != engine::PixelFormat::RGBA8888) {
        for (size_t i = 0; i < count; ++i) {
            if (!indexColor(TowerCollision::pixelColor(&image, i % w, i / w), known, indexOf[i])) {
                return false;
            }
        }
        return true;
    }
    const uint8_t* data = image.getData();
    for (size_t i = 0; i < count;) {
        const uint8_t* bytes = data + i * 4;
        uint8_t index = 0;
        if (!indexColor(engine::Color4B(bytes[0], bytes[1], bytes[2], bytes[3]), known, index)) {
            return false;
        }
        uint32_t run = 0;
        std::memcpy(&run, bytes, 4);
        size_t end = i + 1;
        for (uint32_t next = 0; end < count; ++end) {
            std::memcpy(&next, data + end * 4, 4);
            if (next != run) break;
        }
        std::memset(indexOf + i, index, end - i);
        i = end;
    }
    return true;
}

// c's index in the palette, a new entry at its end the first time; false when it is full.
bool CollisionImage::indexColor(const engine::Color4B& c, std::map<uint32_t, uint8_t>& known,
                                uint8_t& index) {
    const uint32_t key = keyOf(c);
    auto found = known.find(key);
    if (found == known.end()) {
        if (palette_.size() == kMaxPaletteColors) return false;
        found = known.emplace(key, uint8_t(palette_.size())).first;
        palette_.push_back(c);
    }
    index = found->second;
    return true;
}

// Too many colours for a palette: a copy of the decoded image is as small as it gets (the
// caller may load the next file into that image).
void CollisionImage::keep(const engine::Image& image) {
    palette_.clear();
    bits_ = 32;
    kept_ = engine::Image::create();
    kept_->initWithRawData(image.getData(), image.getDataLen(), image.getWidth(),
                           image.getHeight(), image.getPixelFormat());
}

engine::Color4B CollisionImage::colorOfPixel(size_t column, size_t row) const {
    if (kept_) return TowerCollision::pixelColor(kept_.get(), column, row);
    if (palette_.empty()) return engine::Color4B::TRANSPARENT;
    if (bits_ == 0) return palette_.front();
    const size_t bit = (row * size_t(width_) + column) * size_t(bits_);
    const unsigned mask = (1u << bits_) - 1u;
    return palette_[(indices_[bit / 8] >> (bit % 8)) & mask];
}

size_t CollisionImage::getByteSize() const {
    if (kept_) return kept_->getDataLen();
    return indices_.size() + palette_.size() * sizeof(engine::Color4B);
}

}  // namespace vandrell
