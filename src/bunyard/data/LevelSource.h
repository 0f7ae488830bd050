#pragma once
// The text of one `level` element of the level file, child by child, as the file holds it.
// A record is filled from it (LevelData::populateData); the level checker reads it as well, so
// both see the same texts. Reading it never fails: a child that is missing keeps empty text and
// is named in `missing`.

#include <string>
#include <vector>

namespace platform {
class XmlNode;
}

namespace bunyard {

struct LevelSource {
    std::string roomID;
    std::string tileArray;
    std::string itemArray;
    std::string enemyArray;
    std::string objectArray;
    std::string eventArray;
    std::string startPoint;
    std::string exitPoint;
    std::string startType;
    std::string exitType;
    std::string timeLimit;
    std::string baseDiff;
    std::string special;
    // Names of the children the element lacks (`eventArray` is never named: it may be left out).
    std::vector<std::string> missing;

    // Reads the children of one `level` element.
    static LevelSource fromXml(const platform::XmlNode& level);

    // A field's number: surrounding blanks are ignored, empty text is 0, a decimal number is its
    // value and anything else not-a-number.
    static double toNumber(const std::string& text);
    // The text cut at every `separator` (an empty text gives one empty piece).
    static std::vector<std::string> split(const std::string& text, char separator);
};

}  // namespace bunyard
