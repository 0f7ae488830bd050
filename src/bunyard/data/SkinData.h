#pragma once
// The scout catalogue: all 80 scouts the slider can wear, five to a lodge room, in skin-index
// order. Scout 0 is owned from the start, 20 scouts are rank rewards, 54 form the statue's prize
// pool and 5 unlock by the player's total stars. Lookups answer by row and never fail: an index
// that no row holds gets a neutral answer.

#include <optional>
#include <string>
#include <vector>

#include "bunyard/data/SkinDataItem.h"

namespace bunyard {

class SkinData {
public:
    SkinData();

    std::vector<SkinDataItem> skins;

    // The scout's library clip name; none for an index that no row holds.
    std::optional<std::string> getSliderFilename(double index) const;
    // The scout's display title; none for an index that no row holds.
    std::optional<std::string> getSliderTitle(double index) const;
    bool isPrizePoolSkin(double index) const;
    bool isStarSkin(double index) const;
    // Total stars a star scout needs; 0 for any other scout or index.
    double getSliderStarsRequired(double index) const;

    // Number of rows (80).
    double getTotalSkins() const;
    // Highest lodge room of any row plus 1 (16).
    double getTotalRooms() const;
    // Skin indexes of the scouts standing in that lodge room, in table order.
    std::vector<double> getSkinsInRoom(double room) const;
    // False when some prize-pool row has an entry of 0 in the owned list; entries the list
    // lacks count as owned.
    bool ownsWholePrizePool(const std::vector<double>& owned) const;

private:
    const SkinDataItem* row(double index) const;
};

}  // namespace bunyard
