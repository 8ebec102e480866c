#include "platform/audio/SdlAudioDevice.h"

#include "core/Log.h"
#include "core/Math.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace tessivo {

namespace {
constexpr int kMusicChannel = 0;
int ToMixVolume(float volume) { return static_cast<int>(Clamp01(volume) * MIX_MAX_VOLUME + 0.5f); }
} // namespace

void SdlAudioDevice::ChunkDeleter::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

SdlAudioDevice::SdlAudioDevice()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("audio: no audio subsystem: ", SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning("audio: cannot open the device: ", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    // Effects pick a free channel among the unreserved ones, so they never land on the music.
    Mix_ReserveChannels(1);
    m_open = true;
}

SdlAudioDevice::~SdlAudioDevice()
{
    if (!m_open)
        return;
    Mix_HaltChannel(-1);
    m_clips.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::LoadClip(const std::string& name, const std::string& path)
{
    if (!m_open) {
        // No device: clips are known by name only, so the game plays on silently.
        SDL_RWops* probe = SDL_RWFromFile(path.c_str(), "rb");
        if (probe)
            SDL_RWclose(probe);
        return probe != nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        Log::Warning("audio: cannot load ", path, ": ", Mix_GetError());
        return false;
    }
    if (name == m_music)
        StopMusic(); // the playing chunk is about to be freed
    m_clips[name].reset(chunk);
    return true;
}

void SdlAudioDevice::PlayOneShot(const std::string& clip, float volume)
{
    auto it = m_clips.find(clip);
    if (it == m_clips.end()) {
        if (m_open)
            Log::Warning("audio: no clip ", clip);
        return;
    }
    const int channel = Mix_PlayChannel(-1, it->second.get(), 0);
    if (channel >= 0)
        Mix_Volume(channel, ToMixVolume(volume * m_effectsVolume));
    // All effect channels busy: this one is dropped rather than cutting another.
}

void SdlAudioDevice::PlayMusic(const std::string& clip, bool loop)
{
    auto it = m_clips.find(clip);
    if (it == m_clips.end()) {
        if (m_open)
            Log::Warning("audio: no music clip ", clip);
        return;
    }
    Mix_HaltChannel(kMusicChannel);
    Mix_Volume(kMusicChannel, ToMixVolume(m_musicVolume));
    if (Mix_PlayChannel(kMusicChannel, it->second.get(), loop ? -1 : 0) < 0) {
        Log::Warning("audio: cannot play ", clip, ": ", Mix_GetError());
        m_music.clear();
        return;
    }
    m_music = clip;
}

void SdlAudioDevice::StopMusic()
{
    if (m_open)
        Mix_HaltChannel(kMusicChannel);
    m_music.clear();
}

void SdlAudioDevice::SetMusicVolume(float volume)
{
    m_musicVolume = Clamp01(volume);
    if (m_open)
        Mix_Volume(kMusicChannel, ToMixVolume(m_musicVolume));
}

bool SdlAudioDevice::IsMusicPlaying() const { return m_open && !m_music.empty() && Mix_Playing(kMusicChannel) != 0; }

std::string SdlAudioDevice::CurrentMusic() const { return IsMusicPlaying() ? m_music : std::string(); }

void SdlAudioDevice::SetEffectsVolume(float volume) { m_effectsVolume = Clamp01(volume); }

} // namespace tessivo
