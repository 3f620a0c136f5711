#pragma once
#include <SDL_mixer.h>

#include <filesystem>
#include <string>
#include <unordered_map>

#include "engine/media/AudioOutput.h"

namespace engine {
class Runtime;
}

namespace lumora::window {

// Makes the world's audio sources heard through SDL2_mixer: each source's clip plays (looping
// when the source loops) while the source plays it, one-shots play over it, at the source's
// volume (zero while muted, which is how the audio manager's switches arrive). Channels are
// grouped by the source's mixer group. Clips come from the content folder's sound/ tree
// ("audio/Click" -> sound/audio/Click.wav). Silent mode (or no audio device) keeps the
// bookkeeping and plays nothing.
class SoundOutput final : public engine::AudioOutput::Sink {
public:
    enum class Mode { Device, Silent };

    SoundOutput(engine::Runtime& world, Mode mode, std::filesystem::path soundRoot = {});
    ~SoundOutput() override;
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    [[nodiscard]] bool audible() const noexcept { return open_; }
    // Sources whose clip is sounding now, and one-shots started so far.
    [[nodiscard]] int clipsPlaying() const noexcept { return clipsPlaying_; }
    [[nodiscard]] int oneShotsStarted() const noexcept { return oneShots_; }

    // The mixer volume (0 to 128) the source's clip plays at; -1 when it is not sounding.
    [[nodiscard]] int ChannelVolume(const engine::AudioSource& source) const;

    // Holds every sound where it is (the app in the background), and lets it go on from there.
    void SetPaused(bool paused);
    [[nodiscard]] bool paused() const noexcept { return paused_; }

    void OneShot(const engine::AudioSource& source, const engine::AudioClip& clip, float volumeScale) override;
    // Follows the sources' state (the Render phase hook calls it each frame).
    void Sync();

private:
    struct Playing {
        int channel = -1;
        const void* clip = nullptr;
        bool seen = false;
    };
    Mix_Chunk* Chunk(const std::string& clipName);
    int GroupTag(const engine::AudioSource& source);
    static int Volume(const engine::AudioSource& source, float scale);
    // Starts a chunk on a free channel (held at once while the sound is paused); -1 when none is free.
    int Play(Mix_Chunk* chunk, int loops);

    engine::Runtime& world_;
    std::filesystem::path root_;
    bool open_ = false;
    bool paused_ = false;
    int hook_ = -1;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::unordered_map<int, Playing> playing_;  // by source instance id
    std::unordered_map<const void*, int> groups_;
    int clipsPlaying_ = 0;
    int oneShots_ = 0;
};

}  // namespace lumora::window
