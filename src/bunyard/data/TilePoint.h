#pragma once
// A tile of a room's grid: column x (0 at the left) and row y (0 at the top). Tiles count in
// whole tiles, never in room units or pixels.

namespace bunyard {

struct TilePoint {
    int x = 0;
    int y = 0;

    bool operator==(const TilePoint&) const = default;
};

}  // namespace bunyard
