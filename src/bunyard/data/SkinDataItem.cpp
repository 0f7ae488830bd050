/*
 * Builds one catalogue row from its constructor arguments, moving the two strings into place; the
 * initialisers follow the order in which the header declares the members, with seedAmount last.
 */
#include "bunyard/data/SkinDataItem.h"

#include <utility>

namespace bunyard {

SkinDataItem::SkinDataItem(double index, std::string filename, std::string title, bool inPrizePool, double seedAmount,
                           double whichRoom, bool isStarSkin, double starsRequired)
    : index(index),
      filename(std::move(filename)),
      title(std::move(title)),
      inPrizePool(inPrizePool),
      whichRoom(whichRoom),
      isStarSkin(isStarSkin),
      starsRequired(starsRequired),
      seedAmount(seedAmount) {}

}  // namespace bunyard
