// SPDX-License-Identifier: MIT
#include "engine/CallFunc.h"

#include "engine/Node.h"
#include "engine/RefPtr.h"

namespace engine {

CallFunc* CallFunc::create(const std::function<void()>& func) {
    CallFunc* action = new CallFunc();
    action->func_ = func;
    return autoreleased(action);
}

CallFunc* CallFunc::clone() const { return CallFunc::create(func_); }

void CallFunc::update(float) {
    if (!func_) return;
    // The function may stop this action or free the node: keep both until it returns.
    RefPtr<CallFunc> self(this);
    RefPtr<Node> target(target_);
    std::function<void()> func = func_;
    func();
}

}  // namespace engine
