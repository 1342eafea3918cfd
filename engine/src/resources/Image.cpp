// SPDX-License-Identifier: MIT
#include "engine/Image.h"

#include <cstring>
#include <mutex>
#include <utility>

#include "backend/Backend.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/RefPtr.h"
#include "src/base/OrderedJobs.h"

namespace engine {

namespace {

// Holds pixels in one of several formats, filled either from a file through the backend's decoder
// or from raw bytes, and converts them to 8-bit RGBA on request. Both ways of filling clear size
// and format first, so a failed load leaves an image with no pixels and format None. File loading
// splits into resolving the name, decoding, and logging a failure; loadFiles uses that split to
// let decoding run on helper threads while names and logging stay with the caller. Reading a pixel
// and converting a whole image share decodePixel.
uint16_t read16(const uint8_t* p) {
    uint16_t v;
    std::memcpy(&v, p, sizeof v);  // machine byte order, as documented in PixelFormat.h
    return v;
}

// Multiplying by 17 repeats the four bits in both halves of the byte, so the full range is
// reached: 0xA gives 170 (0xAA) and 0xF gives 255.
uint8_t bits4(uint16_t v, int shift) { return static_cast<uint8_t>(((v >> shift) & 0xF) * 17); }
// The five bits become the top bits of the byte and the low three stay zero: 31 gives 248.
uint8_t bits5(uint16_t v, int shift) { return static_cast<uint8_t>(((v >> shift) & 0x1F) << 3); }

Color4B decodePixel(PixelFormat format, const uint8_t* p) {
    switch (format) {
        case PixelFormat::RGBA8888: return Color4B(p[0], p[1], p[2], p[3]);
        case PixelFormat::BGRA8888: return Color4B(p[2], p[1], p[0], p[3]);
        case PixelFormat::RGB888: return Color4B(p[0], p[1], p[2], 255);
        case PixelFormat::RGBA4444: {
            uint16_t v = read16(p);
            // Red sits in the highest bits: 0xF08A gives red 255, green 0, blue 136, alpha 170.
            return Color4B(bits4(v, 12), bits4(v, 8), bits4(v, 4), bits4(v, 0));
        }
        case PixelFormat::RGB5A1: {
            uint16_t v = read16(p);
            // Five bits each for red, green and blue from the top down; the lowest bit is alpha,
            // either fully opaque or fully clear.
            return Color4B(bits5(v, 11), bits5(v, 6), bits5(v, 1), (v & 1) ? 255 : 0);
        }
        case PixelFormat::RGB565: {
            uint16_t v = read16(p);
            return Color4B(bits5(v, 11), static_cast<uint8_t>(((v >> 5) & 0x3F) << 2),
                           bits5(v, 0), 255);
        }
        // A format with alpha alone reads as white, so tinting the result gives the tint's own
        // colour.
        case PixelFormat::A8: return Color4B(255, 255, 255, p[0]);
        case PixelFormat::I8: return Color4B(p[0], p[0], p[0], 255);
        case PixelFormat::AI88: return Color4B(p[0], p[0], p[0], p[1]);
        case PixelFormat::None: break;
    }
    return Color4B(0, 0, 0, 0);
}

}  // namespace

Image* Image::create() {
    return autoreleased(new Image());
}

bool Image::initWithImageFile(const std::string& path) {
    std::string why;
    const std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    if (decodeResolved(Director::getInstance()->getBackend()->imageDecoder.get(), full, why)) {
        return true;
    }
    warnFailed(path, full, why);
    return false;
}

void Image::loadFiles(const std::vector<std::string>& names,
                      const std::function<void(size_t, Image&)>& take) {
    struct Load {
        std::string full;
        std::string why;
        RefPtr<Image> image;
    };
    std::vector<Load> loads(names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        // Names are resolved before any job starts, because fullPathForFilename writes to the map
        // of FileUtils, which has no lock.
        loads[i].full = FileUtils::getInstance()->fullPathForFilename(names[i]);
    }
    // Images take left alone decode the next files into their memory: a run of big files
    // allocates (and the system zeroes) a few images' worth once, not once a file.
    std::mutex spareLock;
    std::vector<RefPtr<Image>> spare;
    ImageDecoder* decoder = Director::getInstance()->getBackend()->imageDecoder.get();
    const unsigned helpers =
        decoder && decoder->decodesConcurrently() ? OrderedJobs::helpersForMachine() : 0;
    OrderedJobs::run(
        loads.size(), helpers + 1, helpers,
        [&](size_t i) {
            // This job may run on a helper thread. It touches its own entry of loads, whose vector
            // is not resized after this point, so just the spare list needs the lock.
            RefPtr<Image> image;
            {
                std::lock_guard<std::mutex> lock(spareLock);
                if (!spare.empty()) {
                    image = std::move(spare.back());
                    spare.pop_back();
                }
            }
            if (!image) image = adopt(new Image());
            // A failure leaves its reason in the entry instead of logging it, since the log
            // belongs to the main thread.
            image->decodeResolved(decoder, loads[i].full, loads[i].why);
            loads[i].image = std::move(image);
        },
        [&](size_t i) {
            // Moving the reference out of loads leaves this one as the sole holder, which the
            // count check below depends on.
            RefPtr<Image> image = std::move(loads[i].image);
            if (image->isEmpty()) warnFailed(names[i], loads[i].full, loads[i].why);
            // take is called for failed images too, so the caller gets one call per name and must
            // expect an empty image.
            take(i, *image);
            if (image->getReferenceCount() > 1) return;  // take kept it
            std::lock_guard<std::mutex> lock(spareLock);
            spare.push_back(std::move(image));
        });
}

// Main thread: the log and the director belong to it.
void Image::warnFailed(const std::string& name, const std::string& full, const std::string& why) {
    if (full.empty()) {
        Log::warning("image not found: %s", name.c_str());
    } else {
        Log::warning("cannot decode image %s: %s", full.c_str(), why.c_str());
    }
}

bool Image::decodeResolved(ImageDecoder* decoder, const std::string& full, std::string& why) {
    width_ = height_ = 0;
    format_ = PixelFormat::None;
    // The pixels decode into this image's own memory when it had some: loading one file after
    // another into one image allocates (and the system zeroes) that memory once.
    PixelBuffer pixels;
    // From here on the image has no pixels. On an early return the old memory is freed along with
    // the local buffer.
    pixels.rgba.swap(data_);
    // why stays unset here: warnFailed tells a missing file from a failed decode by the empty
    // path.
    if (full.empty()) return false;
    if (!decoder) {
        why = "no image decoder";
        return false;
    }
    if (!decoder->decodeFile(full, pixels, why)) return false;
    // The decoded buffer becomes the image's: no copy.
    const size_t needed = pixels.width > 0 && pixels.height > 0
                              ? size_t(pixels.width) * size_t(pixels.height) * 4
                              : 0;
    // The decoder's size is checked against its buffer before it is accepted, because
    // getPixelColor trusts width_ and height_: a 4x2 image needs at least 32 bytes.
    if (needed == 0 || pixels.rgba.size() < needed) {
        why = "the decoder gave no pixels";
        return false;
    }
    // Surplus bytes are cut off so that data_ holds exactly the pixels.
    pixels.rgba.resize(needed);
    data_ = std::move(pixels.rgba);
    width_ = pixels.width;
    height_ = pixels.height;
    format_ = PixelFormat::RGBA8888;
    return true;
}

bool Image::initWithRawData(const uint8_t* data, size_t dataLen, int width, int height,
                            PixelFormat format) {
    width_ = height_ = 0;
    format_ = PixelFormat::None;
    // data must not point into this image's own pixels, which are dropped before the copy.
    data_.clear();
    size_t bpp = bytesPerPixel(format);
    if (!data || width <= 0 || height <= 0 || bpp == 0) return false;
    // Rows are taken as tightly packed: 2x3 pixels of RGB565 need 12 bytes. Longer input is
    // accepted and the rest ignored.
    size_t needed = static_cast<size_t>(width) * static_cast<size_t>(height) * bpp;
    if (dataLen < needed) {
        Log::warning("image data too short: %zu bytes for %dx%d %s", dataLen, width, height,
                     pixelFormatName(format));
        return false;
    }
    data_.assign(data, data + needed);
    width_ = width;
    height_ = height;
    format_ = format;
    return true;
}

// Judges by the format, not by the pixels: an image decoded from a file is RGBA8888 and answers
// true even when every pixel is opaque.
bool Image::hasAlpha() const {
    switch (format_) {
        case PixelFormat::RGBA8888:
        case PixelFormat::BGRA8888:
        case PixelFormat::RGBA4444:
        case PixelFormat::RGB5A1:
        case PixelFormat::A8:
        case PixelFormat::AI88: return true;
        default: return false;
    }
}

Color4B Image::getPixelColor(int x, int y) const {
    // This also covers an image with no pixels: its size is 0x0, so every position is outside.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B(0, 0, 0, 0);
    size_t bpp = bytesPerPixel(format_);
    // For RGB888 at width 10, pixel (3, 2) starts at byte (2 * 10 + 3) * 3 = 69.
    size_t offset = (static_cast<size_t>(y) * static_cast<size_t>(width_) + x) * bpp;
    return decodePixel(format_, data_.data() + offset);
}

std::vector<uint8_t> Image::toRGBA8888() const {
    if (format_ == PixelFormat::RGBA8888) return data_;
    std::vector<uint8_t> out;
    // Format None goes with empty data, so this return also keeps the loop below from running with
    // a step of 0.
    if (data_.empty()) return out;
    out.reserve(static_cast<size_t>(width_) * height_ * 4);
    size_t bpp = bytesPerPixel(format_);
    for (size_t offset = 0; offset + bpp <= data_.size(); offset += bpp) {
        Color4B c = decodePixel(format_, data_.data() + offset);
        out.insert(out.end(), {c.r, c.g, c.b, c.a});
    }
    return out;
}

}  // namespace engine
