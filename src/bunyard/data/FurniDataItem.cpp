/*
 * Stores the values of one furniture piece, moving both strings in; the parameters share the
 * members' names, so the name inside each pair of parentheses means the parameter.
 */
#include "bunyard/data/FurniDataItem.h"

#include <utility>

namespace bunyard {

FurniDataItem::FurniDataItem(std::string sku, std::string title, double tilesWide, double tilesHigh,
                             bool sliderCanStandHere, double sliderXoffset, double sliderYoffset,
                             double numSliderTiles)
    : sku(std::move(sku)),
      title(std::move(title)),
      tilesWide(tilesWide),
      tilesHigh(tilesHigh),
      sliderCanStandHere(sliderCanStandHere),
      sliderXoffset(sliderXoffset),
      sliderYoffset(sliderYoffset),
      numSliderTiles(numSliderTiles) {}

}  // namespace bunyard
