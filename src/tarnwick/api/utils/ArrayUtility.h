#pragma once
// Deep copies of nested lists of dynamic values.

#include "platform/Value.h"

namespace tarnwick {

class ArrayUtility {
public:
    // A new list whose inner lists, to any depth, are copies too; other values are taken over
    // as they are. A value that is not a list (none included) gives an empty list.
    static platform::ValueList copyMultiArray(const platform::Value& list);
    static platform::ValueList copyMultiArray(const platform::ValueList& list);
};

}  // namespace tarnwick
