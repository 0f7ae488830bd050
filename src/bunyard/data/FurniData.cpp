/*
 * Builds the furniture table in memory and looks pieces up in it by sku. The constructor appends
 * the single pieces as they stand and then crosses the colours with the set kinds, so a set
 * piece's full sku exists only in the finished table. Lookups walk the table from the front, and
 * the random draw turns one random number into a row index.
 */
#include "bunyard/data/FurniData.h"

#include <cmath>

#include "platform/Platform.h"

namespace bunyard {

namespace {

// The single pieces, rows 0 to 39; their titles name their colour.
// sku, title, cells wide, cells high, then for a seat: true, scout x and y offsets, seat cells.
const FurniDataItem kSinglePieces[] = {
    FurniDataItem("toilet_white", "White Toilet", 2, 1, true, 18, -6, 1),
    FurniDataItem("tub_white", "White Bathtub", 3, 1),
    FurniDataItem("stove_white", "White Stove", 2, 1),
    FurniDataItem("fridge_white", "White Fridge", 2, 1),
    FurniDataItem("toilet_black", "Black Toilet", 2, 1, true, 18, -6, 1),
    FurniDataItem("tub_black", "Black Bathtub", 3, 1),
    FurniDataItem("stove_black", "Black Stove", 2, 1),
    FurniDataItem("fridge_black", "Black Fridge", 2, 1),
    FurniDataItem("stove_blue", "Blue Stove", 2, 1),
    FurniDataItem("fridge_blue", "Blue Fridge", 2, 1),
    FurniDataItem("stove_yellow", "Yellow Stove", 2, 1),
    FurniDataItem("fridge_yellow", "Yellow Fridge", 2, 1),
    FurniDataItem("stove_green", "Green Stove", 2, 1),
    FurniDataItem("fridge_green", "Green Fridge", 2, 1),
    FurniDataItem("stove_brown", "Brown Stove", 2, 1),
    FurniDataItem("fridge_brown", "Brown Fridge", 2, 1),
    FurniDataItem("stove_pink", "Pink Stove", 2, 1),
    FurniDataItem("fridge_pink", "Pink Fridge", 2, 1),
    FurniDataItem("stove_purple", "Purple Stove", 2, 1),
    FurniDataItem("fridge_purple", "Purple Fridge", 2, 1),
    FurniDataItem("stove_red", "Red Stove", 2, 1),
    FurniDataItem("fridge_red", "Red Fridge", 2, 1),
    FurniDataItem("stove_orange", "Orange Stove", 2, 1),
    FurniDataItem("fridge_orange", "Orange Fridge", 2, 1),
    FurniDataItem("stove_teal", "Teal Stove", 2, 1),
    FurniDataItem("fridge_teal", "Teal Fridge", 2, 1),
    FurniDataItem("tv_old", "Old TV", 2, 1),
    FurniDataItem("tv_stand", "Flat Screen TV", 2, 1),
    FurniDataItem("tv_wallmount", "Wall-Mounted TV", 2, 1),
    FurniDataItem("tv_cabinet", "TV Cabinet", 3, 1),
    FurniDataItem("plant_01", "Potted Flowers", 2, 1),
    FurniDataItem("plant_02", "Large Cactus", 2, 1),
    FurniDataItem("plant_03", "Potted Fern", 3, 1),
    FurniDataItem("plant_04", "Plant Stand", 2, 1),
    FurniDataItem("plant_05", "Bonsai Tree", 2, 1),
    FurniDataItem("plant_06", "Potted Plant", 2, 1),
    FurniDataItem("plant_07", "Potted Pine", 2, 2),
    FurniDataItem("plant_08", "Small Tree", 2, 1),
    FurniDataItem("plant_09", "Potted Cactus", 2, 1),
    FurniDataItem("plant_10", "Large Tree", 3, 1),
};

// The kinds of every colour set, in set order; a set piece's sku is kind + "_" + colour.
const FurniDataItem kSetKinds[] = {
    FurniDataItem("armchair", "Armchair", 2, 1, true, 18, -6, 1),
    FurniDataItem("talllamp", "Tall Lamp", 1, 1),
    FurniDataItem("dresser_1x2", "Large Dresser", 2, 1),
    FurniDataItem("table_2x2", "Large Table", 2, 2),
    FurniDataItem("woodchair", "Wood Chair", 1, 1, true, 0, -8, 1),
    FurniDataItem("sofa", "Sofa", 3, 1, true, 18, -6, 2),
    FurniDataItem("table_1x3", "Long Table", 3, 1),
    FurniDataItem("table_1x1", "Small Table", 1, 1),
    FurniDataItem("dresser_1x1", "Small Dresser", 1, 1),
    FurniDataItem("bed", "Bed", 2, 2, true, 18, -6, 1),
    FurniDataItem("barstool", "Bar Stool", 1, 1, true, 0, -29, 1),
    FurniDataItem("cabinet3", "Long Cabinet", 3, 1),
    FurniDataItem("cabinet2", "Medium Cabinet", 2, 1),
    FurniDataItem("cabinet1", "Small Cabinet", 1, 1),
    FurniDataItem("sink", "Sink", 2, 1),
    FurniDataItem("hightoptable", "High Top Table", 2, 2),
};

// The position of a colour fixes the rows of its set: row = 40 + 16 * colour + kind, both counted
// from 0. The sku sofa_sunnyside is colour 5 and kind 5, which makes it row 125. Inserting or
// moving a colour therefore shifts the rows of the sets after it.
const char* const kSetColours[] = {
    "greenbrown",     "midnight",        "pinkbrown",       "purplewhite",    "redblack",
    "sunnyside",      "orangeblack",     "tealwhite",       "blackpinkgreen", "brownpurpleteal",
    "whitebluegreen", "blackyellowteal", "whiteredorange",  "brownorangeblue", "brownblackwhite",
};

}  // namespace

// The single pieces have to go in first, because the set rows start right after them. The total is
// 40 + 15 * 16 = 280.
FurniData::FurniData() {
    for (const FurniDataItem& piece : kSinglePieces) furni.push_back(piece);
    for (const char* colour : kSetColours) {
        // Taken by value, since the kinds are const and serve all the colours; the suffix goes
        // onto the copy. The title is left alone, so a sofa is called "Sofa" in each of the
        // colours.
        for (FurniDataItem piece : kSetKinds) {
            piece.sku += "_";
            piece.sku += colour;
            furni.push_back(std::move(piece));
        }
    }
}

std::string FurniData::getFurniTitle(const std::string& sku) const {
    const FurniDataItem* row = getFurniData(sku);
    return row ? row->title : std::string();
}

// The pointer leads into the furni vector, so it holds only as long as that vector is neither
// changed nor destroyed. getFurniTitle copies the title out and has no such limit.
const FurniDataItem* FurniData::getFurniData(const std::string& sku) const {
    for (const FurniDataItem& row : furni)
        if (row.sku == sku) return &row;
    return nullptr;
}

// An empty table gives an empty sku before any random number is drawn.
std::string FurniData::getRandomFurniSKU() const {
    if (furni.empty()) return {};
    double r = platform::current().random().next();
    auto row = static_cast<size_t>(std::floor(r * static_cast<double>(furni.size())));
    // Guards the upper end: a draw of 0.5 gives row 140, while a draw of exactly 1 would give row
    // 280, one past the last.
    if (row >= furni.size()) row = furni.size() - 1;
    return furni[row].sku;
}

}  // namespace bunyard
