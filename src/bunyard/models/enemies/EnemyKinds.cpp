// The enemies that can be made by name: each built kind is added here, for instance
//   registry.add("Name", PieceRegistry::make<Kind, withScreenObjID>);
#include "bunyard/core/PieceRegistry.h"
#include "bunyard/models/enemies/Enemy1.h"
#include "bunyard/models/enemies/Enemy2.h"
#include "bunyard/models/enemies/Enemy3.h"
#include "bunyard/models/enemies/Enemy4.h"
#include "bunyard/models/enemies/Enemy5.h"
#include "bunyard/models/enemies/Enemy6.h"
#include "bunyard/models/enemies/Enemy7.h"
#include "bunyard/models/enemies/Enemy8.h"

namespace bunyard {

void registerEnemyKinds(PieceRegistry& registry) {
    registry.add("Enemy1", PieceRegistry::make<Enemy1, true>);
    registry.add("Enemy2", PieceRegistry::make<Enemy2, true>);
    registry.add("Enemy3", PieceRegistry::make<Enemy3, true>);
    registry.add("Enemy4", PieceRegistry::make<Enemy4, true>);
    registry.add("Enemy5", PieceRegistry::make<Enemy5, true>);
    registry.add("Enemy6", PieceRegistry::make<Enemy6, true>);
    registry.add("Enemy7", PieceRegistry::make<Enemy7, true>);
    registry.add("Enemy8", PieceRegistry::make<Enemy8, true>);
}

}  // namespace bunyard
