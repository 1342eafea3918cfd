// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Scene;

// Named scene factories for --scene NAME. A test scene registers itself from its own file:
//
//     static engine::SceneRegistry::Registration reg("ropes", [] { return RopeScene::create(); });
//
// Static registration objects inside a static library are dropped by the linker unless the
// file is otherwise referenced: keep such files in the executable's sources.
class SceneRegistry {
public:
    using Factory = std::function<Scene*()>;

    struct Registration {
        Registration(const std::string& name, Factory factory);
    };

    // Adds or replaces name.
    static void add(const std::string& name, Factory factory);
    // New scene (autoreleased, as the factory gives it) or null for an unknown name.
    static Scene* create(const std::string& name);
    static bool has(const std::string& name);
    // Registered names, sorted.
    static std::vector<std::string> names();
};

}  // namespace engine
