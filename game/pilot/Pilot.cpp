// SPDX-License-Identifier: MIT
#include "pilot/Pilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "pilot/SwingLanes.h"
#include "play/Tree.h"

namespace vandrell {

namespace {

// On a straight rope the figure's middle hangs this far beyond the hand.
constexpr float kHangBeyond = 33.0f;
// The lowest the figure's middle may swing: its feet reach about 40 points further, and the
// ground's edge lies 20 points up.
constexpr float kFloor = 110.0f;
// A throw's swing is planned this much higher still: the finger may land the aim's error
// away, lower and further, which lengthens the rope and lowers the anchor.
constexpr float kThrowMargin = 2.0f * PilotHand::kTapErrorPoints;
// A let-go is judged by how far the flight carries before coming down to this height, where
// the towers' middles are in view and a throw still has room to swing.
constexpr float kWorkHeight = 450.0f;
// Each point a flight's top stays below the working height costs this much of its reach: a
// low flight leaves no room for the next swing.
constexpr float kLowFlightCost = 2.0f;
// Points of a tower tried as anchors, this far apart.
constexpr float kGrid = 24.0f;
// An aim is kept this far from a tower's edge and from the window's edges and buttons: the
// tap's error and a little more for the forecast of the view (the head, which the view
// follows, tumbles about the figure's middle).
constexpr float kAimSlack = PilotHand::kTapErrorPoints + 4.0f;
// Without room for the finger's error: anything that looks solid.
constexpr float kExactAimSlack = 0.0f;
// A person's touch comes up to this much later than their quickest.
constexpr double kNoisyLateSeconds = 0.25;
// Aims are taken from the middle of a tower, this share of its width in from each side.
constexpr float kAimSide = 0.15f;
// An anchor may lie up to this far behind the hand: a rope held behind the figure keeps the
// hand on the side of the weak swing gravity, so a low flight slows and can be saved; the
// forecast of each swing decides.
constexpr float kMinAhead = -300.0f;
// At most this many anchors have their swings forecast per look (spread over the
// candidates), to keep a decision cheap.
constexpr size_t kMaxForecasts = 40;
// A throw waits when one kLookLater seconds later looks better by kBetterBy points of reach
// (the few best throws now are compared with themselves later).
constexpr float kLookLater = 0.1f;
constexpr float kBetterBy = 10.0f;
constexpr size_t kComparedLater = 6;
// Moving objects carry the anchor away: they are taken only when nothing standing is much
// better, a sinking one least of all.
constexpr float kDrifterCost = 400.0f;
constexpr float kSinkerCost = 800.0f;
// After a let-go the figure still jerks for a few frames; its flight is read after this.
constexpr double kSettleSeconds = 0.1;
// A throw must carry this much further than the flight it interrupts.
constexpr float kThrowGain = 50.0f;
// A rope is held at least this long before it is let go (unless it is bringing the figure
// down to the ground): a throw and a let-go in one breath is a fumble.
constexpr double kShortestHold = 0.4;
// A throw is made at once, whatever waiting might give, when the fall would reach the floor
// this soon after the tap could land.
constexpr float kDangerSeconds = 0.35f;
// A swing is forecast this far ahead at most.
constexpr float kSwingLook = 2.5f;
// A let-go must carry the figure at least this far (or win) to be worth it; a weaker upswing
// is ridden back and pumped ...
constexpr float kMinGain = 150.0f;
// ... until the rope has been held this long: then any forward let-go will do that leaves
// time for the next throw (a swing low over the ground is ridden on: the game's stall kick
// pumps it up).
constexpr double kPatience = 2.5;
// A rope that is bringing the figure down to the ground is let go when the fall leaves at
// least this long for the next throw.
constexpr float kEscapeSeconds = 0.6f;
// A rope held this long low over the ground is let go with only this long before the
// floor: the next throw can land a tap's gap after the let-go.
constexpr double kLongPatience = 6.0;
constexpr float kLastChanceSeconds = 0.45f;
// Room for rounding in a bound on where the forecast hand can be.
constexpr float kRoundingSlack = 1.0f;
// A let-go is made when none later in this upswing looks better by this much.
constexpr float kReleaseTolerance = 5.0f;
// A throw whose swing gives no let-go in view but keeps the figure off the ground scores
// this much less than staying where it is: taken only when nothing better will do.
constexpr float kHoldOnlyCost = 2000.0f;
// A won flight scores this, and more the further past the finish it would come down, up to
// this margin.
constexpr float kWinScore = 1.0e6f;
constexpr float kWinMargin = 1000.0f;
// The hand wins this many points left of the marker's centre; the hand may trail the
// figure's middle by this much.
constexpr float kFinishReach = 10.0f;
constexpr float kHandTrails = 30.0f;
// A flight is as good as over when the figure's middle comes down to this height.
constexpr float kGround = 120.0f;
// The rope's tower is the one nearest to where it was, within this distance.
constexpr float kTowerTrack = 40.0f;

// How far a held object carries the rope's end in one frame, as it is seen to move: the
// drifting one to the left and a little down, the sinking one down.
engine::Vec2 driftPerFrame(int type) {
    if (type == kTreeDrifting) return engine::Vec2(-0.6f, -0.1f);
    if (type == kTreeSinking) return engine::Vec2(0.0f, -1.0f);
    return engine::Vec2();
}

// Moving forward: a let-go from here carries the figure on.
bool upswing(const SwingModel::State& s) { return s.v.x > 0.0f; }

// Pilot::flightScore lane by lane, the finish marker's centre at finishX.
SwingLanes::Floats flightScores(float finishX, const SwingLanes::States& s) {
    using Floats = SwingLanes::Floats;
    const auto splat = SwingLanes::splat;
    // pastFinish
    Floats past = splat(-1.0f);
    if (finishX > 0.0f) {
        const Floats t = SwingLanes::timeToHeight(s, kGround);
        past = t < splat(0.0f) ? splat(-1.0f)
                               : s.x + s.vx * t - splat(kHandTrails) - splat(finishX - kFinishReach);
    }
    const Floats win = splat(kWinScore) + (splat(kWinMargin) < past ? splat(kWinMargin) : past);
    const Floats t = SwingLanes::timeToHeight(s, kWorkHeight);
    const Floats reach = s.x + s.vx * t;
    const Floats rising = s.vy / splat(SwingModel::kFallGravity);
    const Floats toTop = splat(0.0f) < rising ? rising : splat(0.0f);
    const Floats topX = s.x + s.vx * toTop;
    const Floats topY = s.y + s.vy * toTop - splat(0.5f * SwingModel::kFallGravity) * toTop * toTop;
    const Floats low = topX - splat(kLowFlightCost) * (splat(kWorkHeight) - topY);
    return past >= splat(0.0f) ? win : t >= splat(0.0f) ? reach : low;
}

// Radians from a to b, counter-clockwise.
float turnBetween(const engine::Vec2& a, const engine::Vec2& b) {
    return std::atan2(a.x * b.y - a.y * b.x, a.dot(b));
}

}  // namespace

Pilot::Style Pilot::Style::steady() { return Style{kAimSlack, 0.0}; }

Pilot::Style Pilot::Style::noisy() { return Style{kExactAimSlack, kNoisyLateSeconds}; }

Pilot::Pilot(uint32_t errorSeed, Style style)
    : style_(style), hand_(errorSeed, style.lateSeconds) {}

void Pilot::idle(double dt) {
    seen_ = false;
    rope_.reset();
    hand_.tick(dt, engine::Vec2());
}

// The hand moves first: a tap decided in this frame waits from the next frame on, so the
// reaction time is counted in frames shown after the one that was seen.
void Pilot::play(const Sight& sight, double dt) {
    if (!sight.running) {
        idle(dt);
        return;
    }
    hand_.tick(dt, sight.camera);
    observe(sight, dt);
    if (hand_.busy()) return;
    if (rope_) {
        whenRoped(sight);
    } else {
        whenFree(sight);
    }
}

// Speeds are read off the motion between two frames, as an eye does; a slowed run moves
// less in a frame shown, and is forecast in its own time.
void Pilot::observe(const Sight& sight, double dt) {
    if (dt > 0.0) {
        shownDt_ = dt;
        dt_ = dt * double(sight.pace);
    }
    const float step = float(dt_);
    figure_.v = seen_ ? (sight.figure - figure_.at) * (1.0f / step) : engine::Vec2();
    const engine::Vec2 headOffset = sight.head - sight.figure;
    spin_ = seen_ ? turnBetween(headOffset_, headOffset) / step : 0.0f;
    figure_.at = sight.figure;
    head_ = sight.head;
    headOffset_ = headOffset;
    handOffset_ = sight.hand - sight.figure;
    seen_ = true;
    followRope(sight);
}

// The rope holds where the finger touched (the drawn rope's end wobbles as it settles); a
// rope the pilot did not throw (the plane's) holds where it is drawn.
void Pilot::followRope(const Sight& sight) {
    if (!sight.roped) {
        if (rope_) sinceRope_ = 0.0;
        sinceRope_ += dt_;
        rope_.reset();
        return;
    }
    if (!rope_) {
        ++ropes_;
        Rope rope;
        const auto& tap = hand_.lastTap();
        rope.anchor = tap && tap->world.distance(sight.ropeTop) < kTowerTrack ? tap->world
                                                                               : sight.ropeTop;
        const int tower = sight.towerAt(rope.anchor);
        if (tower >= 0) {
            rope.towerType = sight.towers[size_t(tower)].type;
            rope.towerOrigin = sight.towers[size_t(tower)].origin;
        }
        rope_ = rope;
    } else {
        const TowerSight* nearest = nullptr;
        for (const TowerSight& tower : sight.towers) {
            if (tower.type != rope_->towerType) continue;
            const float d = tower.origin.distance(rope_->towerOrigin);
            if (d < kTowerTrack && (!nearest || d < nearest->origin.distance(rope_->towerOrigin))) {
                nearest = &tower;
            }
        }
        if (nearest) {
            rope_->anchor = rope_->anchor + (nearest->origin - rope_->towerOrigin);
            rope_->towerOrigin = nearest->origin;
        }
        rope_->age += dt_;
    }
    rope_->length = std::max(rope_->length, sight.hand.distance(rope_->anchor));
}

float Pilot::horizon() const {
    // A hand that is often late plans for its usual lateness.
    const double expected = hand_.secondsToEarliestTap() + style_.lateSeconds / 2.0;
    const double frames = std::ceil(expected / shownDt_ - 1e-6);
    return float(frames * dt_);
}

SwingModel::State Pilot::figureIn(float t) const { return SwingModel::fly(figure_, t); }

// The figure tumbles about its middle as it flies: head and hand are carried round at the
// rate it is seen to turn.
engine::Vec2 Pilot::offsetIn(const engine::Vec2& offset, float t) const {
    const float a = spin_ * t;
    return engine::Vec2(offset.x * std::cos(a) - offset.y * std::sin(a),
                        offset.x * std::sin(a) + offset.y * std::cos(a));
}

// The view keeps the head at the same place across the screen, and follows it up and down
// only while it is above mid-height.
engine::Vec2 Pilot::cameraIn(const Sight& sight, float t) const {
    const engine::Vec2 head = figureIn(t).at + offsetIn(headOffset_, t);
    const float mid = sight.window.height / 2.0f;
    return engine::Vec2(sight.camera.x - (head.x - head_.x), head.y > mid ? mid - head.y : 0.0f);
}

// Throws when waiting a moment would not make one of the best throws in view clearly
// better, or at once when the fall leaves no time to wait.
void Pilot::whenFree(const Sight& sight) {
    if (reachesFinish(sight, figure_)) return;
    // The rope's pull has just ended: the flight is read once it has settled.
    if (sinceRope_ < kSettleSeconds) return;
    const float t = horizon();
    // Where the finger lands decides the rope's length: a swing is wanted clear of the floor
    // by the aim's error, and taken closer only when nothing else holds.
    float floor = kFloor + kThrowMargin;
    const engine::Vec2 camera = cameraIn(sight, t);
    std::vector<Aim> aims = aimsAt(sight, camera);
    std::vector<Throw> now = throwsAt(sight, t, camera, floor, aims);
    if (now.empty()) now = throwsAt(sight, t, camera, floor = kFloor, aims);
    if (now.empty()) return;
    const float toFloor = SwingModel::timeToHeight(figure_, kFloor);
    // ... and keeps room for its worst.
    const bool urgent = toFloor < t + kDangerSeconds + float(style_.lateSeconds / 2.0);
    if (!urgent) {
        // A rope that carries no further than the flight already does is not thrown.
        if (now.front().score < flightScore(sight, figure_) + kThrowGain) return;
        const engine::Vec2 cameraLater = cameraIn(sight, t + kLookLater);
        for (size_t i = 0; i < now.size() && i < kComparedLater; ++i) {
            const std::optional<float> later =
                scoreAt(sight, t + kLookLater, cameraLater, now[i], floor);
            if (later && *later > now.front().score + kBetterBy) return;
        }
    }
    const Throw& best = now.front();
    if (hand_.planAt(best.anchor + camera, best.anchor, sight.window)) ++throws_;
}

// Lets go on the upswing when no moment over the next seconds of this rope would give a
// better flight, and the flight is worth it: it carries well, or the rope has been held
// long. When staying on would bring the figure down to the ground, it lets go at once if
// the fall leaves time for another throw.
void Pilot::whenRoped(const Sight& sight) {
    if (sight.ropeTowerType == kTreePlane) return;  // the plane lets go by itself
    const float t = horizon();
    engine::Vec2 anchor = rope_->anchor;
    const engine::Vec2 drift = driftPerFrame(rope_->towerType);
    const float length = rope_->length + kHangBeyond;
    const float step = float(dt_);
    SwingModel::State s = figure_;
    for (float passed = 0.0f; passed + 0.5f * step < t; passed += step) {
        anchor = anchor + drift;
        s = SwingModel::swingStep(s, anchor, length, step);
    }
    const float atTap = flightScore(sight, s);
    // A flight that stays off the ground long enough for the next throw; a swing that has
    // been stuck low for long is left with less to spare.
    const float toFloor = SwingModel::timeToHeight(s, kFloor);
    const bool airy = toFloor > kEscapeSeconds ||
                      (rope_->age > kLongPatience && toFloor > kLastChanceSeconds);
    // A let-go at the tap, unless a later one of this upswing looks better.
    const bool worth = atTap >= kWinScore || atTap >= s.at.x + kMinGain ||
                       (rope_->age > kPatience && airy);
    const bool wanted = rope_->age >= kShortestHold && upswing(s) && worth;
    // A fall matters only when the flight is airy, and cannot come while the lowest point
    // the rope allows stays above the floor.
    const bool mayFall = airy && mayReachFloor(anchor, drift, length, step);
    if (!wanted && !mayFall) return;
    if (wanted && !mayFall) {
        if (laterBeats(sight, s, anchor, drift, length, atTap + kReleaseTolerance)) return;
    } else if (!fallsWithin(sight, s, anchor, drift, length,
                            wanted ? std::optional<float>(atTap + kReleaseTolerance)
                                   : std::nullopt)) {
        return;
    }
    const engine::Vec2 away(0.75f * sight.window.width, 0.5f * sight.window.height);
    hand_.plan(away, sight.window);
}

// The lowest the hand can come over the look ahead: the rope keeps it within length of the
// anchor, which the drift carries down by at most one step's worth a frame.
bool Pilot::mayReachFloor(const engine::Vec2& anchor, const engine::Vec2& drift, float length,
                          float step) const {
    const float frames = kSwingLook / step + 2.0f;
    return anchor.y + frames * std::min(drift.y, 0.0f) - length - kRoundingSlack < kFloor;
}

// Later let-goes are those of this upswing (the next swing, with the speed it gathers, would
// always look better: waiting for it is a lap lost); one beats the bar, or the swing reaches
// the floor first, which ends the look.
bool Pilot::laterBeats(const Sight& sight, SwingModel::State f, engine::Vec2 anchor,
                       const engine::Vec2& drift, float length, float bar) const {
    const float step = float(dt_);
    if (!upswing(f)) return false;
    for (float passed = 0.0f; passed < kSwingLook; passed += step) {
        anchor = anchor + drift;
        f = SwingModel::swingStep(f, anchor, length, step);
        if (f.at.y < kFloor || !upswing(f)) return false;
        if (flightScore(sight, f) > bar) return true;
    }
    return false;
}

// True when the rope should be let go: it brings the figure down to the floor within the
// look, or (with a bar) no later let-go of this upswing beats the bar.
bool Pilot::fallsWithin(const Sight& sight, SwingModel::State f, engine::Vec2 anchor,
                        const engine::Vec2& drift, float length,
                        const std::optional<float>& bar) const {
    const float step = float(dt_);
    // Still to be settled: whether a later let-go beats the bar.
    bool open = bar && upswing(f);
    for (float passed = 0.0f; passed < kSwingLook; passed += step) {
        anchor = anchor + drift;
        f = SwingModel::swingStep(f, anchor, length, step);
        if (f.at.y < kFloor) return true;
        if (!open) continue;
        if (!upswing(f)) return true;  // none beat it: the let-go is made now
        if (flightScore(sight, f) > *bar) open = false;  // only a fall lets go now
    }
    return open;
}

// Anchors in view, with the best let-go each one's swing would give, best first. The cheap
// tests of an aim come first; whether it is safe is worked out once, for both floors.
std::vector<Pilot::Throw> Pilot::throwsAt(const Sight& sight, float t, const engine::Vec2& camera,
                                          float floor, std::vector<Aim>& aims) const {
    const SwingModel::State from = figureIn(t);
    const engine::Vec2 hand = from.at + offsetIn(handOffset_, t);
    std::vector<size_t> viable;
    for (size_t i = 0; i < aims.size(); ++i) {
        Aim& aim = aims[i];
        const engine::Vec2& a = aim.at;
        if (a.x < hand.x + kMinAhead) continue;
        if (a.y - a.distance(hand) - kHangBeyond < floor) continue;
        if (aim.safe < 0) aim.safe = safeToAim(sight, a, camera, aim.tower) ? 1 : 0;
        if (aim.safe == 0) continue;
        viable.push_back(i);
    }
    std::vector<Throw> tried;
    const size_t stride = std::max<size_t>(1, (viable.size() + kMaxForecasts - 1) / kMaxForecasts);
    for (size_t k = 0; k < viable.size(); k += stride) {
        const Aim& aim = aims[viable[k]];
        tried.push_back(Throw{aim.at, 0.0f, sight.towers[size_t(aim.tower)].type});
    }
    const std::vector<std::optional<float>> scores = throwScores(sight, from, hand, tried, floor);
    std::vector<Throw> out;
    for (size_t k = 0; k < tried.size(); ++k) {
        if (scores[k]) out.push_back(Throw{tried[k].anchor, *scores[k], tried[k].towerType});
    }
    std::sort(out.begin(), out.end(), [](const Throw& a, const Throw& b) { return a.score > b.score; });
    return out;
}

// The same anchor thrown at t instead, while it is still in view then.
std::optional<float> Pilot::scoreAt(const Sight& sight, float t, const engine::Vec2& camera,
                                    const Throw& th, float floor) const {
    const engine::Vec2 screen = th.anchor + camera;
    const float slack = style_.aimSlack;
    if (screen.x < slack || screen.y < slack || screen.x > sight.window.width - slack ||
        screen.y > sight.window.height - slack) {
        return std::nullopt;
    }
    const SwingModel::State from = figureIn(t);
    return throwScores(sight, from, from.at + offsetIn(handOffset_, t), {th}, floor).front();
}

std::vector<std::optional<float>> Pilot::throwScores(const Sight& sight,
                                                     const SwingModel::State& from,
                                                     const engine::Vec2& hand,
                                                     const std::vector<Throw>& throws,
                                                     float floor) const {
    std::vector<std::optional<float>> scores = swingScores(sight, from, hand, throws, floor);
    for (size_t i = 0; i < throws.size(); ++i) {
        std::optional<float>& score = scores[i];
        if (score && throws[i].towerType == kTreeDrifting) *score -= kDrifterCost;
        if (score && throws[i].towerType == kTreeSinking) *score -= kSinkerCost;
    }
    return scores;
}

// Grid points of every tower in view now and when the tap lands; an aim there is safe where
// the whole circle the finger may land in holds on that tower.
std::vector<Pilot::Aim> Pilot::aimsAt(const Sight& sight, const engine::Vec2& camera) const {
    std::vector<Aim> out;
    const float slack = style_.aimSlack;
    const float left = std::max(-camera.x, -sight.camera.x) + slack;
    const float right = std::min(-camera.x, -sight.camera.x) + sight.window.width - slack;
    const float bottom = std::max(-camera.y, -sight.camera.y) + slack;
    const float top = std::min(-camera.y, -sight.camera.y) + sight.window.height - slack;
    for (size_t i = 0; i < sight.towers.size(); ++i) {
        const TowerSight& tower = sight.towers[i];
        // The middle of the tower, as a person aims: well clear of its sides.
        const float side = std::max(slack, kAimSide * tower.size.width);
        const float x0 = std::max(left, tower.origin.x + side);
        const float x1 = std::min(right, tower.origin.x + tower.size.width - side);
        const float y0 = std::max(bottom, tower.origin.y + slack);
        const float y1 = std::min(top, tower.origin.y + tower.size.height - slack);
        for (float y = y1; y >= y0; y -= kGrid) {
            for (float x = x0; x <= x1; x += kGrid) {
                out.push_back(Aim{engine::Vec2(x, y), int(i)});
            }
        }
    }
    return out;
}

bool Pilot::safeToAim(const Sight& sight, const engine::Vec2& world, const engine::Vec2& camera,
                      int tower) const {
    // Two rings around the point, so no gap in the tower slips between the samples.
    static const engine::Vec2 kRim[] = {{1, 0},  {0.87f, 0.5f},   {0.5f, 0.87f},  {0, 1},
                                        {-0.5f, 0.87f}, {-0.87f, 0.5f}, {-1, 0}, {-0.87f, -0.5f},
                                        {-0.5f, -0.87f}, {0, -1}, {0.5f, -0.87f}, {0.87f, -0.5f}};
    if (!sight.holdsOn(world, tower)) return false;
    for (const engine::Vec2& d : kRim) {
        if (!sight.holdsOn(world + d * style_.aimSlack, tower)) return false;
    }
    for (size_t i = 0; i < sizeof kRim / sizeof kRim[0]; i += 2) {
        if (!sight.holdsOn(world + kRim[i] * (0.5f * style_.aimSlack), tower)) return false;
    }
    const engine::Vec2 screen = world + camera;
    for (const engine::Rect& button : sight.buttons) {
        // Buttons are always given a wide berth: a stray tap on one stops the run.
        if (screen.x > button.getMinX() - kAimSlack && screen.x < button.getMaxX() + kAimSlack &&
            screen.y > button.getMinY() - kAimSlack && screen.y < button.getMaxY() + kAimSlack) {
            return false;
        }
    }
    return true;
}

// The swings are forecast four at a time, in vector lanes (SwingLanes): each lane gives the
// bits the scalar forecast would.
std::vector<std::optional<float>> Pilot::swingScores(const Sight& sight,
                                                     const SwingModel::State& from,
                                                     const engine::Vec2& hand,
                                                     const std::vector<Throw>& throws,
                                                     float floor) const {
    using Floats = SwingLanes::Floats;
    using Masks = SwingLanes::Masks;
    constexpr size_t kLanes = SwingLanes::kCount;
    const float step = float(dt_);
    std::vector<std::optional<float>> scores(throws.size());
    for (size_t first = 0; first < throws.size(); first += kLanes) {
        const size_t count = std::min(kLanes, throws.size() - first);
        Floats ax{}, ay{}, dx{}, dy{}, length{};
        Masks going{};
        for (size_t i = 0; i < count; ++i) {
            const Throw& th = throws[first + i];
            const engine::Vec2 drift = driftPerFrame(th.towerType);
            ax[i] = th.anchor.x;
            ay[i] = th.anchor.y;
            dx[i] = drift.x;
            dy[i] = drift.y;
            length[i] = th.anchor.distance(hand) + kHangBeyond;
            going[i] = -1;
        }
        SwingLanes::States s{SwingLanes::splat(from.at.x), SwingLanes::splat(from.at.y),
                             SwingLanes::splat(from.v.x), SwingLanes::splat(from.v.y)};
        Floats best{};
        Masks hasBest{}, outSwing{}, fell{};
        for (float passed = 0.0f; SwingLanes::any(going) && passed < kSwingLook; passed += step) {
            ax = ax + dx;
            ay = ay + dy;
            SwingLanes::swingStep(s, ax, ay, length, step);
            const Masks fellNow = going & (s.y < SwingLanes::splat(floor));
            const Masks scored = going & ~fellNow & (s.x > ax) & (s.vx > SwingLanes::splat(0.0f));
            if (SwingLanes::any(scored)) {
                const Floats score = flightScores(sight.finishX, s);
                best = (scored & (~hasBest | (score > best))) ? score : best;
                hasBest |= scored;
                outSwing |= scored;
            }
            // Down at the floor, or the upswing is over.
            const Masks ended = fellNow | (going & ~scored & outSwing);
            fell |= fellNow;
            going &= ~ended;
        }
        for (size_t i = 0; i < count; ++i) {
            // A swing with no good let-go soon still keeps the figure off the ground.
            if (hasBest[i]) scores[first + i] = float(best[i]);
            else if (!fell[i]) scores[first + i] = from.at.x - kHoldOnlyCost;
        }
    }
    return scores;
}

float Pilot::flightScore(const Sight& sight, const SwingModel::State& s) const {
    const float past = pastFinish(sight, s);
    if (past >= 0.0f) return kWinScore + std::min(past, kWinMargin);
    const float t = SwingModel::timeToHeight(s, kWorkHeight);
    if (t >= 0.0f) return s.at.x + s.v.x * t;
    const float toTop = std::max(0.0f, s.v.y / SwingModel::kFallGravity);
    const SwingModel::State top = SwingModel::fly(s, toTop);
    return top.at.x - kLowFlightCost * (kWorkHeight - top.at.y);
}

bool Pilot::reachesFinish(const Sight& sight, const SwingModel::State& s) const {
    return pastFinish(sight, s) >= 0.0f;
}

// How far beyond the finish the hand is when the flight comes down; negative short of it.
float Pilot::pastFinish(const Sight& sight, const SwingModel::State& s) const {
    if (sight.finishX <= 0.0f) return -1.0f;
    const float t = SwingModel::timeToHeight(s, kGround);
    if (t < 0.0f) return -1.0f;
    return s.at.x + s.v.x * t - kHandTrails - (sight.finishX - kFinishReach);
}

}  // namespace vandrell
