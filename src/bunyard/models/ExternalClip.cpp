#include "bunyard/models/ExternalClip.h"

namespace bunyard {

ExternalClip::ExternalClip(std::string name, platform::DisplayContainer* container, double x, double y, bool,
                           std::string type)
    : clipName(std::move(name)), type(std::move(type)), x(x), y(y), container(container) {}
ExternalClip::~ExternalClip() = default;
void ExternalClip::startLoading(std::function<void()>) {}
void ExternalClip::handleLoadedContent() {}
void ExternalClip::handleLoadedError(const platform::LoadError&) {}
void ExternalClip::destroy() {}

}  // namespace bunyard
