// Sticky floors, spike spinners, cannonballs, cannons and the treasure chest, made by name
// ("GameObject" + the row's type) through the room's `addObject`.
#include "bunyard/core/PieceRegistry.h"
#include "bunyard/models/objects/GameObject18.h"
#include "bunyard/models/objects/GameObject19.h"
#include "bunyard/models/objects/GameObject20.h"
#include "bunyard/models/objects/GameObject21.h"
#include "bunyard/models/objects/GameObject22.h"
#include "bunyard/models/objects/GameObject23.h"
#include "bunyard/models/objects/GameObject24.h"
#include "bunyard/models/objects/GameObject25.h"
#include "bunyard/models/objects/GameObject26.h"
#include "bunyard/models/objects/GameObject27.h"
#include "bunyard/models/objects/GameObject28.h"
#include "bunyard/models/objects/GameObject31.h"

namespace bunyard {

// Ties each name to a factory for its class, so that a piece can be built from a type number
// without naming its class. The strings are the lookup keys: the compiler does not check that the
// number in a name matches the class beside it, so both must change together. Registration has to
// run before the first of these names is looked up.
void registerFiringObjectKinds(PieceRegistry& registry) {
    registry.add("GameObject18", PieceRegistry::make<GameObject18, true>);
    registry.add("GameObject19", PieceRegistry::make<GameObject19, true>);
    registry.add("GameObject20", PieceRegistry::make<GameObject20, true>);
    registry.add("GameObject21", PieceRegistry::make<GameObject21, true>);
    registry.add("GameObject22", PieceRegistry::make<GameObject22, true>);
    registry.add("GameObject23", PieceRegistry::make<GameObject23, true>);
    registry.add("GameObject24", PieceRegistry::make<GameObject24, true>);
    registry.add("GameObject25", PieceRegistry::make<GameObject25, true>);
    registry.add("GameObject26", PieceRegistry::make<GameObject26, true>);
    registry.add("GameObject27", PieceRegistry::make<GameObject27, true>);
    registry.add("GameObject28", PieceRegistry::make<GameObject28, true>);
    // The numbers jump from 28 to 31; types 29 and 30 are not registered by this function.
    registry.add("GameObject31", PieceRegistry::make<GameObject31, true>);
}

}  // namespace bunyard
