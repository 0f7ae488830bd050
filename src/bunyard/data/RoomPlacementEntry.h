#pragma once
// One placed furniture piece: its sku, the top-left cell of its footprint in the lodge room's
// 6 by 10 cell grid, and the lodge room (0 to 15). Saved as the list [sku, col, row, room].

#include <string>

namespace bunyard {

struct RoomPlacementEntry {
    std::string sku;
    double col = 0;
    double row = 0;
    double room = 0;

    bool operator==(const RoomPlacementEntry&) const = default;
};

}  // namespace bunyard
