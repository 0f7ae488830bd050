#pragma once
// Sound on the desktop with SDL2_mixer. Library sounds are decoded once and kept; music tracks
// are loaded whole (read at the file service's pump, then decoded) and played on ordinary
// mixer channels, so that two tracks can play at once during a cross-fade. A ChannelId names
// one playback: once its sound has ended and the mixer has given the channel to a later sound,
// the old id no longer reaches it.
//
// Without an audio device the system runs silent: every play gives channel 0, music loads
// still complete when their file can be read.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ArtLibrary.h"
#include "platform/LocalFiles.h"
#include "platform/Services.h"

struct Mix_Chunk;

namespace platform {

class SdlSound : public SoundSystem {
public:
    SdlSound(std::shared_ptr<const ArtLibrary> library, LocalFiles& files);
    ~SdlSound() override;
    // Opens the audio device; false (logged) when there is none, and the system stays silent.
    bool open();
    bool available() const { return available_; }

    ChannelId playSound(const std::string& name, int loops, double volume, double pan) override;
    void stopChannel(ChannelId channel) override;
    void setChannelVolume(ChannelId channel, double volume, double pan) override;
    bool isChannelPlaying(ChannelId channel) const override;
    MusicId loadMusic(const std::string& path, std::function<void()> onComplete,
                      std::function<void(const LoadError&)> onError) override;
    void closeMusic(MusicId music) override;
    ChannelId playMusic(MusicId music, int loops, double volume) override;

    // The mixer's repeat count for a number of plays: a huge number loops forever.
    static int mixerLoops(int plays);
    // The mixer's left and right levels (0..255) for a pan of -1..1.
    static std::pair<int, int> panLevels(double pan);

private:
    struct Slot {
        ChannelId owner = 0;
        MusicId music = 0;
    };
    struct Track {
        std::string path;
        LoadId load = 0;
        Mix_Chunk* chunk = nullptr;
        bool loaded = false;
    };
    ChannelId start(Mix_Chunk* chunk, int loops, double volume, double pan, MusicId music);
    int mixerChannel(ChannelId channel) const;  // -1 when the playback is gone
    Mix_Chunk* librarySound(const std::string& name);

    std::shared_ptr<const ArtLibrary> library_;
    LocalFiles& files_;
    bool available_ = false;
    std::vector<Slot> slots_;
    std::map<ChannelId, int> live_;
    std::map<std::string, Mix_Chunk*> cache_;  // null: could not be loaded (logged once)
    std::map<MusicId, Track> tracks_;
    ChannelId nextChannel_ = 1;
    MusicId nextMusic_ = 1;
};

}  // namespace platform
