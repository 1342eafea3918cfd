// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "backend/Backend.h"
#include "backend/sdl/SdlViewport.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {
namespace sdl {

// The SDL window and its renderer, shared by SdlRenderer (drawing) and SdlInput (resizing,
// full screen). Owns the video subsystem for its lifetime.
class SdlWindow {
public:
    SdlWindow() = default;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;
    ~SdlWindow();

    // Opens the window. headless: dummy video driver and software renderer. A windowed open
    // that finds no real display (SDL falls back to its dummy or offscreen drivers) fails.
    // On failure returns false, sets error to one line and leaves nothing open.
    bool open(const BackendOptions& options, std::string& error);

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    SdlViewport& viewport() { return viewport_; }
    bool isHeadless() const { return headless_; }
    // True on SDL's software renderer (always when headless).
    bool isSoftware() const { return software_; }

    // Re-reads the window and output sizes after a resize or full-screen change.
    void refreshSize();
    // Switches between desktop full screen and the window.
    void toggleFullscreen();

private:
    bool fail(const std::string& what, std::string& error);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SdlViewport viewport_;
    bool videoStarted_ = false;
    bool headless_ = false;
    bool software_ = false;
};

}  // namespace sdl
}  // namespace engine
