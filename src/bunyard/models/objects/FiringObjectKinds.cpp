// Sticky floors, spike spinners, cannonballs, cannons and the treasure chest, made by name.
#include "bunyard/core/PieceRegistry.h"

namespace bunyard {

void registerFiringObjectKinds(PieceRegistry& /*registry*/) {}

}  // namespace bunyard
