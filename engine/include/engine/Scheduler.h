// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/RefPtr.h"

namespace engine {

class Node;

// Per-frame updates and timers of nodes, owned by the director (use Node::scheduleUpdate,
// Node::schedule...). Each frame first calls update(dt) of every scheduled node in the order
// they were scheduled, then the timers that are due. Only nodes that are running are served;
// entries added during a frame start with the next frame. A scheduled node is retained until
// it is unscheduled (cleanup does that).
class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    // Calls target->update(dt) every frame. Scheduling twice is a no-op.
    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);
    bool isScheduledUpdate(const Node* target) const;

    // See Node::schedule. repeat < 0: forever. A key already scheduled on target is replaced.
    void schedule(const std::function<void(float)>& callback, Node* target, float interval,
                  int repeat, float delay, const std::string& key);
    void unschedule(const std::string& key, Node* target);
    bool isScheduled(const std::string& key, const Node* target) const;
    // Removes the update and every timer of target.
    void unscheduleAllForTarget(Node* target);

    // Calls callback(dt) every frame after the node updates and timers, whatever scene runs
    // (for helpers that outlive scenes, such as an input driver). A key already used is
    // replaced. Not removed by unscheduleAll: its owner unschedules it.
    void scheduleFrameCallback(const std::string& key, const std::function<void(float)>& callback);
    void unscheduleFrameCallback(const std::string& key);
    bool isScheduledFrameCallback(const std::string& key) const;
    // Removes everything (director reset).
    void unscheduleAll();

    // Runs one frame of dt seconds. frameStamp: the director's current frame number;
    // entries added during frame N (or after it, before N + 1 starts) first run in N + 1.
    void update(float dt, unsigned long frameStamp);
    // Tells the scheduler a new frame began (the director calls it before dispatching input).
    void beginFrame(unsigned long frameStamp) { currentFrame_ = frameStamp; }

private:
    struct UpdateEntry {
        Node* target = nullptr;  // retained while scheduled
        unsigned long addedFrame = 0;
        bool removed = false;
    };
    struct Timer {
        Node* target = nullptr;  // retained while scheduled
        std::string key;
        std::function<void(float)> callback;
        double interval = 0.0;
        double delay = 0.0;
        int remaining = -1;        // calls left after the next one; -1 forever
        double elapsed = 0.0;      // since the last call (or since scheduling)
        bool waitingDelay = false;
        unsigned long addedFrame = 0;
        bool removed = false;
    };
    void runUpdates(float dt, unsigned long frameStamp);
    void runTimers(float dt, unsigned long frameStamp);
    void runFrameCallbacks(float dt, unsigned long frameStamp);
    bool fireTimer(size_t index, float dt);
    void compact();

    std::vector<UpdateEntry> updates_;
    std::vector<Timer> timers_;
    struct FrameCallback {
        std::string key;
        std::function<void(float)> callback;
        unsigned long addedFrame = 0;
        bool removed = false;
    };
    std::vector<FrameCallback> frameCallbacks_;
    int updating_ = 0;
    unsigned long currentFrame_ = 0;
};

}  // namespace engine
