#pragma once
// Makes clips of the art library by name, and reaches and moves the parts of such clips.

#include <string>

#include "platform/BitmapData.h"
#include "platform/Clip.h"
#include "platform/TextField.h"

namespace tarnwick {

class ClipUtility {
public:
    // A new instance of the library clip `name`, with tab focus off and the two pointer flags
    // set: whether the clip itself takes presses, and whether its children do. The clip is not
    // stepped or stopped, so a clip of several frames runs its own timeline. A name the library
    // lacks gives the library's visible placeholder and an error line in the log.
    static platform::ClipPtr getNewClip(const std::string& name, bool mouseEnabled = true, bool mouseChildren = true);

    // A new copy of the library bitmap `name`, whose pixels code may read; a name the library
    // lacks gives a 1 by 1 black picture and an error line in the log.
    static platform::BitmapDataPtr getNewBitmap(const std::string& name);

    // The child `name` of `parent` as a T; null when there is no parent, the parent has no
    // children, or the child is missing or of another kind (art whose parts may be absent).
    template <class T>
    static T* childOf(platform::DisplayObject* parent, const std::string& name) {
        auto* container = dynamic_cast<platform::DisplayContainer*>(parent);
        return container ? container->childAs<T>(name) : nullptr;
    }

    // Shows `text` in a field; nothing for none.
    static void setText(platform::TextField* field, const std::string& text);

    // Sets a node's two pointer flags; nothing for none.
    static void setPointer(platform::DisplayObject* node, bool mouseEnabled, bool mouseChildren);

    // One eased step of a node along one axis: a `divisor`-th of the way to `goal`, or onto the
    // goal when the gap measured before the step is a unit or less. True when it stands on the goal.
    static bool easeAxis(platform::DisplayObject& node, bool horizontal, double goal, double divisor);
};

}  // namespace tarnwick
