// The objects that can be made by name: each built kind is added here, for instance
//   registry.add("Name", PieceRegistry::make<Kind, true>);
// Sticky floors, spinners, cannons and the chest are added by registerFiringObjectKinds.
#include "bunyard/core/PieceRegistry.h"

namespace bunyard {

void registerFiringObjectKinds(PieceRegistry& registry);

void registerObjectKinds(PieceRegistry& registry) {
    registerFiringObjectKinds(registry);
}

}  // namespace bunyard
