// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <string>

namespace engine {

// The game's application object derives from this; the host creates exactly one, installs
// the backend and resource paths on the director, then calls applicationDidFinishLaunching
// and runs the frame loop. The director calls the background/foreground hooks on focus loss
// and return (after saving the settings store on the way out), and the drop hook when a file
// is dropped on the window.
class Application {
public:
    Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application();

    // The one application object, or null before it is created.
    static Application* getInstance();

    // Called once, when the backend is ready: set up and run the first scene. Returns false
    // to make the host exit.
    virtual bool applicationDidFinishLaunching() = 0;
    // The app went to the background (default: stop the frame loop).
    virtual void applicationDidEnterBackground();
    // The app came back (default: restart the frame loop).
    virtual void applicationWillEnterForeground();
    // A file was dropped on the window (path as the desktop gave it). Called even while the
    // frame loop is stopped: a file dragged from another window usually arrives unfocused.
    // Default: ignored.
    virtual void applicationDidDropFile(const std::string& path);

    // Options the host passes on (e.g. "seed", "level" from the command line).
    void setLaunchOption(const std::string& key, const std::string& value);
    // The option's value, or fallback when not given.
    std::string getLaunchOption(const std::string& key, const std::string& fallback = "") const;
    bool hasLaunchOption(const std::string& key) const;
    // As if the host had never given it.
    void removeLaunchOption(const std::string& key) { launchOptions_.erase(key); }

    // What the host's process should exit with once the director has ended (0 unless the
    // game sets it, e.g. a check that failed).
    void setExitStatus(int status) { exitStatus_ = status; }
    int getExitStatus() const { return exitStatus_; }

private:
    std::map<std::string, std::string> launchOptions_;
    int exitStatus_ = 0;
};

}  // namespace engine
