// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Size.h"
#include "engine/Sprite.h"

namespace vandrell {

// The city of the level far behind its towers: the run's dusk sky in the city's own hue, in
// place of the plain sky (hidden while it shows, so one window-sized sky is drawn either way),
// and over it the city's landmark (the drawing of its level-select picture) standing on the
// far ground line, sliding slowly leftward over the whole run as if very far away. Both are
// drawn unscaled on whole points, the software renderer's fast path. Main thread only.
class CityBackdrop {
public:
    // How far the landmark slides from the start to the finish, and where it starts (its
    // centre, as a share of the window's width).
    static constexpr float kTravel = 300.0f;
    static constexpr float kStartShare = 0.64f;
    // The far ground line of the city's sky, above the window's lower edge (as the art draws it).
    static constexpr float kGroundUp = 24.0f;

    // "city/sky_<level>.jpg" and "city/landmark_<level>.png" for levels 1 to 12; "" for any
    // other level.
    static std::string skyFor(int level);
    static std::string landmarkFor(int level);

    // Shows level's city in parent (the scene) at z in place of plainSky (may be null), at
    // once unless another city's pictures are still shown (see show). A level without a city
    // leaves the plain sky as it is.
    CityBackdrop(engine::Node* parent, int z, engine::Node* plainSky, int level,
                 const engine::Size& window);
    ~CityBackdrop();
    CityBackdrop(const CityBackdrop&) = delete;
    CityBackdrop& operator=(const CityBackdrop&) = delete;

    // A run is built before the run it replaces leaves the screen: were the next city's
    // pictures decoded then, two cities' would be in memory at once. So a backdrop made while
    // another city's pictures are shown waits for show, called once its run is on screen
    // (after the other left it, which calls hide). Showing lets go of other cities' pictures
    // nothing shows any more, then decodes its own together (a retry of the same city finds
    // them cached); they leave the cache with the backdrop unless another one shows them.
    // Show does nothing once shown.
    void show(float progress);
    void hide();
    // progress from 0 (the start) to 1 (the finish); clamped.
    void update(float progress);
    bool isShown() const { return sky_ != nullptr; }
    engine::Sprite* getSky() const { return sky_.get(); }
    engine::Sprite* getLandmark() const { return landmark_.get(); }
    // The landmark's centre on the window now (points).
    float getLandmarkX() const;

private:
    // Lets the cache drop level's pictures when nothing shows them.
    static void dropPictures(int level);
    // dropPictures for every other city; true when none of theirs is left in the cache.
    bool dropOtherCities() const;

    engine::RefPtr<engine::Sprite> sky_;
    engine::RefPtr<engine::Sprite> landmark_;
    engine::RefPtr<engine::Node> plainSky_;
    engine::Node* parent_;  // owns this backdrop's owner
    int z_;
    engine::Size window_;
    int level_ = 0;
};

}  // namespace vandrell
