// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/RefPtr.h"
#include "editor/CityDrop.h"
#include "editor/CityImport.h"
#include "shell/GameNavigation.h"
#include "play/CollisionImage.h"

namespace vandrell {

class Autoplay;
class LevelProof;

// The game's application object: one per process, made by the host before the engine has a
// window, launched once when it has one. It owns the towers' collision images (decoded once
// here so a rope throw never touches a file) until the process ends.
class AppDelegate : public engine::Application {
public:
    // Records this object as the one shared() returns, registers the "menu" and "gameplay"
    // scenes and the other screens for the host's --scene, and wires the rooms below to what
    // only this one knows: the navigation between screens, the run's effects (unless the
    // "classic" launch option is given) and the collision images.
    AppDelegate();
    ~AppDelegate() override;

    // The application object, or null when none exists. Not reference counted.
    static AppDelegate* shared();
    // Exit status of a launch refused for what it was asked (an autoplay of a locked city),
    // the same as a bad command line's.
    static constexpr int kRefusedStatus = 2;

    // The launch sequence: view settings, search paths, first-launch defaults, collision
    // images, texture and sound preloading, then the main menu (unless the host was asked
    // for a named scene with --scene, which it then runs itself). With the launch option
    // "autoplay" ("window" or "headless") the pilot plays; with "prove" the level proof runs
    // the levels and seeds of "prove-levels" and "prove-seeds" ("A-B") instead of a first
    // scene. Returns false only for a proof span that names no level.
    bool applicationDidFinishLaunching() override;
    // Stop / restart the frame loop; music, stored state and the running scene stay as they
    // are.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    // A city file dropped on the window is imported (CityDrop), unless the game plays by
    // itself (the proof, --import, the autoplay).
    void applicationDidDropFile(const std::string& path) override;

    // The collision images in load order: "tower/0 copy.png" ... "tower/8 copy.png", then
    // "tower/13 copy.png". An image whose file is missing stays empty.
    const std::vector<engine::RefPtr<CollisionImage>>& getImageTrees() const {
        return imageTrees_;
    }

    // Tower numbers that have a collision image, in load order.
    static const std::vector<int>& collisionTowerNumbers();
    // The files the launch decodes side by side, in load order: the collision images, then
    // the textures it preloads (the towers). The finish frames it reads, kept undecoded.
    static std::vector<std::string> collisionImageFiles();
    static std::vector<std::string> preloadedTextureFiles();
    static std::vector<std::string> preloadedFinishFiles();

private:
    void configureView();
    void writeFirstLaunchDefaults();
    void applyLaunchLevel();
    void loadCollisionImages();
    void preloadTextures();
    void preloadSounds();
    void runFirstScene();
    bool startProof();
    int proofJobs() const;
    bool startAutoplay();
    bool startImport();

    std::vector<engine::RefPtr<CollisionImage>> imageTrees_;
    GameNavigation navigation_;
    std::unique_ptr<LevelProof> proof_;
    std::unique_ptr<Autoplay> autoplay_;
    std::unique_ptr<CityImport> import_;
    CityDrop drop_;
};

}  // namespace vandrell
