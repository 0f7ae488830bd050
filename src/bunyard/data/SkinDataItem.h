#pragma once
// One scout of the catalogue: its skin index, the library clip it is drawn from, its title, the
// lodge room it stands in and how it is obtained (prize pool, star total or otherwise).

#include <string>

namespace bunyard {

class SkinDataItem {
public:
    SkinDataItem(double index, std::string filename, std::string title, bool inPrizePool = true, double seedAmount = 1,
                 double whichRoom = -1, bool isStarSkin = false, double starsRequired = 0);

    double index = -1;
    std::string filename;
    std::string title;
    bool inPrizePool = false;
    double whichRoom = -1;
    bool isStarSkin = false;
    double starsRequired = 0;
    // Entries the scout gets in the statue's draw list.
    double seedAmount = 1;
};

}  // namespace bunyard
