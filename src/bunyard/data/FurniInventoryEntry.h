#pragma once
// One sku of the player's furniture holdings: pieces waiting in the inventory and pieces placed
// in lodge rooms. Saved as the list [sku, inInventory, placed].

#include <string>

namespace bunyard {

struct FurniInventoryEntry {
    std::string sku;
    double inInventory = 0;
    double placed = 0;

    bool operator==(const FurniInventoryEntry&) const = default;
};

}  // namespace bunyard
