/*
 * Plays decoded chunks on a growing pool of mixer channels and hands out rising playback ids
 * instead of channel numbers. slots_ tells which playback and track a channel last started, live_
 * leads from the id back to the channel, and start, stopChannel and closeMusic change the two
 * together. Until open succeeds, available_ is false and no chunk is decoded, so every play
 * returns 0. Library chunks stay in cache_ until the destructor; a music chunk belongs to its
 * track and is freed by closeMusic or the destructor.
 */
#include "platform/sdl/SdlSound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace platform {

namespace {

constexpr int initialChannels = 32;
constexpr int maxChannels = 256;
constexpr int foreverPlays = 1000000;

// Decodes a whole sound. The reader is closed here, not by the mixer, which forgets to close
// it on some errors.
Mix_Chunk* decode(SDL_RWops* rw) {
    if (!rw) return nullptr;
    // The 0 tells the mixer to leave the reader open, so the close below is the one close on
    // success and on failure alike.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 0);
    SDL_RWclose(rw);
    return chunk;
}

// NaN and both infinities give 1, full volume; finite values are clamped, so -0.5 gives 0.
double clamp01(double v) { return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 1.0; }

}  // namespace

SdlSound::SdlSound(std::shared_ptr<const ArtLibrary> library, LocalFiles& files)
    : library_(std::move(library)), files_(files) {}

