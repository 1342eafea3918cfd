// SPDX-License-Identifier: MIT
#include "engine/ActionManager.h"

#include <algorithm>

#include "engine/Action.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {

// Keeps the running actions in one list, in the order they were added, and steps them on each
// update. Adding starts an action at once, but its first step waits for a later frame stamp.
// Removing has two phases: the entry is flagged and its action stopped, then compact erases
// flagged entries; searches and counts skip flagged ones. updating_ counts the loops in progress,
// so that removeEntry leaves the erasing to them.
ActionManager::~ActionManager() { removeAllActions(); }

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) return;
    for (const Entry& e : entries_) {
        // A flagged entry does not count, so an action can be added again after its removal, even
        // before compact has run.
        if (!e.removed && e.action.get() == action) {
            Log::warning("runAction: the action is already running");
            return;
        }
    }
    Entry entry;
    entry.action = action;
    entry.target = target;
    entry.addedFrame = 0;
    // Director's frame stamp is handed in by update(); remember the latest one seen.
    entry.addedFrame = currentFrame_;
    entries_.push_back(entry);
    action->startWithTarget(target);
}

void ActionManager::removeEntry(Entry& entry) {
    if (entry.removed) return;
    // Flagged before stop(), so that removing the same entry again from inside stop() returns at
    // once.
    entry.removed = true;
    RefPtr<Action> action = entry.action;  // keep it while stopping
    action->stop();
    if (updating_ == 0) compact();
}

void ActionManager::compact() {
    // Moving the references out first: releasing a target may run destructors that call back
    // into this manager.
    std::vector<Entry> dead;
    // Stable, so the survivors keep their step order: A, B (removed), C leaves A, C and moves B to
    // dead, which is released on return, when entries_ is already consistent.
    auto keep = std::stable_partition(entries_.begin(), entries_.end(),
                                      [](const Entry& e) { return !e.removed; });
    dead.assign(std::make_move_iterator(keep), std::make_move_iterator(entries_.end()));
    entries_.erase(keep, entries_.end());
}

void ActionManager::removeAction(Action* action) {
    for (Entry& e : entries_) {
        if (!e.removed && e.action.get() == action) {
            removeEntry(e);
            // Leave the loop here: removeEntry may have compacted the list, which invalidates the
            // loop's iterator.
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].removed && entries_[i].target.get() == target) {
            ++updating_;  // defer compaction while looping
            removeEntry(entries_[i]);
            --updating_;
        }
    }
    if (updating_ == 0) compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (Entry& e : entries_) {
        if (!e.removed && e.target.get() == target && e.action->getTag() == tag) {
            removeEntry(e);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    ++updating_;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (!e.removed && e.target.get() == target && e.action->getTag() == tag) removeEntry(e);
    }
    --updating_;
    if (updating_ == 0) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const Entry& e : entries_) {
        if (!e.removed && e.target.get() == target && e.action->getTag() == tag) {
            return e.action.get();
        }
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return !e.removed && e.target.get() == target;
    }));
}

size_t ActionManager::getNumberOfRunningActions() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                             [](const Entry& e) { return !e.removed; }));
}

void ActionManager::update(float dt, unsigned long frameStamp) {
    currentFrame_ = frameStamp;
    ++updating_;
    // Entries added during this loop are appended and skipped by their stamp.
    for (size_t i = 0; i < entries_.size(); ++i) {
        // An action added while stamp 7 is being processed carries 7, so it is skipped now and
        // first stepped at stamp 8; this relies on stamps that grow.
        if (entries_[i].removed || entries_[i].addedFrame >= frameStamp) continue;
        // While its target is not running, an action stays listed but gets no time, so it later
        // continues where it left off.
        if (!entries_[i].target->isRunning()) continue;
        // Local references keep both objects alive through step(), even if the entry is moved or
        // dropped meanwhile.
        RefPtr<Action> action = entries_[i].action;
        RefPtr<Node> target = entries_[i].target;
        action->step(dt);
        // step() may have added entries (reallocating) or removed this one.
        Entry& entry = entries_[i];
        if (!entry.removed && action->isDone()) removeEntry(entry);
    }
    --updating_;
    compact();
}

void ActionManager::removeAllActions() {
    ++updating_;
    for (size_t i = 0; i < entries_.size(); ++i) removeEntry(entries_[i]);
    --updating_;
    compact();
}

}  // namespace engine
