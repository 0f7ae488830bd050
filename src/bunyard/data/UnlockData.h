#pragma once
// One rank reward: the rank that gives it, its type, the amount or index it gives and, for a
// furniture reward, the piece's sku. A filler reward is not bound to its own rank: it may fill a
// later rank that has no row of its own, once per profile, under its filler id.

#include <string>

namespace bunyard {

class UnlockData {
public:
    static inline const std::string UNLOCK_START = "start";
    static inline const std::string UNLOCK_SKIN = "skin";
    static inline const std::string UNLOCK_LOCATION = "location";
    static inline const std::string UNLOCK_FURNITURE = "furniture";
    static inline const std::string UNLOCK_COINS = "coins";
    static inline const std::string UNLOCK_NOTHING = "nothing";

    UnlockData() = default;
    UnlockData(double rank, std::string type, double value, std::string tag = {}, bool isFiller = false,
               double fillerID = -1);

    double rank = 0;
    std::string type;
    // A scout's skin index, a location index, a number of coins or a number of furniture pieces.
    double value = 0;
    // The sku of a furniture reward; empty on every other row.
    std::string tag;
    bool isFiller = false;
    double fillerID = -1;
};

}  // namespace bunyard
