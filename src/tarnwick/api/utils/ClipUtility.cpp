/*
 * Creates library art through the current platform, which must be set up first, and offers small
 * helpers for display nodes. A missing name is logged, and creation still goes ahead.
 */
#include "tarnwick/api/utils/ClipUtility.h"

#include <cmath>

#include "platform/Platform.h"
#include "tarnwick/api/utils/Tracer.h"

namespace tarnwick {

platform::ClipPtr ClipUtility::getNewClip(const std::string& name, bool mouseEnabled, bool mouseChildren) {
    platform::ArtLibrary& library = platform::current().library();
    if (!library.hasClip(name)) Tracer::error("No clip in the art library named: " + name);
    platform::ClipPtr clip = library.createClip(name);
    clip->setTabEnabled(false);
    setPointer(clip.get(), mouseEnabled, mouseChildren);
    return clip;
}

platform::BitmapDataPtr ClipUtility::getNewBitmap(const std::string& name) {
    platform::ArtLibrary& library = platform::current().library();
    if (!library.hasBitmap(name)) Tracer::error("No bitmap in the art library named: " + name);
    return library.createBitmap(name);
}

void ClipUtility::setText(platform::TextField* field, const std::string& text) {
    if (field) field->setText(text);
}

void ClipUtility::setPointer(platform::DisplayObject* node, bool mouseEnabled, bool mouseChildren) {
    if (!node) return;
    node->setMouseEnabled(mouseEnabled);
    node->setMouseChildren(mouseChildren);
}

bool ClipUtility::easeAxis(platform::DisplayObject& node, bool horizontal, double goal, double divisor) {
    const double now = horizontal ? node.x() : node.y();
    const double gap = goal - now;
    // The steps shrink with the gap, so the snap is what ends the movement. From 0 to 10 with
    // divisor 2 the node goes to 5, 7.5, 8.75, 9.375 and then 10.
    const double next = std::abs(gap) <= 1 ? goal : now + gap / divisor;
    if (horizontal) node.setX(next);
    else node.setY(next);
    // Exact comparison works because the snap assigns goal itself.
    return next == goal;
}

}  // namespace tarnwick
