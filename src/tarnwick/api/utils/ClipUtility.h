#pragma once
// Makes clips of the art library by name.

#include <string>

#include "platform/Clip.h"

namespace tarnwick {

class ClipUtility {
public:
    // A new instance of the library clip `name`, with tab focus off and the two pointer flags
    // set: whether the clip itself takes presses, and whether its children do. The clip is not
    // stepped or stopped, so a clip of several frames runs its own timeline. A name the library
    // lacks gives the library's visible placeholder and an error line in the log.
    static platform::ClipPtr getNewClip(const std::string& name, bool mouseEnabled = true, bool mouseChildren = true);
};

}  // namespace tarnwick