SdlSound::~SdlSound() {
    // The load callbacks capture this, so pending loads are cancelled before the object goes.
    for (auto& [id, track] : tracks_) {
        if (track.load) files_.cancel(track.load);
    }
    if (available_) {
        // Playback stops first, so that no channel is reading a chunk when it is freed; the chunks
        // go before the mixer closes.
        Mix_HaltChannel(-1);
        for (auto& [id, track] : tracks_) {
            if (track.chunk) Mix_FreeChunk(track.chunk);
        }
        for (auto& [name, chunk] : cache_) {
            if (chunk) Mix_FreeChunk(chunk);
        }
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool SdlSound::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logWarning(std::string("no audio (") + SDL_GetError() + "); the game runs silent");
        return false;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logWarning(std::string("no audio device (") + Mix_GetError() + "); the game runs silent");
        // A failed open undoes its own start-up steps, because the destructor skips its shutdown
        // while available_ is false.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Sized by the count the mixer reports, so that a slot index is also a valid channel number.
    slots_.assign(static_cast<size_t>(Mix_AllocateChannels(initialChannels)), Slot{});
    available_ = true;
    return true;
}

int SdlSound::mixerLoops(int plays) {
    if (plays >= foreverPlays) return -1;
    // The mixer counts repeats after the first play: 3 plays give 2, while 1, 0 and negative
    // counts give 0, a single play.
    return std::max(0, plays - 1);
}

std::pair<int, int> SdlSound::panLevels(double pan) {
    const double p = std::isfinite(pan) ? std::clamp(pan, -1.0, 1.0) : 0.0;
    // Panning lowers the far side and leaves the near side at 255: a pan of 0.5 gives left 128 and
    // right 255, and -0.25 gives left 255 and right 191. A pan that is not finite counts as the
    // centre.
    const int left = p <= 0 ? 255 : static_cast<int>(std::lround(255 * (1 - p)));
    const int right = p >= 0 ? 255 : static_cast<int>(std::lround(255 * (1 + p)));
    return {left, right};
}

Mix_Chunk* SdlSound::librarySound(const std::string& name) {
    // A cached null is returned as well, so a sound that failed once is not looked up or logged
    // again.
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    const std::string path = library_ ? library_->soundPath(name) : "";
    if (path.empty()) {
        logError("no sound \"" + name + "\" in the art library");
    } else if (!(chunk = decode(SDL_RWFromFile(path.c_str(), "rb")))) {
        logError("cannot load the sound " + path + ": " + Mix_GetError());
    }
    cache_[name] = chunk;
    return chunk;
}

ChannelId SdlSound::start(Mix_Chunk* chunk, int loops, double volume, double pan, MusicId music) {
    // Pick a free channel and set it up before it starts, so the first samples already play
    // at the asked volume and pan.
    int ch = -1;
    for (int i = 0; i < static_cast<int>(slots_.size()) && ch < 0; ++i) {
        if (!Mix_Playing(i)) ch = i;
    }
    if (ch < 0 && slots_.size() < static_cast<size_t>(maxChannels)) {
        // The first channel of the enlarged pool is the old size, for example 32 when 32 grows to
        // 64. If the mixer did not add channels, that index is out of range and the search counts
        // as failed.
        ch = static_cast<int>(slots_.size());
        slots_.resize(static_cast<size_t>(Mix_AllocateChannels(static_cast<int>(slots_.size()) * 2)));
        if (ch >= static_cast<int>(slots_.size())) ch = -1;
    }
    if (ch < 0) {
        logWarning("every mixer channel is busy; a sound was dropped");
        return 0;
    }
    // The channel is idle but may still carry the id of a sound that ended by itself. That id is
    // dropped here, or it would go on naming a channel now used by another playback.
    if (slots_[ch].owner) live_.erase(slots_[ch].owner);
    Mix_Volume(ch, static_cast<int>(std::lround(clamp01(volume) * MIX_MAX_VOLUME)));
    const auto [left, right] = panLevels(pan);
    Mix_SetPanning(ch, static_cast<Uint8>(left), static_cast<Uint8>(right));
    if (Mix_PlayChannel(ch, chunk, mixerLoops(loops)) < 0) {
        logWarning(std::string("cannot play a sound: ") + Mix_GetError());
        // The previous owner has already left live_, so its slot is emptied too.
        slots_[ch] = {};
        return 0;
    }
    const ChannelId id = nextChannel_++;
    slots_[ch] = {id, music};
    live_[id] = ch;
    return id;
}

// An id whose sound has ended still resolves until its channel is reused, stopped or its music
// closed. That is why isChannelPlaying also asks the mixer.
int SdlSound::mixerChannel(ChannelId channel) const {
    auto it = live_.find(channel);
    if (it == live_.end()) return -1;
    const int ch = it->second;
    return slots_[ch].owner == channel ? ch : -1;
}

ChannelId SdlSound::playSound(const std::string& name, int loops, double volume, double pan) {
    if (!available_) return 0;
    Mix_Chunk* chunk = librarySound(name);
    return chunk ? start(chunk, loops, volume, pan, 0) : 0;
}

void SdlSound::stopChannel(ChannelId channel) {
    const int ch = mixerChannel(channel);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    live_.erase(channel);
    slots_[ch] = {};
}

void SdlSound::setChannelVolume(ChannelId channel, double volume, double pan) {
    const int ch = mixerChannel(channel);
    if (ch < 0) return;
    Mix_Volume(ch, static_cast<int>(std::lround(clamp01(volume) * MIX_MAX_VOLUME)));
    const auto [left, right] = panLevels(pan);
    Mix_SetPanning(ch, static_cast<Uint8>(left), static_cast<Uint8>(right));
}

bool SdlSound::isChannelPlaying(ChannelId channel) const {
    const int ch = mixerChannel(channel);
    return ch >= 0 && Mix_Playing(ch);
}

MusicId SdlSound::loadMusic(const std::string& path, std::function<void()> onComplete,
                            std::function<void(const LoadError&)> onError) {
    const MusicId id = nextMusic_++;
    tracks_[id].path = path;
    tracks_[id].load = files_.loadData(
        path,
        [this, id, path, onComplete = std::move(onComplete), onError](const std::string& bytes) {
            auto it = tracks_.find(id);
            // The track may have been closed in the meantime; then neither callback is called.
            if (it == tracks_.end()) return;
            it->second.load = 0;
            if (available_) {
                // The reader uses the bytes in place without a copy, which suffices because
                // decoding ends before this callback returns.
                Mix_Chunk* chunk = decode(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
                if (!chunk) {
                    const LoadError e{LocalFiles::BAD_CONTENT, "cannot decode " + path + ": " + Mix_GetError(), false};
                    logWarning(e.text);
                    // The track is removed before onError runs, so the handler already finds the
                    // id unknown.
                    tracks_.erase(it);
                    if (onError) onError(e);
                    return;
                }
                it->second.chunk = chunk;
            }
            // Set before onComplete, so that the handler can call playMusic at once. In silent
            // mode the chunk stays null and playMusic returns 0.
            it->second.loaded = true;
            if (onComplete) onComplete();
        },
        [this, id, onError](const LoadError& e) {
            tracks_.erase(id);
            if (onError) onError(e);
        });
    return id;
}

void SdlSound::closeMusic(MusicId music) {
    auto it = tracks_.find(music);
    if (it == tracks_.end()) return;
    if (it->second.load) files_.cancel(it->second.load);
    if (available_) {
        for (int ch = 0; ch < static_cast<int>(slots_.size()); ++ch) {
            // Library sounds carry music 0 and track ids begin at 1, so they are not stopped here.
            if (slots_[ch].music == music && slots_[ch].owner) {
                Mix_HaltChannel(ch);
                live_.erase(slots_[ch].owner);
                slots_[ch] = {};
            }
        }
        // A channel that played the track and was not restarted still points at its chunk.
        for (int ch = 0; ch < static_cast<int>(slots_.size()); ++ch) {
            if (it->second.chunk && Mix_GetChunk(ch) == it->second.chunk) Mix_HaltChannel(ch);
        }
        if (it->second.chunk) Mix_FreeChunk(it->second.chunk);
    }
    tracks_.erase(it);
}

ChannelId SdlSound::playMusic(MusicId music, int loops, double volume) {
    auto it = tracks_.find(music);
    if (it == tracks_.end() || !it->second.loaded || !it->second.chunk) return 0;
    return start(it->second.chunk, loops, volume, 0, music);
}

}  // namespace platform
