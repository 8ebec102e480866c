#pragma once

#include "platform/audio/AudioDevice.h"

#include <functional>
#include <string>
#include <vector>

namespace tessivo {

// Keeps a log of what was played and when, and passes every call on to another
// device when it has one (headless runs: the SDL device on the dummy driver).
class RecordingAudioDevice : public AudioDevice {
public:
    enum class Kind { OneShot, MusicStart, MusicStop, MusicVolume };
    struct Entry {
        double time;
        Kind kind;
        std::string clip; // empty for stop and volume
        float volume;
        bool loop;
    };

    explicit RecordingAudioDevice(AudioDevice* inner = nullptr, std::function<double()> now = {});

    bool LoadClip(const std::string& name, const std::string& path) override;
    bool HasClip(const std::string& name) const override;
    void PlayOneShot(const std::string& clip, float volume = 1.0f) override;
    void PlayMusic(const std::string& clip, bool loop = true) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    float MusicVolume() const override { return m_musicVolume; }
    bool IsMusicPlaying() const override;
    std::string CurrentMusic() const override;
    void SetEffectsVolume(float volume) override;
    float EffectsVolume() const override { return m_effectsVolume; }

    const std::vector<Entry>& Entries() const { return m_entries; }
    std::vector<std::string> OneShots() const;
    int CountOneShots(const std::string& clip) const;
    void Clear() { m_entries.clear(); }

    static const char* KindName(Kind kind);

private:
    double Now() const { return m_now ? m_now() : 0.0; }
    void Record(Kind kind, std::string clip, float volume, bool loop = false);

    AudioDevice* m_inner;
    std::function<double()> m_now;
    std::vector<Entry> m_entries;
    std::vector<std::string> m_clips;
    std::string m_music;
    bool m_musicLoops = false;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
};

} // namespace tessivo
