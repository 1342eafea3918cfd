// SPDX-License-Identifier: MIT
#include "WebSaves.h"

#include <emscripten.h>

namespace web {

// The JavaScript side lives in web-host.js (Module.vandrellSaves).
void WebSaves::mount() {
    EM_ASM({ Module.vandrellSaves.mount(UTF8ToString($0)); }, kFolder);
}

void WebSaves::sync() {
    EM_ASM({ Module.vandrellSaves.sync(); });
}

}  // namespace web
