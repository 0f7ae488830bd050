/*
 * Loads one packaged art file and shows it through a loader node. The node joins the container as
 * soon as the load is requested, before the art has arrived. Success updates the flags and then
 * runs the optional callback, while failure is only logged. Destruction goes through `destroy`,
 * which drops the callback and container before it closes the loader.
 */
#include "bunyard/models/ExternalClip.h"

#include <exception>

#include "platform/Platform.h"
#include "tarnwick/api/utils/Tracer.h"

using tarnwick::Tracer;

namespace bunyard {

ExternalClip::ExternalClip(std::string name, platform::DisplayContainer* container, double x, double y,
                           bool startNow, std::string type)
    : clipName(std::move(name)), type(std::move(type)), x(x), y(y), container(container) {
    if (startNow) startLoading();
}

ExternalClip::~ExternalClip() { destroy(); }

void ExternalClip::startLoading(std::function<void()> cb) {
    // A repeated start closes and detaches the earlier loader first, so the container does not
    // keep two nodes for one clip.
    if (loader) {
        loader->close();
        loader->removeFromParent();
    }
    isLoading = true;
    callback = std::move(cb);
    loader = std::make_shared<platform::ArtLoader>();
    loader->load(
        "assets/" + clipName + "." + type, [this](const platform::ArtFile&) { handleLoadedContent(); },
        [this](const platform::LoadError& error) { handleLoadedError(error); });
    if (container) {
        container->addChild(loader);
        loader->setPosition(x, y);
    }
}

void ExternalClip::handleLoadedContent() {
    isLoading = false;
    isLoaded = true;
    if (!callback) return;
    try {
        callback();
    } catch (...) {
        Tracer::error("Error with callback.");
    }
}

void ExternalClip::handleLoadedError(const platform::LoadError& error) {
    Tracer::error("Error loading clip: " + error.text);
}

void ExternalClip::destroy() {
    callback = nullptr;
    container = nullptr;
    // A second call ends here, so an explicit `destroy` followed by the destructor is harmless.
    if (!loader) return;
    try {
        loader->close();
    } catch (...) {
    }
    loader->removeFromParent();
    // The loader may be running the callback that destroys this clip: let it finish first.
    if (platform::hasCurrent()) platform::current().stage().deferRelease(std::move(loader));
    loader.reset();
}

}  // namespace bunyard
