// SPDX-License-Identifier: MIT
#include "engine/Scheduler.h"

#include <algorithm>

#include "engine/ActionInterval.h"
#include "engine/Node.h"

namespace engine {

namespace {
// Calls nodes and callbacks once per frame: first the per-frame node updates, then the timers,
// then the keyed frame callbacks. Unscheduling only marks an entry as removed; compact() erases
// marked entries, and runs only while updating_ is 0, so the lists never shrink under a running
// loop. Entries remember the frame they were added in and stay silent until a later one, so
// update() needs a frame stamp that grows. Each node entry holds one retain on its target, given
// back by compact().
constexpr double kEpsilon = ActionInterval::kTimeEpsilon;
}

Scheduler::~Scheduler() { unscheduleAll(); }

void Scheduler::scheduleUpdate(Node* target) {
    // A second request for the same node is ignored. Entries marked as removed don't count, so a
    // node unscheduled and rescheduled within one pass gets a fresh entry with its own retain.
    if (!target || isScheduledUpdate(target)) return;
    target->retain();
    updates_.push_back(UpdateEntry{target, currentFrame_, false});
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (UpdateEntry& e : updates_) {
        if (!e.removed && e.target == target) e.removed = true;
    }
    if (updating_ == 0) compact();
}

bool Scheduler::isScheduledUpdate(const Node* target) const {
    return std::any_of(updates_.begin(), updates_.end(), [&](const UpdateEntry& e) {
        return !e.removed && e.target == target;
    });
}

void Scheduler::schedule(const std::function<void(float)>& callback, Node* target,
                         float interval, int repeat, float delay, const std::string& key) {
    if (!target || !callback) return;
    // One live timer per target and key: scheduling again replaces the old timer and starts its
    // timing afresh.
    for (Timer& t : timers_) {
        if (!t.removed && t.target == target && t.key == key) t.removed = true;
    }
    Timer timer;
    timer.target = target;
    timer.key = key;
    timer.callback = callback;
    // With an interval of zero or less the timer is due on every update.
    timer.interval = interval > 0.0f ? interval : 0.0;
    timer.delay = delay > 0.0f ? delay : 0.0;
    // repeat counts the calls after the first: 2 gives three calls in all, 0 gives one, and a
    // negative value goes on until unscheduled.
    timer.remaining = repeat < 0 ? -1 : repeat;
    timer.waitingDelay = delay > 0.0f;
    timer.addedFrame = currentFrame_;
    // Paired with the release in compact(), which happens only after the entry is marked as
    // removed.
    target->retain();
    timers_.push_back(std::move(timer));
    if (updating_ == 0) compact();
}

void Scheduler::unschedule(const std::string& key, Node* target) {
    for (Timer& t : timers_) {
        if (!t.removed && t.target == target && t.key == key) t.removed = true;
    }
    if (updating_ == 0) compact();
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) {
        return !t.removed && t.target == target && t.key == key;
    });
}

void Scheduler::unscheduleAllForTarget(Node* target) {
    for (UpdateEntry& e : updates_) {
        // Entries already marked may be marked again without harm, because the release happens
        // once, when compact() drops the entry.
        if (e.target == target) e.removed = true;
    }
    for (Timer& t : timers_) {
        if (t.target == target) t.removed = true;
    }
    if (updating_ == 0) compact();
}

// Frame callbacks have no target and are left as they are.
void Scheduler::unscheduleAll() {
    for (UpdateEntry& e : updates_) e.removed = true;
    for (Timer& t : timers_) t.removed = true;
    if (updating_ == 0) compact();
}

void Scheduler::scheduleFrameCallback(const std::string& key,
                                      const std::function<void(float)>& callback) {
    if (!callback) return;
    // Same key, new callback: the old entry is marked first, so only the new one is live.
    unscheduleFrameCallback(key);
    frameCallbacks_.push_back(FrameCallback{key, callback, currentFrame_, false});
}

void Scheduler::unscheduleFrameCallback(const std::string& key) {
    for (FrameCallback& f : frameCallbacks_) {
        if (f.key == key) f.removed = true;
    }
    if (updating_ == 0) compact();
}

bool Scheduler::isScheduledFrameCallback(const std::string& key) const {
    return std::any_of(frameCallbacks_.begin(), frameCallbacks_.end(),
                       [&](const FrameCallback& f) { return !f.removed && f.key == key; });
}

