#pragma once
// Deep copies of nested lists of dynamic values, and checked positions in lists.

#include <cstddef>

#include "platform/Value.h"

namespace tarnwick {

class ArrayUtility {
public:
    // A new list whose inner lists, to any depth, are copies too; other values are taken over
    // as they are. A value that is not a list (none included) gives an empty list.
    static platform::ValueList copyMultiArray(const platform::Value& list);
    static platform::ValueList copyMultiArray(const platform::ValueList& list);

    // The position that a number from outside (a profile, a level file) names in a list of
    // `count` entries, or -1 when it names none: negative, past the end, not whole, not a number.
    static int slot(double index, std::size_t count);
};

}  // namespace tarnwick
