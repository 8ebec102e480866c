#pragma once

#include "platform/audio/AudioDevice.h"

#include <cstdint>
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

    // The latest entries: a long run keeps at most 2 * kKeptEntries of them.
    const std::vector<Entry>& Entries() const { return m_entries; }
    static constexpr std::size_t kKeptEntries = 4096;
    // Entries recorded since the start, including those no longer kept.
    std::uint64_t RecordedCount() const { return m_dropped + m_entries.size(); }
    // The one-shots among the entries recorded from the given count on.
    std::vector<std::string> OneShotsSince(std::uint64_t count) const;
    std::vector<std::string> OneShots() const;
    int CountOneShots(const std::string& clip) const;
    void Clear()
    {
        m_dropped += m_entries.size();
        m_entries.clear();
    }

    static const char* KindName(Kind kind);

private:
    double Now() const { return m_now ? m_now() : 0.0; }
    void Record(Kind kind, std::string clip, float volume, bool loop = false);

    AudioDevice* m_inner;
    std::function<double()> m_now;
    std::vector<Entry> m_entries;
    std::uint64_t m_dropped = 0;
    std::vector<std::string> m_clips;
    std::string m_music;
    bool m_musicLoops = false;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
};

} // namespace tessivo
