// SPDX-License-Identifier: MIT
#include "engine/Application.h"

#include "engine/Director.h"
#include "engine/Log.h"

namespace engine {

namespace {
// Keeps track of the current application object, turns background and foreground notices into
// stopping and starting the director's animation, and holds launch options as text pairs.
Application* g_application = nullptr;
}

Application::Application() {
    if (g_application) Log::warning("a second Application object replaces the first");
    g_application = this;
}

Application::~Application() {
    // Only the current object clears the pointer, so destroying a replaced one leaves its
    // successor registered.
    if (g_application == this) g_application = nullptr;
}

Application* Application::getInstance() { return g_application; }

void Application::applicationDidEnterBackground() { Director::getInstance()->stopAnimation(); }

void Application::applicationWillEnterForeground() { Director::getInstance()->startAnimation(); }

void Application::applicationDidDropFile(const std::string&) {}

void Application::setLaunchOption(const std::string& key, const std::string& value) {
    launchOptions_[key] = value;
}

std::string Application::getLaunchOption(const std::string& key, const std::string& fallback) const {
    auto it = launchOptions_.find(key);
    // The fallback stands in only for an absent key; a key stored with an empty value returns that
    // empty value.
    return it == launchOptions_.end() ? fallback : it->second;
}

bool Application::hasLaunchOption(const std::string& key) const {
    return launchOptions_.count(key) != 0;
}

}  // namespace engine
