// SPDX-License-Identifier: MIT
#include "backend/null/NullInputSource.h"

namespace engine {
namespace null {

void NullInputSource::poll(std::vector<InputEvent>& out) {
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

}  // namespace null
}  // namespace engine
