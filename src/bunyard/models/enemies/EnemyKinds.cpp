// The enemies that can be made by name: each built kind is added here, for instance
//   registry.add("Name", PieceRegistry::make<Kind, withScreenObjID>);
#include "bunyard/core/PieceRegistry.h"

namespace bunyard {

void registerEnemyKinds(PieceRegistry& /*registry*/) {}

}  // namespace bunyard
