// SPDX-License-Identifier: MIT
#include "shell/AppDelegate.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "base/Assists.h"
#include "base/ChosenCity.h"
#include "base/Common.h"
#include "editor/EditorScene.h"
#include "editor/EditorSession.h"
#include "effects/RunEffects.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/IndexedImage.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneRegistry.h"
#include "engine/TextureCache.h"
#include "engine/UserDefault.h"
#include "pilot/Autoplay.h"
#include "pilot/LevelProof.h"
#include "pilot/ProofWorkers.h"
#include "play/CollisionImages.h"
#include "play/GamePlayScene.h"
#include "screens/MainMenuScene.h"
#include "screens/ScreenScenes.h"

namespace vandrell {

namespace {

AppDelegate* g_shared = nullptr;

constexpr float kDesignWidth = 1136.0f;
constexpr float kDesignHeight = 640.0f;

// Loaded at launch so that their first use inside a run costs no load. The three loops are
// preloaded as effects too, as the game always did.
const char* const kPreloadedSounds[] = {
    "sound/button_1.mp3", "sound/coin_collect.mp3",  "sound/die.mp3",
    "sound/over_loop.mp3", "sound/gameplay_loop.mp3", "sound/menu_loop.mp3",
    "sound/rope_throw.mp3", "sound/win.mp3",
};

std::string collisionImageFile(int tower) { return "tower/" + std::to_string(tower) + " copy.png"; }

}  // namespace

AppDelegate::AppDelegate() {
    g_shared = this;
    ChosenCity::clear();
    Navigation::install(&navigation_);
    CollisionImages::show(&imageTrees_);
    GamePlayScene::setListenerFactory([](GamePlayScene& scene) -> std::unique_ptr<RunListener> {
        if (!RunEffects::wanted()) return nullptr;
        return std::make_unique<RunEffects>(scene);
    });
    engine::SceneRegistry::add("menu", [] { return MainMenuScene::createScene(); });
    engine::SceneRegistry::add("gameplay", [] { return GamePlayScene::createScene(); });
    engine::SceneRegistry::add("editor", [] { return EditorScene::createScene(); });
    ScreenScenes::registerAll();
}

AppDelegate::~AppDelegate() {
    proof_.reset();
    autoplay_.reset();
    import_.reset();
    if (g_shared != this) return;
    g_shared = nullptr;
    ChosenCity::clear();
    EditorSession::reset();
    GamePlayScene::setListenerFactory(nullptr);
    CollisionImages::show(nullptr);
    Navigation::install(nullptr);
}

AppDelegate* AppDelegate::shared() { return g_shared; }

const std::vector<int>& AppDelegate::collisionTowerNumbers() {
    static const std::vector<int> numbers = {0, 1, 2, 3, 4, 5, 6, 7, 8, 13};
    return numbers;
}

bool AppDelegate::applicationDidFinishLaunching() {
    configureView();
    engine::Log::debug("%s", engine::FileUtils::getInstance()->getWritablePath().c_str());
    writeFirstLaunchDefaults();
    Common::warnAboutStoredChoices();
    applyLaunchLevel();
    loadCollisionImages();
    preloadTextures();
    preloadSounds();
    if (hasLaunchOption("prove")) return startProof();
    if (hasLaunchOption("import")) return startImport();
    if (hasLaunchOption("autoplay") && !startAutoplay()) return false;
    runFirstScene();
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
}

void AppDelegate::applicationDidDropFile(const std::string& path) {
    if (proof_ || import_ || autoplay_) {
        engine::Log::warning("dropped file %s not imported: the game is playing by itself",
                             path.c_str());
        return;
    }
    drop_.take(path);
}

// The host has installed the backend (the view) before launching us.
void AppDelegate::configureView() {
    engine::Director* director = engine::Director::getInstance();
    director->setAnimationInterval(1.0 / 60.0);
    director->setDesignResolutionSize(kDesignWidth, kDesignHeight,
                                      engine::ResolutionPolicy::ExactFit);
    director->getFileUtils()->setSearchPaths({"res", "fonts", "data"});
}

// Written again if the store ever loses its contents.
void AppDelegate::writeFirstLaunchDefaults() {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    if (store->getBoolForKey(Common::kFirstOpenApp, false)) return;
    store->setBoolForKey(Common::kFirstOpenApp, true);
    store->setIntegerForKey(Common::kCoin, Common::kFirstLaunchCoins);
    store->flush();
}

// --level N (tests, replays) chooses the level as the level select would.
void AppDelegate::applyLaunchLevel() {
    if (!hasLaunchOption("level")) return;
    long level = std::strtol(getLaunchOption("level").c_str(), nullptr, 10);
    if (level < 1 || level > Common::kLevelCount) {
        engine::Log::warning("level %ld does not exist (1 to %d); keeping the chosen one", level,
                             Common::kLevelCount);
        return;
    }
    engine::UserDefault::getInstance()->setIntegerForKey(Common::kLevelSelect, int(level));
}

std::vector<std::string> AppDelegate::collisionImageFiles() {
    std::vector<std::string> files;
    for (int tower : collisionTowerNumbers()) files.push_back(collisionImageFile(tower));
    return files;
}

// Shown only as a run ends, one at a time: preloaded as their files' bytes, each decoded when
// it is first drawn (eight full-window RGBA frames would hold 22 MiB the whole session).
std::vector<std::string> AppDelegate::preloadedFinishFiles() {
    std::vector<std::string> files;
    for (int n = 1; n <= 8; ++n) files.push_back("finish/" + std::to_string(n) + ".png");
    return files;
}

std::vector<std::string> AppDelegate::preloadedTextureFiles() {
    std::vector<std::string> files;
    for (int tower : collisionTowerNumbers()) {
        files.push_back("tower/" + std::to_string(tower) + ".png");
    }
    return files;
}

// A missing file leaves its image empty; the launch goes on.
void AppDelegate::loadCollisionImages() {
    const std::vector<std::string> files = collisionImageFiles();
    imageTrees_.assign(files.size(), nullptr);
    // Only the compact forms stay: each decoded image goes once its collision image is made.
    // The towers' files have palettes, read as their indices; any other form (or a file
    // that is missing or broken, which this warns about) is decoded as RGBA.
    engine::IndexedImage::loadFiles(files, [&](size_t i, engine::IndexedImage& indexed) {
        if (!indexed.isEmpty()) {
            imageTrees_[i] = CollisionImage::createIndexed(&indexed);
            return;
        }
        engine::RefPtr<engine::Image> decoded = engine::adopt(new engine::Image());
        decoded->initWithImageFile(files[i]);
        imageTrees_[i] = CollisionImage::create(decoded.get());
    });
}

void AppDelegate::preloadTextures() {
    engine::TextureCache::getInstance()->addImagesDeferred(preloadedFinishFiles());
    engine::TextureCache::getInstance()->addImages(preloadedTextureFiles());
}

void AppDelegate::preloadSounds() {
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    for (const char* file : kPreloadedSounds) audio->preloadEffect(file);
}

// Levels 1 to 12 and any seeds; the table (or a share's result lines) goes to standard output.
bool AppDelegate::startProof() {
    LevelProof::Span levels{1, Common::kLevelCount};
    LevelProof::Span seeds{0, GamePlayScene::kSeedCount - 1};
    const std::string levelText = getLaunchOption("prove-levels", "1-12");
    const std::string seedText = getLaunchOption("prove-seeds", "0-19");
    if (!LevelProof::parseSpan(levelText, levels) || levels.first < 1 ||
        levels.last > Common::kLevelCount || !LevelProof::parseSpan(seedText, seeds)) {
        engine::Log::error("no levels %s (1 to %d) or seeds %s to prove", levelText.c_str(),
                           Common::kLevelCount, seedText.c_str());
        return false;
    }
    LevelProof::Share share;
    if (hasLaunchOption("prove-share") &&
        !LevelProof::parseShare(getLaunchOption("prove-share"), share)) {
        engine::Log::error("no share %s of the proof to play", getLaunchOption("prove-share").c_str());
        return false;
    }
    // The proof plays without the player's assists; --assist gives it some to measure.
    if (!hasLaunchOption("assist")) setLaunchOption("assist", "off");
    const auto print = [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    };
    const bool noisy = hasLaunchOption("prove-noisy");
    Assists assists;
    Assists::parse(getLaunchOption("assist"), assists);
    // Only a proof that is not the plain one says how it differs (once, above its table).
    if ((noisy || assists.any()) && share.count == 1) {
        print(std::string("# ") + (noisy ? "noisy pilot" : "pilot") + ", assists " +
              assists.describe());
    }
    proof_ = std::make_unique<LevelProof>(levels, seeds, print, share);
    proof_->setJobs(proofJobs());
    proof_->setNoisy(noisy);
    proof_->start();
    return true;
}

// The verdict goes to standard output; the host ends with its status.
bool AppDelegate::startImport() {
    import_ = std::make_unique<CityImport>(getLaunchOption("import"),
                                           [this](const CityImport::Outcome& outcome) {
                                               std::printf("%s\n", outcome.line.c_str());
                                               std::fflush(stdout);
                                               setExitStatus(outcome.status);
                                               engine::Director::getInstance()->end();
                                           });
    // A scene to stand in until the check's runs come (or the refusal ends it all).
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    import_->start();
    return true;
}

// --jobs N, else a worker for every core the process may use.
int AppDelegate::proofJobs() const {
    const long jobs = std::strtol(getLaunchOption("prove-jobs", "0").c_str(), nullptr, 10);
    return jobs >= 1 ? int(jobs) : ProofWorkers::availableCores();
}

// Each autoplay aims with errors of its own; a recording keeps the taps it made. With a fixed
// seed it aims as the level proof does in that level and seed, so a run of the proof can be
// watched. It chooses the city of --level, or else the furthest one open; a city not open
// is refused (status 2) rather than quietly swapped for another.
bool AppDelegate::startAutoplay() {
    const long level = std::strtol(getLaunchOption("level", "0").c_str(), nullptr, 10);
    const int open = engine::UserDefault::getInstance()->getIntegerForKey(Common::kLevelOpen, 1);
    if (level > Common::kLevelCount || level > open) {
        if (level > Common::kLevelCount) {
            std::fprintf(stderr, "vandrell: --autoplay: there is no city %ld (1 to %d)\n", level,
                         Common::kLevelCount);
        } else {
            std::fprintf(stderr,
                         "vandrell: --autoplay: city %ld is locked (cities 1 to %d are open: win "
                         "the ones before it first)\n",
                         level, open);
        }
        setExitStatus(kRefusedStatus);
        return false;
    }
    uint32_t errors = std::random_device()();
    if (hasLaunchOption("seed")) {
        const int chosen = engine::UserDefault::getInstance()->getIntegerForKey(Common::kLevelSelect, 1);
        errors = LevelProof::errorSeedFor(chosen, int(std::strtol(getLaunchOption("seed").c_str(), nullptr, 10)));
    }
    autoplay_ = std::make_unique<Autoplay>(errors, int(level),
                                           getLaunchOption("autoplay") == "headless");
    autoplay_->start();
    return true;
}

// With --scene the host runs the named scene itself; a first scene here would only be built
// to be thrown away.
void AppDelegate::runFirstScene() {
    if (hasLaunchOption("scene")) return;
    engine::Director::getInstance()->runWithScene(MainMenuScene::createScene());
}

}  // namespace vandrell
