#include "bunyard/core/PieceRegistry.h"

#include <stdexcept>

namespace bunyard {

PieceRegistry::PieceRegistry() {
    // Each piece kind is listed here as it is written, for instance:
    //   add("Enemy1", [](const PieceArgs& a) { return makeEnemy1(a); });
}

void PieceRegistry::add(const std::string& className, Factory factory) { factories_[className] = std::move(factory); }

bool PieceRegistry::has(const std::string& className) const { return factories_.count(className) > 0; }

// create() is defined with the sprite root.

}  // namespace bunyard
