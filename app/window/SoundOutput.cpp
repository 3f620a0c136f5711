/*
 * Keeps mixer channels in step with the world's audio sources. The constructor registers the
 * object as audio sink and as a Render hook: one-shots arrive through OneShot as they are
 * triggered, while Sync compares each source with its Playing record and starts, restarts or halts
 * its channel. Both get decoded sounds from Chunk and start them through Play, which honours the
 * pause. Mixer calls happen only while open_ is set, so a silent output runs the same bookkeeping.
 */
#include "app/window/SoundOutput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/content/ContentFolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioSource.h"
#include "engine/platform/FileReader.h"
#include "engine/platform/Log.h"

namespace lumora::window {

SoundOutput::SoundOutput(engine::Runtime& world, Mode mode, std::filesystem::path soundRoot)
    : world_(world), root_(soundRoot.empty() ? engine::ContentFolder::Path() / "sound" : std::move(soundRoot)) {
    if (mode == Mode::Device) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0) {
            Mix_AllocateChannels(16);
            open_ = true;
        } else {
            engine::Log::Info(std::string("No audio device, playing silently: ") + SDL_GetError());
        }
    }
    world_.Module<engine::AudioOutput>().SetSink(this);
    hook_ = world_.AddHook(engine::FramePhase::Render, [this] { Sync(); }, -1);
}

SoundOutput::~SoundOutput() {
    world_.RemoveHook(hook_);
    auto& out = world_.Module<engine::AudioOutput>();
    if (out.sink() == this) out.SetSink(nullptr);
    if (open_) {
        Mix_HaltChannel(-1);
        for (auto& [name, c] : chunks_)
            if (c) Mix_FreeChunk(c);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

// With a device open, a missing or unreadable clip is stored as null too, so its file is looked
// for once and a warning appears once, not at each play.
Mix_Chunk* SoundOutput::Chunk(const std::string& clipName) {
    if (!open_) return nullptr;
    auto it = chunks_.find(clipName);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    if (!clipName.empty() && engine::ContentFolder::IsSafeRelativePath(clipName)) {
        std::filesystem::path file = root_ / (clipName + ".wav");
        std::error_code ec;
        // symlink_status does not follow links, so a link counts as present whatever it points to
        // and is left to the reader. A clip with no file stays silent without a warning.
        if (std::filesystem::exists(std::filesystem::symlink_status(file, ec))) {
            std::string error;
            if (auto bytes = engine::FileReader::Read(file, engine::FileReader::kContentLimit, error)) {
                // The stream reads straight from `bytes`, which lives until the load is done; the
                // 1 has the loader close the stream, on failure as well.
                SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
                c = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
                if (!c) engine::Log::Warning("Sound '" + clipName + "' could not be read: " + Mix_GetError());
            } else {
                engine::Log::Warning("Sound '" + clipName + "' could not be read: " + error);
            }
        }
    }
    chunks_[clipName] = c;
    return c;
}

// Maps to the mixer's 0 to 128: volume 0.5 with scale 0.5 gives 0.25, hence 32. Products above 1
// are clamped and give 128.
int SoundOutput::Volume(const engine::AudioSource& source, float scale) {
    if (source.mute) return 0;
    float v = std::clamp(source.volume * scale, 0.0f, 1.0f);
    return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}

void SoundOutput::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (!open_) return;
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
}

int SoundOutput::Play(Mix_Chunk* chunk, int loops) {
    const int ch = Mix_PlayChannel(-1, chunk, loops);
    // Mix_Pause(-1) reached only the channels active at that moment, so a sound begun during the
    // pause has to be held by itself.
    if (ch >= 0 && paused_) Mix_Pause(ch);
    return ch;
}

int SoundOutput::GroupTag(const engine::AudioSource& source) {
    const void* group = source.outputAudioMixerGroup.Get();
    auto it = groups_.find(group);
    if (it != groups_.end()) return it->second;
    int tag = static_cast<int>(groups_.size());
    groups_[group] = tag;
    return tag;
}

void SoundOutput::OneShot(const engine::AudioSource& source, const engine::AudioClip& clip, float volumeScale) {
    ++oneShots_;
    if (source.mute) return;
    Mix_Chunk* c = Chunk(clip.GetName());
    if (!c) return;
    int ch = Play(c, 0);
    if (ch < 0) return;
    Mix_Volume(ch, Volume(source, volumeScale));
    Mix_GroupChannel(ch, GroupTag(source));
}

int SoundOutput::ChannelVolume(const engine::AudioSource& source) const {
    auto it = playing_.find(source.GetInstanceID());
    if (!open_ || it == playing_.end() || it->second.channel < 0 || !Mix_Playing(it->second.channel)) return -1;
    return Mix_Volume(it->second.channel, -1);
}

// Every record starts unseen, each source found marks its own, and what stays unmarked at the end
// belongs to a source that is gone.
void SoundOutput::Sync() {
    for (auto& [id, p] : playing_) p.seen = false;
    clipsPlaying_ = 0;
    for (engine::AudioSource* s : engine::Object::FindObjectsOfType<engine::AudioSource>()) {
        const engine::AudioClip* clip = s->clip.Get();
        bool sounding = s->isActiveAndEnabled() && s->isClipPlaying() && clip;
        Playing& p = playing_[s->GetInstanceID()];
        p.seen = true;
        if (!sounding) {
            if (open_ && p.channel >= 0) Mix_HaltChannel(p.channel);
            // Forgetting the clip makes the next play of the same clip count as a change and start
            // from the beginning.
            p = {-1, nullptr, true};
            continue;
        }
        ++clipsPlaying_;
        // A clip without loop that has run out keeps its record, so it is not started again while
        // the source still reports playing; a looping one whose channel has stopped is.
        bool restart = p.clip != clip || (open_ && p.channel >= 0 && !Mix_Playing(p.channel) && s->loop);
        if (restart && open_) {
            if (p.channel >= 0) Mix_HaltChannel(p.channel);
            p.channel = -1;
            if (Mix_Chunk* c = Chunk(clip->GetName())) {
                p.channel = Play(c, s->loop ? -1 : 0);
                if (p.channel >= 0) Mix_GroupChannel(p.channel, GroupTag(*s));
            }
        }
        // Recorded even when no chunk or channel was available, so a failed start is not retried
        // every frame.
        p.clip = clip;
        if (open_ && p.channel >= 0) Mix_Volume(p.channel, Volume(*s, 1));
    }
    // Sources that are gone stop sounding.
    for (auto it = playing_.begin(); it != playing_.end();) {
        if (!it->second.seen) {
            if (open_ && it->second.channel >= 0) Mix_HaltChannel(it->second.channel);
            it = playing_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace lumora::window
