// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <vector>

namespace vandrell {

// The median of the proof's and the row check's figures: the middle value, or the mean of the
// two middle ones; T() for none.
template <typename T>
T median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    if (n == 0) return T();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / T(2);
}

}  // namespace vandrell
