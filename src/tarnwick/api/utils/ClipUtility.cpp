#include "tarnwick/api/utils/ClipUtility.h"

#include "platform/Platform.h"
#include "tarnwick/api/utils/Tracer.h"

namespace tarnwick {

platform::ClipPtr ClipUtility::getNewClip(const std::string& name, bool mouseEnabled, bool mouseChildren) {
    platform::ArtLibrary& library = platform::current().library();
    if (!library.hasClip(name)) Tracer::error("No clip in the art library named: " + name);
    platform::ClipPtr clip = library.createClip(name);
    clip->setTabEnabled(false);
    clip->setMouseEnabled(mouseEnabled);
    clip->setMouseChildren(mouseChildren);
    return clip;
}

}  // namespace tarnwick
