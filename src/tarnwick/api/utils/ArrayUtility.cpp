/*
 * Copies nested lists by recursion and turns numbers into list positions, without keeping state.
 */
#include "tarnwick/api/utils/ArrayUtility.h"

#include <cmath>

namespace tarnwick {

platform::ValueList ArrayUtility::copyMultiArray(const platform::Value& list) {
    if (!list.isList()) return {};
    return copyMultiArray(list.asList());
}

platform::ValueList ArrayUtility::copyMultiArray(const platform::ValueList& list) {
    platform::ValueList copy;
    copy.reserve(list.size());
    for (const platform::Value& element : list) {
        if (element.isList()) {
            copy.emplace_back(copyMultiArray(element.asList()));
        } else {
            copy.push_back(element);
        }
    }
    return copy;
}

int ArrayUtility::slot(double index, std::size_t count) {
    // The negated test also catches NaN, for which comparisons are false. With 3 entries, 2.0
    // gives 2, while 3.0 and 1.5 give -1.
    if (!(index >= 0) || index >= static_cast<double>(count) || index != std::floor(index)) return -1;
    return static_cast<int>(index);
}

}  // namespace tarnwick
