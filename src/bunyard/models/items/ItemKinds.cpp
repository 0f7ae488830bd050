// The five collectible items, made by name ("GameItem" + the row's type) through the room's
// `addItem`.
#include "bunyard/core/PieceRegistry.h"
#include "bunyard/models/items/GameItem1.h"
#include "bunyard/models/items/GameItem2.h"
#include "bunyard/models/items/GameItem3.h"
#include "bunyard/models/items/GameItem4.h"
#include "bunyard/models/items/GameItem5.h"

namespace bunyard {

void registerItemKinds(PieceRegistry& registry) {
    registry.add("GameItem1", PieceRegistry::make<GameItem1, false>);
    registry.add("GameItem2", PieceRegistry::make<GameItem2, false>);
    registry.add("GameItem3", PieceRegistry::make<GameItem3, false>);
    registry.add("GameItem4", PieceRegistry::make<GameItem4, false>);
    registry.add("GameItem5", PieceRegistry::make<GameItem5, false>);
}

}  // namespace bunyard
