#pragma once
// A box of text in one font (DejaVu Sans, loaded by path) with a size, colour and alignment.
// The box has a fixed width and height (`fieldWidth`, `fieldHeight`); `textWidth` and
// `textHeight` give the laid-out text's measured size, the same in every backend.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/DisplayObject.h"

namespace platform {

struct TextFormat {
    enum class Align { Left, Center, Right };
    double size = 12;
    uint32_t color = 0;  // 24-bit RGB
    Align align = Align::Left;
    bool bold = false;
    bool operator==(const TextFormat&) const = default;
};

struct TextLayout;

class TextField : public DisplayObject {
public:
    TextField();

    const std::string& text() const { return text_; }
    void setText(const std::string& t);

    // The format new text takes, and the format of the text now shown.
    const TextFormat& defaultTextFormat() const { return defaultFormat_; }
    void setDefaultTextFormat(const TextFormat& f);
    const TextFormat& textFormat() const { return format_; }
    void setTextFormat(const TextFormat& f);

    double fieldWidth() const { return fieldWidth_; }
    double fieldHeight() const { return fieldHeight_; }
    void setFieldSize(double w, double h);
    bool multiline() const { return multiline_; }
    void setMultiline(bool v);  // wraps words at the field width when set

    // Measured size of the laid-out text, in the field's own units.
    double textWidth() const;
    double textHeight() const;

    // Changes with every change of what the field shows (text, format, size, wrapping); unique
    // across fields, for raster caches.
    uint64_t contentVersion() const { return contentVersion_; }

    Rect contentBounds() const override;
    bool hitsContent(Point local) const override;
    void renderContent(Renderer& renderer) const override;

private:
    std::string text_;
    TextFormat defaultFormat_;
    TextFormat format_;
    double fieldWidth_ = 100;
    double fieldHeight_ = 20;
    bool multiline_ = false;
    void changed();
    const TextLayout& layout() const;

    uint64_t contentVersion_ = 0;
    mutable std::shared_ptr<const TextLayout> layout_;  // laid-out lines, until the next change
};

using TextFieldPtr = std::shared_ptr<TextField>;

}  // namespace platform
