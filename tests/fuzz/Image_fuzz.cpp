// SPDX-License-Identifier: MIT
// The image path: any bytes as a .png or a .jpg file (the last byte chooses: a PNG ends in an
// even byte, a JPEG in an odd one), decoded into an image and made into a texture on the null
// renderer.
#include "FuzzWorld.h"
#include "backend/ImageFileCheck.h"
#include "engine/Image.h"
#include "engine/RefPtr.h"
#include "engine/Texture2D.h"

using namespace vandrell;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorld& world = FuzzWorld::get();
    const char* name = size > 0 && (data[size - 1] & 1) ? "fuzz.jpg" : "fuzz.png";
    const std::string path = world.write(name, data, size);
    engine::RefPtr<engine::Image> image(new engine::Image());
    image->release();
    if (!image->initWithImageFile(path)) {
        FuzzWorld::require(image->isEmpty(), "a refused image is empty");
        return 0;
    }
    const int side = engine::ImageFileCheck::kMaxSide;
    FuzzWorld::require(image->getWidth() >= 1 && image->getWidth() <= side, "width in range");
    FuzzWorld::require(image->getHeight() >= 1 && image->getHeight() <= side, "height in range");
    FuzzWorld::require(
        image->getDataLen() == size_t(image->getWidth()) * size_t(image->getHeight()) * 4,
        "RGBA8888 bytes for every pixel");
    engine::RefPtr<engine::Texture2D> texture(new engine::Texture2D());
    texture->release();
    texture->initWithImage(image.get());
    return 0;
}
