/*
 * Keeps two music slots, one for the current track and one for the track it replaces, each a
 * channel paired with its file; an id of 0 marks an empty one. playMusic moves a playing track
 * into the old slot and starts a load. musicLoaded then plays the new track and starts the timer
 * that runs fadeMusic until the old slot is empty. Effects bypass the slots and go straight to the
 * sound system. Leaving the app stops both channels, and returning loads the current track again
 * by its name.
 */
#include "bunyard/managers/SoundManager.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "bunyard/core/GameModule.h"
#include "platform/Platform.h"
#include "tarnwick/api/utils/Tracer.h"

using tarnwick::Tracer;

namespace bunyard {

namespace {
// Volumes within this of 0 count as silent (ten steps of 0.1 leave a rounding rest).
constexpr double SILENT = 1e-9;
}  // namespace

SoundManager::SoundManager(GameModule* gameObj) : gameObj(gameObj) { setupEngine(); }

// Without a current platform there is nothing to release through. Otherwise the timer goes first,
// since its callback holds this object, and each channel stops before its file is closed.
SoundManager::~SoundManager() {
    if (!platform::hasCurrent()) return;
    stopFadeTimer();
    stopPrevious();
    stopChannel(currentTrackChannel);
    currentTrackChannel = 0;
    if (currentTrack) platform::current().sound().closeMusic(currentTrack);
    currentTrack = 0;
}

void SoundManager::setupEngine() { cachedSoundNames.clear(); }

void SoundManager::playCachedSound(const std::string& name, double volume, double pan) {
    if (isMute) return;
    try {
        platform::Platform& p = platform::current();
        // A name enters the list only once the library has confirmed it, so a missing sound is
        // looked up and logged again on each unmuted request.
        if (std::find(cachedSoundNames.begin(), cachedSoundNames.end(), name) == cachedSoundNames.end()) {
            if (!p.library().hasSound(name)) throw std::runtime_error("no such sound in the library");
            cachedSoundNames.push_back(name);
        }
        if (!p.sound().playSound(name, 1, volume == -1 ? maxVolume : volume, pan)) {
            throw std::runtime_error("playback refused");
        }
    } catch (const std::exception& e) {
        Tracer::error("ERROR PLAYING CACHED SOUND: (" + name + "): " + e.what());
    }
}

// A failure gives 0, the same as a muted one-shot, so the caller can hand the result to
// stopChannel unchecked.
platform::ChannelId SoundManager::playSound(const std::string& name, bool loop, double volume, double pan,
                                            double /*startMs*/) {
    if (isMute && !loop) return 0;
    try {
        const double v = isMute ? 0 : (volume == -1 ? maxVolume : volume);
        return platform::current().sound().playSound(name, loop ? LOOP_FOREVER : 1, v, pan);
    } catch (...) {
        return 0;
    }
}

void SoundManager::stopChannel(platform::ChannelId channel) {
    if (channel && platform::hasCurrent()) platform::current().sound().stopChannel(channel);
}

void SoundManager::playMusic(const std::optional<std::string>& name) {
    // Asking for the track already playing or loading must not restart it. appActivated and
    // musicError empty the name to get past this check.
    if (name == currentTrackName) return;
    platform::SoundSystem& sound = platform::current().sound();

    // The current file: a load in progress is cancelled below, a loaded one goes with its channel.
    const platform::MusicId oldTrack = currentTrack;
    currentTrack = 0;
    stopFadeTimer();
    // A track still fading from an earlier change is cut off at once.
    stopPrevious();
    if (currentTrackChannel) {
        // The file and volume move with the channel, so the fade starts from the present level.
        // The track keeps sounding at that level until musicLoaded starts the timer.
        previousTrackChannel = currentTrackChannel;
        previousTrackVolume = currentTrackVolume;
        previousTrack = oldTrack;
        currentTrackChannel = 0;
    } else if (oldTrack) {
        // After appDeactivated a loaded file has no channel. Nothing would ever fade it out, so it
        // is closed here.
        sound.closeMusic(oldTrack);
    }

    if (name) {
        currentTrackName = name;
        currentTrack = sound.loadMusic(
            musicPath + *name + ".mp3", [this] { musicLoaded(); },
            [this](const platform::LoadError& error) { musicError(error); });
    } else {
        // The playing track has just moved to the old slot, so this second call silences it
        // without a fade.
        stopPrevious();
        currentTrackName = std::nullopt;
    }
}

void SoundManager::musicLoaded() {
    Tracer::log("Music loaded, play!");
    // In the background the track waits; coming back starts it.
    if (gameObj && gameObj->isDeactivated) return;
    platform::Platform& p = platform::current();
    // A muted track still plays, at volume 0, so unmuteMusic only has to raise its channel.
    currentTrackVolume = isMusicMute ? 0 : 1;
    currentTrackChannel = p.sound().playMusic(currentTrack, LOOP_FOREVER, currentTrackVolume);
    if (!fadeTimer) fadeTimer = p.timers().setInterval(fadeSpeed, [this] { fadeMusic(); });
}

void SoundManager::musicError(const platform::LoadError& error) {
    Tracer::error("Error loading music track: " + error.text);
    // Forget the failed name, so that asking for the track again tries again.
    if (currentTrack) platform::current().sound().closeMusic(currentTrack);
    currentTrack = 0;
    // The empty name also makes appActivated skip the restart.
    currentTrackName = std::string();
}

// Takes one step off the old track. From volume 1, steps of 0.1 every 100 ms end the fade on the
// tenth tick, about a second after the new track began.
void SoundManager::fadeMusic() {
    if (!previousTrackChannel) {
        // Nothing fades; the timer would only wake the app for nothing.
        stopFadeTimer();
        return;
    }
    previousTrackVolume -= fadeAmount;
    if (previousTrackVolume <= SILENT) {
        previousTrackVolume = 0;
        platform::current().sound().setChannelVolume(previousTrackChannel, 0, 0);
        stopFadeTimer();
        stopPrevious();
    } else {
        platform::current().sound().setChannelVolume(previousTrackChannel, previousTrackVolume, 0);
    }
}

// The flag is read when an effect starts; channels already playing are not changed here.
void SoundManager::muteSound() {
    isMute = true;
    dispatchEvent("soundIsMuted");
}

void SoundManager::unmuteSound() {
    isMute = false;
    dispatchEvent("soundIsNotMuted");
}

void SoundManager::muteMusic() {
    isMusicMute = true;
    try {
        platform::SoundSystem& sound = platform::current().sound();
        if (currentTrackChannel) sound.setChannelVolume(currentTrackChannel, 0, 0);
        if (previousTrackChannel) sound.setChannelVolume(previousTrackChannel, 0, 0);
    } catch (...) {
    }
    currentTrackVolume = 0;
    // Without this the next fade step would set the old channel back to an audible level. At 0,
    // that step removes the track instead.
    previousTrackVolume = 0;
    dispatchEvent("musicIsMuted");
}

void SoundManager::unmuteMusic() {
    isMusicMute = false;
    try {
        if (currentTrackChannel) platform::current().sound().setChannelVolume(currentTrackChannel, 1, 0);
    } catch (...) {
    }
    if (currentTrackChannel) currentTrackVolume = 1;
    dispatchEvent("musicIsNotMuted");
}

// The track id and name are kept: appActivated needs the name, and playMusic closes the leftover
// file.
void SoundManager::appDeactivated() {
    Tracer::error("APP DEACTIVATED -- stop the music track.");
    stopFadeTimer();
    stopPrevious();
    stopChannel(currentTrackChannel);
    currentTrackChannel = 0;
}

void SoundManager::appActivated() {
    Tracer::error("APP ACTIVATED -- start the music track back up.");
    try {
        if (currentTrackName && !currentTrackName->empty()) {
            // Copied first, because the member is emptied so that playMusic does not take the
            // track for one already running.
            const std::string name = *currentTrackName;
            currentTrackName = std::string();
            playMusic(name);
        }
    } catch (const std::exception& e) {
        Tracer::error(std::string("Error starting up music: ") + e.what());
    }
}

void SoundManager::stopFadeTimer() {
    if (fadeTimer && platform::hasCurrent()) platform::current().timers().clear(fadeTimer);
    fadeTimer = 0;
}

void SoundManager::stopPrevious() {
    stopChannel(previousTrackChannel);
    previousTrackChannel = 0;
    if (previousTrack && platform::hasCurrent()) platform::current().sound().closeMusic(previousTrack);
    previousTrack = 0;
}

}  // namespace bunyard
