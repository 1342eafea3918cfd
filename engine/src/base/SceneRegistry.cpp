// SPDX-License-Identifier: MIT
#include "engine/SceneRegistry.h"

#include <map>

namespace engine {

namespace {
// Filled by static registration objects before main(): a function-local static avoids the
// order-of-initialisation trap.
std::map<std::string, SceneRegistry::Factory>& registry() {
    // Built on the first call, so it exists by the time the earliest registration object needs it.
    static std::map<std::string, SceneRegistry::Factory> factories;
    return factories;
}
}  // namespace

// Defining a static Registration is enough to register a scene, since the constructor does the
// add.
SceneRegistry::Registration::Registration(const std::string& name, Factory factory) {
    add(name, std::move(factory));
}

void SceneRegistry::add(const std::string& name, Factory factory) {
    // A name registered twice keeps the later factory.
    registry()[name] = std::move(factory);
}

Scene* SceneRegistry::create(const std::string& name) {
    auto it = registry().find(name);
    // Null for an unknown name and for a name whose factory is empty, though has() reports true
    // for the latter.
    return it == registry().end() || !it->second ? nullptr : it->second();
}

bool SceneRegistry::has(const std::string& name) { return registry().count(name) != 0; }

std::vector<std::string> SceneRegistry::names() {
    std::vector<std::string> names;
    for (const auto& kv : registry()) names.push_back(kv.first);
    return names;
}

}  // namespace engine
