#pragma once
// Plays every sound of the game: short effects from the art library by name, looping effects
// whose channel the caller stops, and one music track at a time, loaded whole from
// "assets/music/" and looped, with the track it replaces fading out once the new one has loaded.
// Holds the two mute flags and announces their changes as the events "soundIsMuted",
// "soundIsNotMuted", "musicIsMuted" and "musicIsNotMuted". It lives as long as the app.

#include <optional>
#include <string>
#include <vector>

#include "platform/Events.h"
#include "platform/Services.h"

namespace bunyard {

class GameModule;

class SoundManager : public platform::EventDispatcher {
public:
    explicit SoundManager(GameModule* gameObj);
    ~SoundManager() override;

    GameModule* gameObj = nullptr;
    bool isMute = false;       // effects are muted
    bool isMusicMute = false;  // music is muted
    // Names of the effects played through playCachedSound, each checked once against the library.
    std::vector<std::string> cachedSoundNames;
    double maxVolume = 1;
    std::string musicPath = "assets/music/";
    platform::MusicId currentTrack = 0;         // the track being loaded or loaded; 0: none
    std::optional<std::string> currentTrackName = std::string();  // "" at start; none after a stop
    platform::ChannelId currentTrackChannel = 0;
    platform::ChannelId previousTrackChannel = 0;  // the track fading out
    platform::MusicId previousTrack = 0;           // the file of the fading track, freed with it
    double currentTrackVolume = 0;
    double previousTrackVolume = 0;
    platform::TimerId fadeTimer = 0;
    double fadeSpeed = 100;  // ms between fade steps
    double fadeAmount = 0.1;
    static constexpr int LOOP_FOREVER = 2147483647;

    void setupEngine();
    // Plays an effect once from its start; silent while muted. volume -1 means maxVolume.
    void playCachedSound(const std::string& name, double volume = 1, double pan = 0);
    // Plays a fresh instance of an effect, once or looped, and gives its channel (0: none). A
    // looping sound asked while muted plays silently, so that it can still be stopped. The start
    // offset is accepted for callers; sounds always play from their start.
    platform::ChannelId playSound(const std::string& name, bool loop = false, double volume = -1, double pan = 0,
                                  double startMs = 0);
    // Stops a channel given by playSound (0 is ignored).
    void stopChannel(platform::ChannelId channel);
    // Switches the music to the named track, or stops it at once for none.
    void playMusic(const std::optional<std::string>& name);
    void musicLoaded();
    void musicError(const platform::LoadError& error);
    void fadeMusic();

    void muteSound();
    void unmuteSound();
    void muteMusic();
    void unmuteMusic();

    void appDeactivated();
    void appActivated();

private:
    void stopFadeTimer();
    void stopPrevious();
};

}  // namespace bunyard
