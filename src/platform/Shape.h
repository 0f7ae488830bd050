#pragma once
// A node drawn from simple vector commands: filled or stroked rectangles, rounded rectangles,
// ellipses, polygons and lines, each with its own colour and alpha.

#include <vector>

#include "platform/DisplayObject.h"

namespace platform {

struct ShapeCommand {
    enum class Kind { Rect, RoundRect, Ellipse, Polygon, Line };
    Kind kind = Kind::Rect;
    double x = 0, y = 0, width = 0, height = 0, radius = 0;  // Ellipse: the bounding box
    std::vector<Point> points;                               // Polygon, Line
    bool filled = true;
    uint32_t fillColor = 0;  // 24-bit RGB
    double fillAlpha = 1;
    double strokeWidth = 0;  // 0: no stroke
    uint32_t strokeColor = 0;
    double strokeAlpha = 1;
    bool operator==(const ShapeCommand&) const = default;
};

class Shape : public DisplayObject {
public:
    Shape() = default;
    explicit Shape(std::vector<ShapeCommand> commands) : commands_(std::move(commands)) {}

    const std::vector<ShapeCommand>& commands() const { return commands_; }
    // A number for the commands as they stand, new (never given to any shape before) each time
    // they change: two equal numbers mean the same shape showing the same commands.
    uint64_t commandsVersion() const { return version_; }
    // The area the commands can touch, strokes included, in the shape's own space (worked out
    // once for each version).
    const Rect& inkBounds() const;
    void setCommands(const std::vector<ShapeCommand>& c);
    void setCommands(std::vector<ShapeCommand>&& c);
    void addCommand(ShapeCommand c);
    void clear();
    // Shorthands.
    void fillRect(double x, double y, double w, double h, uint32_t rgb, double alpha = 1);
    void fillEllipse(double x, double y, double w, double h, uint32_t rgb, double alpha = 1);

    Rect contentBounds() const override;
    bool hitsContent(Point local) const override;
    void renderContent(Renderer& renderer) const override;

private:
    void commandsChanged();

    std::vector<ShapeCommand> commands_;
    uint64_t version_ = newVersion();
    mutable uint64_t inkVersion_ = 0;  // the version `ink_` is of (0: none yet)
    mutable Rect ink_;

    static uint64_t newVersion();
};

}  // namespace platform
