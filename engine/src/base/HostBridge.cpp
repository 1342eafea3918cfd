// SPDX-License-Identifier: MIT
#include "engine/HostBridge.h"

#include "engine/Director.h"
#include "engine/Trace.h"

namespace engine {

// Lets the game call functions that are registered by name, and returns their result. call traces
// the name before looking it up and returns false when nothing callable is found, so to the caller
// a missing method looks like one that returned false.
HostBridge* HostBridge::getInstance() { return Director::getInstance()->getHostBridge(); }

void HostBridge::setMethod(const std::string& name, Method method) {
    methods_[name] = std::move(method);
}

void HostBridge::removeMethod(const std::string& name) { methods_.erase(name); }

bool HostBridge::hasMethod(const std::string& name) const { return methods_.count(name) != 0; }

bool HostBridge::call(const std::string& name) {
    Trace::emit("host call " + name);
    auto it = methods_.find(name);
    if (it == methods_.end() || !it->second) return false;
    Method method = it->second;  // the method may unregister itself
    return method();
}

}  // namespace engine
