#pragma once

#include "platform/audio/AudioDevice.h"

#include <map>
#include <memory>

struct Mix_Chunk;

namespace tessivo {

// SDL_mixer: channel 0 is kept for the music, the rest take effects in turn.
// Every clip is a decoded chunk, so music and effects load the same way.
class SdlAudioDevice : public AudioDevice {
public:
    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // False when no audio device could be opened; every call is then silent.
    bool IsOpen() const { return m_open; }

    bool LoadClip(const std::string& name, const std::string& path) override;
    bool HasClip(const std::string& name) const override { return m_clips.count(name) != 0; }
    void PlayOneShot(const std::string& clip, float volume = 1.0f) override;
    void PlayMusic(const std::string& clip, bool loop = true) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    float MusicVolume() const override { return m_musicVolume; }
    bool IsMusicPlaying() const override;
    std::string CurrentMusic() const override;
    void SetEffectsVolume(float volume) override;
    float EffectsVolume() const override { return m_effectsVolume; }

    static constexpr int kChannels = 16;

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> m_clips;
    std::string m_music;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
    bool m_open = false;
};

} // namespace tessivo
