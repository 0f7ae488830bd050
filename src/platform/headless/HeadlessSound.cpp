/*
 * Logs sound and music calls in place of playing anything and keeps just enough state to answer
 * questions about channels and tracks. Sounds and music share one run of channel numbers, and a
 * channel counts as playing until it is stopped, finished by the caller or its music is closed,
 * because nothing ends by itself. Music is loaded through the file service, so the file rules
 * apply to it and a track gets a channel only once its load has completed.
 */
#include "platform/headless/HeadlessSound.h"

#include <algorithm>

#include "platform/Log.h"

namespace platform {

HeadlessSound::HeadlessSound(std::shared_ptr<const ArtLibrary> library, HeadlessFiles& files)
    : library_(std::move(library)), files_(files) {}

HeadlessSound::~HeadlessSound() {
    // The load callbacks capture `this`, so pending loads are cancelled before the object goes. A
    // `load` of 0 means none is pending.
    for (auto& [id, track] : tracks_) {
        if (track.load) files_.cancel(track.load);
    }
}

ChannelId HeadlessSound::playSound(const std::string& name, int loops, double volume, double pan) {
    SoundCall call{SoundCall::Kind::Play, name, loops, volume, pan, 0, 0};
    if (library_ && library_->hasSound(name)) {
        call.channel = nextChannel_++;
        playing_[call.channel] = {volume, pan, 0};
    } else {
        logError("no sound \"" + name + "\" in the art library");
    }
    // An unknown sound is logged too, with channel 0, which is how played() tells it from one that
    // started.
    calls_.push_back(call);
    return call.channel;
}

void HeadlessSound::stopChannel(ChannelId channel) {
    // Logged even when the channel isn't playing.
    calls_.push_back({SoundCall::Kind::Stop, "", 0, 0, 0, channel, 0});
    playing_.erase(channel);
}

void HeadlessSound::setChannelVolume(ChannelId channel, double volume, double pan) {
    calls_.push_back({SoundCall::Kind::Volume, "", 0, volume, pan, channel, 0});
    if (auto it = playing_.find(channel); it != playing_.end()) {
        it->second.volume = volume;
        it->second.pan = pan;
    }
}

bool HeadlessSound::isChannelPlaying(ChannelId channel) const { return playing_.count(channel) != 0; }

MusicId HeadlessSound::loadMusic(const std::string& path, std::function<void()> onComplete,
                                 std::function<void(const LoadError&)> onError) {
    const MusicId id = nextMusic_++;
    calls_.push_back({SoundCall::Kind::MusicLoad, path, 0, 0, 0, 0, id});
    tracks_[id].path = path;
    // The callbacks look the track up by id, since it may have been closed by the time they run.
    tracks_[id].load = files_.loadData(
        path,
        [this, id, path, onComplete = std::move(onComplete)](const std::string&) {
            auto it = tracks_.find(id);
            if (it == tracks_.end()) return;
            // Cleared before the caller's callback, so closing the track from inside it doesn't
            // cancel a finished load.
            it->second.load = 0;
            it->second.loaded = true;
            calls_.push_back({SoundCall::Kind::MusicLoaded, path, 0, 0, 0, 0, id});
            if (onComplete) onComplete();
        },
        [this, id, path, onError = std::move(onError)](const LoadError& e) {
            auto it = tracks_.find(id);
            if (it == tracks_.end()) return;
            // The track stays after a failure but is never marked loaded, so playing it gives
            // channel 0.
            it->second.load = 0;
            calls_.push_back({SoundCall::Kind::MusicFailed, path, 0, 0, 0, 0, id});
            if (onError) onError(e);
        });
    return id;
}

void HeadlessSound::closeMusic(MusicId music) {
    auto it = tracks_.find(music);
    if (it == tracks_.end()) return;
    calls_.push_back({SoundCall::Kind::MusicClose, it->second.path, 0, 0, 0, 0, music});
    if (it->second.load) files_.cancel(it->second.load);
    tracks_.erase(it);
    // The track's channels end with it, and no Stop call is logged for them.
    std::erase_if(playing_, [music](const auto& entry) { return entry.second.music == music; });
}

ChannelId HeadlessSound::playMusic(MusicId music, int loops, double volume) {
    auto it = tracks_.find(music);
    // Logged even for an unknown track, with an empty path.
    SoundCall call{SoundCall::Kind::MusicPlay, it != tracks_.end() ? it->second.path : "", loops, volume, 0, 0, music};
    if (it != tracks_.end() && it->second.loaded) {
        call.channel = nextChannel_++;
        playing_[call.channel] = {volume, 0, music};
    }
    calls_.push_back(call);
    return call.channel;
}

std::vector<std::string> HeadlessSound::played() const {
    std::vector<std::string> names;
    for (const SoundCall& c : calls_) {
        if (c.kind == SoundCall::Kind::Play && c.channel != 0) names.push_back(c.name);
    }
    return names;
}

std::vector<SoundCall> HeadlessSound::callsOf(SoundCall::Kind kind) const {
    std::vector<SoundCall> out;
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(out), [kind](const SoundCall& c) { return c.kind == kind; });
    return out;
}

// Stands for a sound reaching its end, so unlike stopChannel it leaves nothing in the log.
void HeadlessSound::finishChannel(ChannelId channel) { playing_.erase(channel); }

double HeadlessSound::channelVolume(ChannelId channel) const {
    auto it = playing_.find(channel);
    // Also 0 for a channel that isn't playing; isChannelPlaying tells that from a silent one.
    return it == playing_.end() ? 0 : it->second.volume;
}

double HeadlessSound::channelPan(ChannelId channel) const {
    auto it = playing_.find(channel);
    return it == playing_.end() ? 0 : it->second.pan;
}

}  // namespace platform
