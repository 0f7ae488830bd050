#pragma once
// The furniture catalogue: the 280 pieces that furnish the lodge, 40 single pieces followed by
// 15 colour sets of the same 16 kinds. A piece is known everywhere by its sku; its clip is
// "furni_" + sku. The order of the rows is fixed: the random draw and the developer's grant walk
// it.

#include <string>
#include <vector>

#include "bunyard/data/FurniDataItem.h"

namespace bunyard {

class FurniData {
public:
    FurniData();

    std::vector<FurniDataItem> furni;

    // The piece's title; empty for an unknown sku.
    std::string getFurniTitle(const std::string& sku) const;
    // The piece's row, or null for an unknown sku.
    const FurniDataItem* getFurniData(const std::string& sku) const;
    // The sku of a row drawn uniformly from the whole table, by the platform's random source.
    std::string getRandomFurniSKU() const;
};

}  // namespace bunyard
