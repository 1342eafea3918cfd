// SPDX-License-Identifier: MIT
#include "engine/Sequence.h"

namespace engine {

// Runs child actions one after another on a single time line. step and update both end in
// advanceTo, the first with the elapsed time and the second with a fraction turned into time,
// where -1 means run everything to its end. current_ and currentStarted_ remember the child in
// progress between calls, so startWithTarget has to reset them before the first advance.
Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return autoreleased(new Sequence(), [&](Sequence* sequence) {
        return sequence->initWithActions(actions);
    });
}

bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    double total = 0.0;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        actions_.emplace_back(action);
        total += action->getDuration();
    }
    // Null entries were skipped above, so a list of nothing but nulls fails here just as an empty
    // one does.
    if (actions_.empty()) return false;
    ActionInterval::initWithDuration(static_cast<float>(total));
    return true;
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& action : actions_) copies.push_back(action->clone());
    return Sequence::create(copies);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::step(float dt) {
    // Top level: work from the exact elapsed time, not from a rounded fraction.
    elapsed_ += dt;
    advanceTo(isDone() ? -1.0 : elapsed_);
}

void Sequence::update(float t) {
    // Inside another action. At t = 1 everything left runs to its end.
    advanceTo(t >= 1.0f ? -1.0 : double(t) * duration_);
}

void Sequence::advanceTo(double time) {
    bool finish = time < 0.0;
    double start = 0.0;
    for (size_t i = 0; i < current_; ++i) start += actions_[i]->getDuration();
    while (current_ < actions_.size() && target_) {
        FiniteTimeAction* child = actions_[current_].get();
        double duration = child->getDuration();
        if (!currentStarted_) {
            child->startWithTarget(target_);
            currentStarted_ = true;
        }
        if (!finish && time + kTimeEpsilon < start + duration) {
            // With children of 1 and 2 seconds, time 2 finds start 1 and duration 2, so the second
            // child is updated at 0.5.
            child->update(static_cast<float>((time - start) / duration));
            return;
        }
        // Time left over flows on into the next child within the same call, so one long frame can
        // finish several children.
        child->update(1.0f);
        // update(1) may have stopped the whole sequence (a CallFunc stopping actions).
        if (!target_) return;
        child->stop();
        start += duration;
        ++current_;
        currentStarted_ = false;
    }
}

void Sequence::stop() {
    // Finished children were already stopped in advanceTo; only one that is still under way needs
    // it here.
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

}  // namespace engine
