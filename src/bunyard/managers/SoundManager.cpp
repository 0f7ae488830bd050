#include "bunyard/managers/SoundManager.h"

namespace bunyard {

SoundManager::SoundManager(GameModule* gameObj) : gameObj(gameObj) {}
SoundManager::~SoundManager() = default;
void SoundManager::setupEngine() {}
void SoundManager::playCachedSound(const std::string&, double, double) {}
platform::ChannelId SoundManager::playSound(const std::string&, bool, double, double, double) { return 0; }
void SoundManager::stopChannel(platform::ChannelId) {}
void SoundManager::playMusic(const std::optional<std::string>&) {}
void SoundManager::musicLoaded() {}
void SoundManager::musicError(const platform::LoadError&) {}
void SoundManager::fadeMusic() {}
void SoundManager::muteSound() { isMute = true; }
void SoundManager::unmuteSound() { isMute = false; }
void SoundManager::muteMusic() { isMusicMute = true; }
void SoundManager::unmuteMusic() { isMusicMute = false; }
void SoundManager::appDeactivated() {}
void SoundManager::appActivated() {}
void SoundManager::stopFadeTimer() {}
void SoundManager::stopPrevious() {}

}  // namespace bunyard
