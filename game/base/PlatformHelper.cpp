// SPDX-License-Identifier: MIT
#include "base/PlatformHelper.h"

#include "engine/HostBridge.h"
#include "engine/Log.h"

namespace vandrell {

void PlatformHelper::openRate() { callHost("openRate"); }

void PlatformHelper::openPolicy() { callHost("openPolicy"); }

// The same line for both methods: the host's absence is one fact, whichever button found it.
void PlatformHelper::callHost(const std::string& method) {
    engine::HostBridge* bridge = engine::HostBridge::getInstance();
    if (!bridge->hasMethod(method)) {
        engine::Log::info("Khong tim thay ham rate");
        return;
    }
    bridge->call(method);
}

}  // namespace vandrell
