// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <map>
#include <string>

namespace engine {

// Calls from the game into its host (e.g. opening a web page), owned by the director. The
// host registers the methods it has; a call to a method that is not registered fails.
class HostBridge {
public:
    using Method = std::function<bool()>;

    HostBridge() = default;
    HostBridge(const HostBridge&) = delete;
    HostBridge& operator=(const HostBridge&) = delete;

    // Director's bridge.
    static HostBridge* getInstance();

    // Registers (or replaces) a method by name.
    void setMethod(const std::string& name, Method method);
    void removeMethod(const std::string& name);
    bool hasMethod(const std::string& name) const;
    // Traces "host call <name>", then runs the method. Returns false when there is no such
    // method or it reports failure.
    bool call(const std::string& name);

private:
    std::map<std::string, Method> methods_;
};

}  // namespace engine
