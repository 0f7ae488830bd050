#pragma once
// Helpers the compositor shares with the drawing code of the node kinds. Internal to the
// platform layer.

#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Shape.h"

namespace platform::render {

// The area a shape's commands can touch, strokes included, in the shape's own space.
Rect shapeInkBounds(const std::vector<ShapeCommand>& commands);
// Whether two command lists draw the same.
bool sameCommands(const std::vector<ShapeCommand>& a, const std::vector<ShapeCommand>& b);
// Paints the commands onto a cairo context (cairo_t*) in its current transform.
void paintCommands(void* cairoContext, const std::vector<ShapeCommand>& commands);

// A node the renderer keeps pictures of is being destroyed: they go at the next frame.
void nodeGone(const DisplayObject* node);

// Loads the text fonts from other files (tests of a missing font); fields measure anew.
void setFontFiles(const std::string& regular, const std::string& bold);

}  // namespace platform::render
