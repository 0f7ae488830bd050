#pragma once
// The headless sound system: plays nothing and records every call, in order, for assertions.
// A library sound the art library lacks gives channel 0 (and is recorded so). Channels play
// until stopped, or until the test ends them with finishChannel. Music loads go through the
// headless file service (so its fail and hold rules apply) and complete at its pump.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/ArtLibrary.h"
#include "platform/Services.h"
#include "platform/headless/HeadlessFiles.h"

namespace platform {

struct SoundCall {
    enum class Kind { Play, Stop, Volume, MusicLoad, MusicLoaded, MusicFailed, MusicClose, MusicPlay };
    Kind kind = Kind::Play;
    std::string name;  // the sound's name, or the music's path
    int loops = 0;
    double volume = 0;
    double pan = 0;
    ChannelId channel = 0;
    MusicId music = 0;
};

class HeadlessSound : public SoundSystem {
public:
    HeadlessSound(std::shared_ptr<const ArtLibrary> library, HeadlessFiles& files);
    ~HeadlessSound() override;

    ChannelId playSound(const std::string& name, int loops, double volume, double pan) override;
    void stopChannel(ChannelId channel) override;
    void setChannelVolume(ChannelId channel, double volume, double pan) override;
    bool isChannelPlaying(ChannelId channel) const override;
    MusicId loadMusic(const std::string& path, std::function<void()> onComplete,
                      std::function<void(const LoadError&)> onError) override;
    void closeMusic(MusicId music) override;
    ChannelId playMusic(MusicId music, int loops, double volume) override;

    const std::vector<SoundCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // The names of the library sounds that started playing, in order.
    std::vector<std::string> played() const;
    // The calls of one kind.
    std::vector<SoundCall> callsOf(SoundCall::Kind kind) const;
    // Ends a channel as if its sound had played out.
    void finishChannel(ChannelId channel);
    // The volume and pan a playing channel has now (0 and 0 for an idle one).
    double channelVolume(ChannelId channel) const;
    double channelPan(ChannelId channel) const;

private:
    struct Channel {
        double volume = 0;
        double pan = 0;
        MusicId music = 0;
    };
    struct Track {
        std::string path;
        LoadId load = 0;  // while loading
        bool loaded = false;
    };

    std::shared_ptr<const ArtLibrary> library_;
    HeadlessFiles& files_;
    std::vector<SoundCall> calls_;
    std::map<ChannelId, Channel> playing_;
    std::map<MusicId, Track> tracks_;
    ChannelId nextChannel_ = 1;
    MusicId nextMusic_ = 1;
};

}  // namespace platform
