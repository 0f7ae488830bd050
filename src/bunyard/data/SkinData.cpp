#include "bunyard/data/SkinData.h"

#include <algorithm>

namespace bunyard {

namespace {

struct SkinRow {
    const char* filename;
    const char* title;
    bool inPrizePool;
    double starsRequired;  // above 0 for the star scouts
};

// By skin index; five scouts to a lodge room. The comment tells how each one is obtained.
const SkinRow kSkins[] = {
        {"skin_standard", "Burger Slider", false, 0},  // 0: from the start
        {"skin_pretzel", "Pretzel Bun Slider", false, 0},  // 1: rank 2
        {"skin_buffalo", "Buffalo Chicken Slider", false, 0},  // 2: rank 7
        {"skin_grilledcheese", "Grilled Cheese Slider", false, 0},  // 3: rank 12
        {"skin_breakfast", "Breakfast Slider", true, 0},  // 4: prize pool
        {"skin_gummyonion", "Gummy Onion", true, 0},  // 5: prize pool
        {"skin_redonion", "Red Onion", false, 0},  // 6: rank 17
        {"skin_pinkonion", "Pink Onion", true, 0},  // 7: prize pool
        {"skin_yellowonion", "Yellow Onion", true, 0},  // 8: prize pool
        {"skin_armyonion", "Army Onion", true, 0},  // 9: prize pool
        {"skin_rootbeer", "Root Beer Float", true, 0},  // 10: prize pool
        {"skin_purpleburple", "Purple Burple", true, 0},  // 11: prize pool
        {"skin_hypersaucer", "Hyper Saucer", true, 0},  // 12: prize pool
        {"skin_fizzocan", "Fizzo Can", false, 0},  // 13: rank 22
        {"skin_drcherry", "Dr. Cherry Gulp", true, 0},  // 14: prize pool
        {"slider_discoplumm", "Disco Plumm", true, 0},  // 15: prize pool
        {"slider_swisszack", "Swiss Zack", false, 0},  // 16: rank 27
        {"slider_pepperjack", "Pepperjack", true, 0},  // 17: prize pool
        {"slider_bananapants", "Banana Pants", true, 0},  // 18: prize pool
        {"slider_strawbuzzy", "Strawbuzzy", true, 0},  // 19: prize pool
        {"slider_coolada", "Pina Coolada", false, 0},  // 20: rank 32
        {"slider_cococoolada", "Coco Coolada", true, 0},  // 21: prize pool
        {"slider_cherrybomb", "Cherry Bomb", false, 0},  // 22: rank 37
        {"slider_tangerine", "Tangerine", true, 0},  // 23: prize pool
        {"slider_blackberry", "Blackberry", true, 0},  // 24: prize pool
        {"slider_mallowmen", "Mallow Men", true, 0},  // 25: prize pool
        {"slider_mallowgals", "Mallow Gals", true, 0},  // 26: prize pool
        {"slider_browniebop", "Brownie Bop", false, 0},  // 27: rank 42
        {"slider_blondiebop", "Blondie Bop", false, 0},  // 28: rank 47
        {"slider_swizzler", "Swizzler", true, 0},  // 29: prize pool
        {"slider_blot", "Blot", true, 0},  // 30: prize pool
        {"slider_nuttybuttercup", "Nutty Butter Cup", true, 0},  // 31: prize pool
        {"slider_trufflebomb", "Truffle Bomb", true, 0},  // 32: prize pool
        {"slider_lollipop", "Lollipoppy", false, 0},  // 33: rank 52
        {"slider_wildberryderps", "Wildberry Derps", true, 0},  // 34: prize pool
        {"slider_bacocrisp", "Bacoburn", true, 0},  // 35: prize pool
        {"slider_lettucelark", "Lettuce Lark", true, 0},  // 36: prize pool
        {"slider_tomato", "Tomato", false, 0},  // 37: rank 57
        {"slider_awesomesaucer", "Awesome Saucer", true, 0},  // 38: prize pool
        {"slider_dillwheel", "Dill Wheel", true, 0},  // 39: prize pool
        {"slider_cookiedoughhead", "Cookie Doughman", true, 0},  // 40: prize pool
        {"slider_creameo", "Creameo Cookie", false, 0},  // 41: rank 62
        {"slider_peppermint", "Peppermint", true, 0},  // 42: prize pool
        {"slider_spearmint", "Spearmint", false, 0},  // 43: rank 67
        {"slider_chocomint", "Choco Mint", true, 0},  // 44: prize pool
        {"slider_cheddarmack", "Cheddar Mack", true, 0},  // 45: prize pool
        {"slider_radish", "Radish", false, 0},  // 46: rank 72
        {"slider_blueshroom", "Blue Shroom", true, 0},  // 47: prize pool
        {"slider_lepunch", "Luau Le Punch", true, 0},  // 48: prize pool
        {"slider_jellyback", "Jellyback", true, 0},  // 49: prize pool
        {"slider_honeybee", "Honeydoo", false, 0},  // 50: rank 77
        {"slider_cheesecake", "Cheesecake Wheel", true, 0},  // 51: prize pool
        {"slider_pintobean", "Pinto Bean", true, 0},  // 52: prize pool
        {"slider_habanero", "Habandito", true, 0},  // 53: prize pool
        {"slider_blueberry", "Blue Barry", true, 0},  // 54: prize pool
        {"slider_pizzamonster", "Pizza Monster", false, 0},  // 55: rank 82
        {"slider_sundaesaurus", "Mini Sundaesaurus", true, 0},  // 56: prize pool
        {"slider_chilibud", "Chili Bud", true, 0},  // 57: prize pool
        {"slider_flapstack", "Flapstack", true, 0},  // 58: prize pool
        {"slider_atomicwingding", "Atomic Wingding", true, 0},  // 59: prize pool
        {"slider_mangoby", "Mangoby", false, 0},  // 60: rank 87
        {"slider_dreammissle", "Dreammissile", true, 0},  // 61: prize pool
        {"slider_powseeker", "Powseeker", true, 0},  // 62: prize pool
        {"slider_splashberryderps", "Splashberry Derps", true, 0},  // 63: prize pool
        {"slider_gummeel", "Gummeel", true, 0},  // 64: prize pool
        {"slider_jackie", "Jackie the Tarantula", true, 0},  // 65: prize pool
        {"slider_tart", "Tart", true, 0},  // 66: prize pool
        {"slider_cannoli", "Cannoli", true, 0},  // 67: prize pool
        {"slider_cookie", "Cookie", true, 0},  // 68: prize pool
        {"slider_pickle", "Pickle", false, 0},  // 69: rank 92
        {"slider_minirumbolt", "Mini Rumbolt", true, 0},  // 70: prize pool
        {"slider_pebblefin", "Pebblefin", true, 0},  // 71: prize pool
        {"slider_quillby", "Quillby", false, 0},  // 72: rank 97
        {"slider_forgelinghammer", "Forgeling Hammer", true, 0},  // 73: prize pool
        {"slider_gadzookthehat", "Gadzook the Hat", true, 0},  // 74: prize pool
        {"slider_sliderzilla", "Sliderzilla", false, 10},  // 75: 10 stars
        {"slider_moneybag", "Moneybag", false, 50},  // 76: 50 stars
        {"slider_addie", "Addie", false, 100},  // 77: 100 stars
        {"slider_warpcoin", "Warp Coin", false, 170},  // 78: 170 stars
        {"slider_goldennonnobrindle", "Golden Nonno Brindle", false, 225},  // 79: 225 stars
};

constexpr int kScoutsPerRoom = 5;

}  // namespace

SkinData::SkinData() {
    int index = 0;
    for (const SkinRow& r : kSkins) {
        bool star = r.starsRequired > 0;
        double seed = star ? 0 : 2;
        skins.emplace_back(index, r.filename, r.title, r.inPrizePool, seed, index / kScoutsPerRoom, star,
                           r.starsRequired);
        ++index;
    }
}

const SkinDataItem* SkinData::row(double index) const {
    for (const SkinDataItem& s : skins)
        if (s.index == index) return &s;
    return nullptr;
}

std::optional<std::string> SkinData::getSliderFilename(double index) const {
    const SkinDataItem* s = row(index);
    if (!s) return std::nullopt;
    return s->filename;
}

std::optional<std::string> SkinData::getSliderTitle(double index) const {
    const SkinDataItem* s = row(index);
    if (!s) return std::nullopt;
    return s->title;
}

bool SkinData::isPrizePoolSkin(double index) const {
    const SkinDataItem* s = row(index);
    return s && s->inPrizePool;
}

bool SkinData::isStarSkin(double index) const {
    const SkinDataItem* s = row(index);
    return s && s->isStarSkin;
}

double SkinData::getSliderStarsRequired(double index) const {
    const SkinDataItem* s = row(index);
    return s ? s->starsRequired : 0;
}

double SkinData::getTotalSkins() const { return static_cast<double>(skins.size()); }

double SkinData::getTotalRooms() const {
    double highest = -1;
    for (const SkinDataItem& s : skins) highest = std::max(highest, s.whichRoom);
    return highest + 1;
}

std::vector<double> SkinData::getSkinsInRoom(double room) const {
    std::vector<double> out;
    for (const SkinDataItem& s : skins)
        if (s.whichRoom == room) out.push_back(s.index);
    return out;
}

bool SkinData::ownsWholePrizePool(const std::vector<double>& owned) const {
    for (size_t p = 0; p < skins.size() && p < owned.size(); ++p)
        if (skins[p].inPrizePool && owned[p] == 0) return false;
    return true;
}

}  // namespace bunyard
