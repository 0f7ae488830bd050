/*
 * Shrinks a font step by step, measuring the field again after each step, and then recentres the
 * text by the height it lost.
 */
#include "tarnwick/api/utils/StringUtility.h"

#include <exception>
#include <stdexcept>

#include "tarnwick/api/utils/Tracer.h"

namespace tarnwick {

void StringUtility::resizeTextToFit(platform::TextField* field, const std::string& text, double minSize,
                                    const std::string& verticalAlign) {
    try {
        if (!field) throw std::invalid_argument("no text field");
        field->setText(text);
        // Measured with the new text at the old font size, as the base for centring: a height
        // going from 20 to 14 moves the field down by 3.
        const double startHeight = field->textHeight();
        while (field->textWidth() > field->fieldWidth() - 4) {
            platform::TextFormat format = field->defaultTextFormat();
            format.size -= 1;
            field->setDefaultTextFormat(format);
            field->setTextFormat(format);
            field->setText(text);
            // Tested after the step, so a text that is too wide loses one size even when it starts
            // at minSize or below.
            if (format.size <= minSize) break;
        }
        if (verticalAlign == "center") {
            field->setY(field->y() + (startHeight - field->textHeight()) / 2);
        } else if (verticalAlign != "none" && !verticalAlign.empty()) {
            Tracer::error("Text not set up for this alignment: " + verticalAlign);
        }
    } catch (const std::exception& e) {
        Tracer::error(std::string("Error resizing text: ") + e.what());
    }
}

}  // namespace tarnwick
