// SPDX-License-Identifier: MIT
#pragma once

namespace engine {
namespace sdl {

// The exact-fit stretch: the design area (points, origin bottom-left, y up) fills the whole
// window in both directions, without borders and without keeping the aspect ratio.
// SDL_RenderSetLogicalSize can only letterbox, so vertices and input go through this instead.
class SdlViewport {
public:
    // Design area in points; both sides > 0.
    void setDesignSize(float width, float height);
    // Renderer output in pixels (what vertices are drawn into).
    void setOutputSize(int width, int height);
    // Window in SDL window coordinates (what mouse events report; differs on high-DPI).
    void setWindowSize(int width, int height);

    // Design point -> output pixel (y down).
    void designToOutput(float x, float y, float& outX, float& outY) const;
    // Mouse position in window coordinates -> design point (y up).
    void windowToDesign(float x, float y, float& designX, float& designY) const;
    // Finger position as SDL gives it (0..1 across the window, y down) -> design point.
    void normalizedToDesign(float x, float y, float& designX, float& designY) const;

    float designWidth() const { return designWidth_; }
    float designHeight() const { return designHeight_; }
    int outputWidth() const { return outputWidth_; }
    int outputHeight() const { return outputHeight_; }

private:
    float designWidth_ = 1136.0f;
    float designHeight_ = 640.0f;
    int outputWidth_ = 1136;
    int outputHeight_ = 640;
    int windowWidth_ = 1136;
    int windowHeight_ = 640;
};

}  // namespace sdl
}  // namespace engine
