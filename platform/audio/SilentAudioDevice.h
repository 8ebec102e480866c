/*
 * Stands in for a real device by remembering requests: the setters store a value, the getters give
 * it back, and no clip is read or timed.
 */
#pragma once

#include "platform/audio/AudioDevice.h"

#include <string>
#include <vector>

namespace tessivo {

// No sound at all: the fallback device. It knows which clips were loaded, and what music would play.
class SilentAudioDevice : public AudioDevice {
public:
    bool LoadClip(const std::string& name, const std::string& path) override;
    bool HasClip(const std::string& name) const override;
    void PlayOneShot(const std::string&, float) override {}
    // The name is stored whether or not such a clip was loaded, and stays until StopMusic or
    // another request, so music counts as playing even when no loop was asked for.
    void PlayMusic(const std::string& clip, bool) override { m_music = clip; }
    void StopMusic() override { m_music.clear(); }
    void SetMusicVolume(float volume) override { m_musicVolume = volume; }
    float MusicVolume() const override { return m_musicVolume; }
    bool IsMusicPlaying() const override { return !m_music.empty(); }
    std::string CurrentMusic() const override { return m_music; }
    void SetEffectsVolume(float volume) override { m_effectsVolume = volume; }
    float EffectsVolume() const override { return m_effectsVolume; }

private:
    std::vector<std::string> m_clips;
    std::string m_music;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
};

} // namespace tessivo
