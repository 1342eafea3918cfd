// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "engine/RefPtr.h"
#include "engine/Texture2D.h"

namespace engine {

class DecodedImage;

// Textures by resolved full path, owned by the director. A second request for the same file
// returns the same texture; a missing or undecodable file logs one warning naming it and
// yields an empty texture (also cached, so the warning is not repeated).
class TextureCache {
public:
    TextureCache() = default;
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Director's cache.
    static TextureCache* getInstance();

    // Texture for a file name (resolved through FileUtils) or full path. Never null.
    Texture2D* addImage(const std::string& fileName);
    // addImage for each name in turn, with the same warnings and the same textures, but the
    // files decoded several at once (Image::loadFiles): preloading many at launch.
    void addImages(const std::vector<std::string>& fileNames);
    // Like addImages, but for pictures shown only at one moment: each file is read and
    // checked now and kept as its bytes in a deferred texture (Texture2D::initDeferred),
    // decoded when first drawn. A file that fails its check is loaded as addImage would (with
    // its warning); a picture of any other kind too.
    void addImagesDeferred(const std::vector<std::string>& fileNames);
    // Sends the deferred textures nothing drew in frame back to their bytes (the director
    // calls it at the end of every frame).
    void releaseUndrawn(unsigned long frame);
    // Drops the cache's texture for a file name or key when only the cache holds it (a
    // picture nothing shows any more, loaded again when next asked for); true when dropped.
    bool removeTextureIfUnused(const std::string& key);
    // Texture made from image and cached under key (an existing key returns the cached one).
    // Never null; an empty image gives an empty texture.
    Texture2D* addImage(Image* image, const std::string& key);
    // Cached texture for a file name or key, or null.
    Texture2D* getTextureForKey(const std::string& key) const;
    // Drops the cache's reference; the texture lives on while sprites use it.
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    // Drops textures that only the cache still holds.
    void removeUnusedTextures();
    size_t size() const { return textures_.size(); }

private:
    std::string keyFor(const std::string& fileName) const;
    static bool isMissingKey(const std::string& key);
    Texture2D* addMissing(const std::string& key, const std::string& fileName);
    void forget(Texture2D* texture);
    static std::unique_ptr<DecodedImage> decode(const std::string& key, std::string& why);
    Texture2D* addDecoded(DecodedImage* decoded, const std::string& key, const std::string& why);
    std::map<std::string, RefPtr<Texture2D>> textures_;
    std::vector<Texture2D*> deferred_;  // held by textures_
};

}  // namespace engine
