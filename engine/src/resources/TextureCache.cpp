// SPDX-License-Identifier: MIT
#include "engine/TextureCache.h"

#include <algorithm>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "backend/Backend.h"
#include "backend/ImageFileCheck.h"
#include "src/base/OrderedJobs.h"

namespace engine {

// Keeps textures in textures_, keyed by resolved path or by a caller's own key, and hands back the
// held one when the same key is asked for again. A file load runs from keyFor through the lookup
// to decode and addDecoded; a file that is missing or does not decode still gets an entry, so the
// caller receives a texture without pixels, not null. deferred_ holds raw pointers to the textures
// made by addImagesDeferred, which releaseUndrawn walks through. Removal therefore takes the
// pointer out of deferred_ before the entry in textures_ goes.
TextureCache* TextureCache::getInstance() { return Director::getInstance()->getTextureCache(); }

// The name is resolved first, so two names that lead to one file share one texture. If a.png is
// not found the key is missing:a.png, which isMissingKey tells from a path by its first 8
// characters.
std::string TextureCache::keyFor(const std::string& fileName) const {
    std::string full = FileUtils::getInstance()->fullPathForFilename(fileName);
    // A missing file is cached under its name so the warning is given once.
    return full.empty() ? "missing:" + fileName : full;
}

bool TextureCache::isMissingKey(const std::string& key) { return key.compare(0, 8, "missing:") == 0; }

Texture2D* TextureCache::addMissing(const std::string& key, const std::string& fileName) {
    Log::warning("texture file not found: %s", fileName.c_str());
    // The null Image makes the other addImage store a texture without pixels. Later requests for
    // the name find that entry and return before they reach the warning.
    return addImage(nullptr, key);
}

Texture2D* TextureCache::addImage(const std::string& fileName) {
    std::string key = keyFor(fileName);
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second.get();
    if (isMissingKey(key)) return addMissing(key, fileName);
    std::string why;
    std::unique_ptr<DecodedImage> decoded = decode(key, why);
    return addDecoded(decoded.get(), key, why);
}

// Reports failure as a null result with the reason in why and logs nothing itself, because
// addImages may run several of these at once; the warning waits for addDecoded.
std::unique_ptr<DecodedImage> TextureCache::decode(const std::string& key, std::string& why) {
    ImageDecoder* decoder = Director::getInstance()->getBackend()->imageDecoder.get();
    if (decoder) return decoder->decodeFileForTexture(key, why);
    why = "no image decoder";
    return nullptr;
}

// The texture straight from the decoder's form; null: the file did not decode (warned here).
Texture2D* TextureCache::addDecoded(DecodedImage* decoded, const std::string& key,
                                    const std::string& why) {
    if (!decoded) Log::warning("cannot decode image %s: %s", key.c_str(), why.c_str());
    // Made and stored even when decoding failed, so a broken file is not decoded and warned about
    // again at each request.
    RefPtr<Texture2D> texture = adopt(new Texture2D());
    if (decoded) texture->initWithDecoded(*decoded);
    textures_[key] = texture;
    return texture.get();
}

// The files not cached yet are decoded together; a missing one is warned about at its turn
// among them, as addImage would.
void TextureCache::addImages(const std::vector<std::string>& fileNames) {
    // pending keeps the new keys in request order, missing ones included; found is the part that
    // has a file to decode. For a.png, x.png, b.png with x.png absent, pending has 3 entries and
    // found has 2.
    std::vector<std::pair<std::string, std::string>> pending;  // key, file name
    std::vector<std::string> found;
    for (const std::string& fileName : fileNames) {
        std::string key = keyFor(fileName);
        if (textures_.count(key)) continue;
        // A name listed twice is not in textures_ yet, so pending has to be searched too or the
        // file would be decoded twice.
        const auto same = [&key](const auto& entry) { return entry.first == key; };
        if (std::any_of(pending.begin(), pending.end(), same)) continue;
        if (!isMissingKey(key)) found.push_back(key);
        pending.emplace_back(std::move(key), fileName);
    }
    size_t next = 0;
    // Adds the missing entries that stand before key, then steps over key itself. With a, x, b and
    // x missing, the turn of a adds none and leaves next at 1; the turn of b adds x and leaves
    // next at 3.
    auto missingUpTo = [&](const std::string& key) {
        for (; next < pending.size() && pending[next].first != key; ++next) {
            addMissing(pending[next].first, pending[next].second);
        }
        ++next;
    };
    // Decoded side by side where the decoder allows it, made textures in order.
    struct Load {
        std::unique_ptr<DecodedImage> decoded;
        std::string why;
    };
    // One slot per file, sized before the jobs start, so each job writes only its own decoded and
    // why and the vector does not move under them.
    std::vector<Load> loads(found.size());
    ImageDecoder* decoder = Director::getInstance()->getBackend()->imageDecoder.get();
    const unsigned helpers =
        decoder && decoder->decodesConcurrently() ? OrderedJobs::helpersForMachine() : 0;
    OrderedJobs::run(
        found.size(), helpers + 1, helpers,
        [&](size_t i) { loads[i].decoded = decode(found[i], loads[i].why); },
        [&](size_t i) {
            missingUpTo(found[i]);
            addDecoded(loads[i].decoded.get(), found[i], loads[i].why);
            // The pixels go as soon as the texture is made, so a long list does not hold all its
            // decoded images until the end.
            loads[i].decoded.reset();
        });
    // Runs through the rest of pending, for missing files that stand after the last found one.
    missingUpTo(std::string());
}

void TextureCache::addImagesDeferred(const std::vector<std::string>& fileNames) {
    for (const std::string& fileName : fileNames) {
        const std::string key = keyFor(fileName);
        if (textures_.count(key)) continue;
        std::vector<uint8_t> bytes;
        if (!isMissingKey(key)) bytes = FileUtils::getInstance()->getDataFromFile(key);
        ImageFileCheck::Format format;
        ImageFileCheck::Header header;
        std::string why;
        // Deferring needs bytes, a format known from the name and a header that passes the check,
        // in this order, since check uses the format. Anything else, a missing file included, goes
        // through addImage, which gives the warning.
        if (bytes.empty() || !ImageFileCheck::formatForName(key, format) ||
            !ImageFileCheck::check(bytes.data(), bytes.size(), format, header, why)) {
            addImage(fileName);
            continue;
        }
        RefPtr<Texture2D> texture = adopt(new Texture2D());
        texture->initDeferred(std::move(bytes), header.width, header.height, key);
        deferred_.push_back(texture.get());
        textures_[key] = texture;
    }
}

void TextureCache::releaseUndrawn(unsigned long frame) {
    for (Texture2D* texture : deferred_) texture->releaseIfUndrawn(frame);
}

// Succeeds only when the cache holds the last reference. The key is tried as given first, because
// a key passed with an Image need not be a file name, and then as a file name through keyFor.
bool TextureCache::removeTextureIfUnused(const std::string& key) {
    auto it = textures_.find(key);
    if (it == textures_.end()) it = textures_.find(keyFor(key));
    if (it == textures_.end() || it->second->getReferenceCount() > 1) return false;
    forget(it->second.get());
    textures_.erase(it);
    return true;
}

void TextureCache::forget(Texture2D* texture) {
    deferred_.erase(std::remove(deferred_.begin(), deferred_.end(), texture), deferred_.end());
}

// An entry already under key wins and the image is ignored; to replace a texture, remove its key
// first.
Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second.get();
    RefPtr<Texture2D> texture = adopt(new Texture2D());
    if (image) texture->initWithImage(image);
    textures_[key] = texture;
    return texture.get();
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second.get();
    std::string full = FileUtils::getInstance()->fullPathForFilename(key);
    it = textures_.find(full.empty() ? "missing:" + key : full);
    return it != textures_.end() ? it->second.get() : nullptr;
}

// Drops the cache's reference whatever the count. Other holders keep their texture alive, but
// releaseUndrawn no longer reaches it and the next addImage of that name makes a second one.
void TextureCache::removeTextureForKey(const std::string& key) {
    auto it = textures_.find(key);
    if (it == textures_.end()) it = textures_.find(keyFor(key));
    if (it == textures_.end()) return;
    forget(it->second.get());
    textures_.erase(it);
}

void TextureCache::removeAllTextures() {
    deferred_.clear();
    textures_.clear();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->getReferenceCount() == 1) {
            forget(it->second.get());
            // erase returns the following iterator; stepping on from the erased one would be
            // undefined.
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
