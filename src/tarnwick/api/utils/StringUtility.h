#pragma once
// Fits a text into a text field by shrinking its font.

#include <string>

#include "platform/TextField.h"

namespace tarnwick {

class StringUtility {
public:
    // Puts `text` into the field and, while the text is wider than the field less 4 units and the
    // smallest size is not reached, lowers the field's default font size by 1. The smaller size
    // stays, so the font never grows back on a later, shorter text. With the alignment "center"
    // the field then moves down by half the height the text lost; "none" or "" leaves it where
    // it is. Failures are logged, never thrown.
    static void resizeTextToFit(platform::TextField* field, const std::string& text, double minSize = 5,
                                const std::string& verticalAlign = "center");
};

}  // namespace tarnwick
