// SPDX-License-Identifier: MIT
#pragma once

namespace engine {

enum class TextureFilter { Linear, Nearest };
enum class TextureWrap { Clamp, Repeat };

// How a texture is sampled. Repeat makes a texture rectangle larger than the texture tile the
// image (drawn as one quad per tile); Clamp stretches the edge texels over the outside part.
struct TexParams {
    TextureFilter minFilter = TextureFilter::Linear;
    TextureFilter magFilter = TextureFilter::Linear;
    TextureWrap wrapS = TextureWrap::Clamp;
    TextureWrap wrapT = TextureWrap::Clamp;

    bool operator==(const TexParams& o) const {
        return minFilter == o.minFilter && magFilter == o.magFilter && wrapS == o.wrapS &&
               wrapT == o.wrapT;
    }
    bool operator!=(const TexParams& o) const { return !(*this == o); }
};

}  // namespace engine