void Scheduler::compact() {
    frameCallbacks_.erase(std::remove_if(frameCallbacks_.begin(), frameCallbacks_.end(),
                                         [](const FrameCallback& f) { return f.removed; }),
                          frameCallbacks_.end());
    // Collect first, release after: a release may run destructors that call back in here.
    std::vector<Node*> released;
    // The partition is stable so that the remaining entries keep the order they were scheduled in,
    // which is the order they are called in.
    auto deadUpdate = std::stable_partition(updates_.begin(), updates_.end(),
                                            [](const UpdateEntry& e) { return !e.removed; });
    for (auto it = deadUpdate; it != updates_.end(); ++it) released.push_back(it->target);
    updates_.erase(deadUpdate, updates_.end());
    auto deadTimer = std::stable_partition(timers_.begin(), timers_.end(),
                                           [](const Timer& t) { return !t.removed; });
    for (auto it = deadTimer; it != timers_.end(); ++it) released.push_back(it->target);
    timers_.erase(deadTimer, timers_.end());
    // While the nodes are released, calls that come back in only mark entries. What they mark
    // stays in the lists, unseen by the isScheduled checks, until the next compact().
    ++updating_;
    for (Node* node : released) node->release();
    --updating_;
}

void Scheduler::update(float dt, unsigned long frameStamp) {
    currentFrame_ = frameStamp;
    // A counter and not a flag, so that an update() made from inside a callback doesn't compact
    // the lists the outer pass is still walking.
    ++updating_;
    runUpdates(dt, frameStamp);
    runTimers(dt, frameStamp);
    runFrameCallbacks(dt, frameStamp);
    --updating_;
    if (updating_ == 0) compact();
}

void Scheduler::runUpdates(float dt, unsigned long frameStamp) {
    // An index loop that reads the size anew each time, because update() may append entries and
    // move the vector's storage.
    for (size_t i = 0; i < updates_.size(); ++i) {
        const UpdateEntry& e = updates_[i];
        if (e.removed || e.addedFrame >= frameStamp || !e.target->isRunning()) continue;
        // From here on e must not be used: scheduling inside update() can leave it dangling. The
        // local reference also keeps the node alive through its own call.
        RefPtr<Node> target(e.target);
        target->update(dt);
    }
}

void Scheduler::runTimers(float dt, unsigned long frameStamp) {
    for (size_t i = 0; i < timers_.size(); ++i) {
        const Timer& t = timers_[i];
        // A node that isn't running gets no time added, so its timer stands still and later goes
        // on from where it stopped.
        if (t.removed || t.addedFrame >= frameStamp || !t.target->isRunning()) continue;
        fireTimer(i, dt);
    }
}

void Scheduler::runFrameCallbacks(float dt, unsigned long frameStamp) {
    for (size_t i = 0; i < frameCallbacks_.size(); ++i) {
        if (frameCallbacks_[i].removed || frameCallbacks_[i].addedFrame >= frameStamp) continue;
        // A copy: the callback may schedule or unschedule callbacks.
        std::function<void(float)> callback = frameCallbacks_[i].callback;
        callback(dt);
    }
}

bool Scheduler::fireTimer(size_t index, float dt) {
    Timer& timer = timers_[index];
    timer.elapsed += dt;
    double due = timer.waitingDelay ? timer.delay : timer.interval;
    // The small tolerance lets a sum of frame times that rounding left just short of the due time
    // still count as due.
    if (timer.elapsed + kEpsilon < due) return false;
    double passed = timer.elapsed;
    // Surplus time carries over to keep the rhythm: with an interval of 1.0 and 1.2 elapsed, 0.2
    // is kept. The end of the delay starts from zero. The max covers a timer that fired slightly
    // early through the tolerance.
    timer.elapsed = timer.waitingDelay ? 0.0 : std::max(0.0, timer.elapsed - timer.interval);
    // A long frame gives one call, not a burst: with an interval of 0.5 and 1.3 elapsed, 0.8 would
    // be left, which is another full interval, so it is dropped.
    if (timer.interval > 0.0 && timer.elapsed >= timer.interval) timer.elapsed = 0.0;
    timer.waitingDelay = false;
    bool last = timer.remaining == 0;
    if (timer.remaining > 0) --timer.remaining;
    // Marked before the callback runs, so the callback can schedule the same key again and have
    // the new timer survive.
    if (last) timer.removed = true;
    // Copies: the callback may schedule more (reallocating timers_) or unschedule this one.
    std::function<void(float)> callback = timer.callback;
    RefPtr<Node> target(timer.target);
    callback(static_cast<float>(passed));
    return true;
}

}  // namespace engine
