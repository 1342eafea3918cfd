// SPDX-License-Identifier: MIT
// vandrell in the browser: main() reads the options the page passes and waits for the saves;
// the page's frame callback then runs the game. Nothing lives on main's stack: it returns
// before the first frame.
#include <emscripten.h>

#include <string>
#include <vector>

#include "WebHost.h"

#include "shell/AppDelegate.h"

// web-library.js: pulls in what SDL's JavaScript needs.
extern "C" void vandrell_sdl_runtime();

namespace {

vandrell::AppDelegate* app = nullptr;
web::WebHost* host = nullptr;

void frame() { host->frame(); }

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void vandrell_saves_ready(int persisted) {
    host->savesReady(persisted != 0);
    // The browser's frame callback; returns at once (main has returned long ago).
    emscripten_set_main_loop(frame, 0, 0);
}

EMSCRIPTEN_KEEPALIVE void vandrell_page_hidden() { host->pageHidden(); }

EMSCRIPTEN_KEEPALIVE void vandrell_back() { host->back(); }

// The test hook's: hold the frames after one, and the frames run so far.
EMSCRIPTEN_KEEPALIVE void vandrell_hold_after(long frame) { host->holdAfter(frame); }

EMSCRIPTEN_KEEPALIVE long vandrell_frames() { return host->framesRun(); }

}  // extern "C"

int main(int argc, char** argv) {
    vandrell_sdl_runtime();
    app = new vandrell::AppDelegate();
    host = new web::WebHost(*app);
    if (!host->begin(std::vector<std::string>(argv + 1, argv + argc))) {
        EM_ASM({ Module.vandrellEnded(2); });
    }
    return 0;
}
