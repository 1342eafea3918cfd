// SPDX-License-Identifier: MIT
#include "backend/sdl/SdlWindow.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>

#include "engine/Log.h"

namespace engine {
namespace sdl {
namespace {

// SDL picks these when nothing can be shown; a windowed run on them would be invisible.
bool isInvisibleDriver(const char* driver) {
    return driver == nullptr || std::strcmp(driver, "dummy") == 0 ||
           std::strcmp(driver, "offscreen") == 0;
}

// A Linux desktop session names its display. Without one, SDL's probe of X11 and Wayland
// prints errors of its libraries' own ("XDG_RUNTIME_DIR is invalid") before ours; a driver
// chosen by hand (SDL_VIDEODRIVER=kmsdrm) is still tried.
bool noDesktopDisplay() {
#if defined(__linux__) && !defined(__ANDROID__)
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    return !set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER");
#else
    return false;
#endif
}

void setInputHints() {
    // One source per tap: touches stay touches and mouse clicks stay mouse clicks.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Deliver the Android back button as SDLK_AC_BACK instead of ending the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // Keep drawing on the screen the window was on when it loses focus in full screen.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
}

// A missing icon costs the window manager's default icon, nothing more.
void setIcon(SDL_Window* window, const std::string& path) {
    if (path.empty()) return;
    SDL_Surface* icon = IMG_Load(path.c_str());
    if (!icon) {
        Log::warning("sdl: no window icon from %s: %s", path.c_str(), IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace

SdlWindow::~SdlWindow() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::fail(const std::string& what, std::string& error) {
    error = what;
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    renderer_ = nullptr;
    window_ = nullptr;
    videoStarted_ = false;
    return false;
}

bool SdlWindow::open(const BackendOptions& options, std::string& error) {
    headless_ = options.headless;
    setInputHints();
    if (headless_) {
        // Override: a headless run must stay headless whatever the environment says.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
    }
    const char* noDisplay = "no display found (no X11 or Wayland); use --headless to run "
                            "without a window";
    if (!headless_ && noDesktopDisplay()) return fail(noDisplay, error);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return fail(headless_ ? std::string("cannot start SDL video: ") + SDL_GetError()
                              : noDisplay, error);
    }
    videoStarted_ = true;
    if (!headless_ && isInvisibleDriver(SDL_GetCurrentVideoDriver())) return fail(noDisplay, error);

    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options.windowWidth,
                               options.windowHeight, flags);
    if (!window_) return fail(std::string("cannot open a window: ") + SDL_GetError(), error);
    setIcon(window_, options.iconPath);
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) return fail(std::string("cannot create a renderer: ") + SDL_GetError(), error);
    SDL_RendererInfo info;
    bool known = SDL_GetRendererInfo(renderer_, &info) == 0;
    software_ = known && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    Log::debug("sdl: video %s, renderer %s", SDL_GetCurrentVideoDriver(),
               known ? info.name : "unknown");
    // Untextured triangles blend like textured ones: straight alpha.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    refreshSize();
    return true;
}

void SdlWindow::refreshSize() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    viewport_.setWindowSize(w, h);
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) viewport_.setOutputSize(w, h);
}

void SdlWindow::toggleFullscreen() {
    if (headless_) return;
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    refreshSize();
}

}  // namespace sdl
}  // namespace engine
