// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"

namespace vandrell {

// A slim bar along the top of the run from the start to the finish: it fills up to where the
// figure is, the figure's head (with its hat) rides on it and a chequered flag stands at its
// end. Main thread only.
class ProgressBar {
public:
    static constexpr const char* kTrackImage = "fx/progress_track.png";
    static constexpr const char* kFillImage = "fx/progress_fill.png";
    static constexpr const char* kFlagImage = "fx/progress_flag.png";
    // Ends of the fill inside the track (points from the track's ends).
    static constexpr float kInset = 3.0f;

    // The track's left end at (x, y) of parent (the scene), at z; the rider is markerImage.
    ProgressBar(engine::Node* parent, int z, const engine::Vec2& at,
                const std::string& markerImage);
    ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    // progress from 0 (the start) to 1 (the finish); clamped.
    void update(float progress);
    float getProgress() const { return progress_; }
    // How far the rider travels from the start to the flag (points).
    float getLength() const { return innerWidth(); }
    // The bar's own node (track, fill, flag and rider); null when it could not be made.
    engine::Node* getNode() const { return bar_.get(); }
    // Where the rider sits now, in the bar's parent's coordinates.
    engine::Vec2 riderPosition() const;

private:
    float innerWidth() const;

    engine::RefPtr<engine::Node> bar_;
    engine::Sprite* track_ = nullptr;  // these three owned by bar_
    engine::Sprite* fill_ = nullptr;
    engine::Sprite* rider_ = nullptr;
    float fillWidth_ = 0.0f;
    float fillHeight_ = 0.0f;
    float progress_ = -1.0f;
};

}  // namespace vandrell
