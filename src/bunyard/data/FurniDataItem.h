#pragma once
// One furniture piece of the catalogue: its sku (which also names its clip, "furni_" + sku), its
// title, its footprint in lodge cells and, for a seat, where a scout standing on it is drawn.

#include <string>

namespace bunyard {

class FurniDataItem {
public:
    FurniDataItem(std::string sku, std::string title, double tilesWide, double tilesHigh,
                  bool sliderCanStandHere = false, double sliderXoffset = 0, double sliderYoffset = 0,
                  double numSliderTiles = 1);

    std::string sku;
    std::string title;
    double tilesWide = 1;
    double tilesHigh = 1;
    bool sliderCanStandHere = false;
    // Offset of a standing scout from the cell's centre, in design units (negative y is up).
    double sliderXoffset = 0;
    double sliderYoffset = 0;
    // Seat cells at the left end of the footprint's top row.
    double numSliderTiles = 1;
};

}  // namespace bunyard
