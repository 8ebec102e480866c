#pragma once

#include <string>
#include <vector>

namespace tessivo {

// What the game asks of the sound hardware: clips by name, one-shot effects that
// overlap on a shared set of channels, and one music source apart from them, so an
// effect never cuts the music.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // A WAV file read now; a clip of the same name is replaced.
    virtual bool LoadClip(const std::string& name, const std::string& path) = 0;
    virtual bool HasClip(const std::string& name) const = 0;

    virtual void PlayOneShot(const std::string& clip, float volume = 1.0f) = 0;
    virtual void PlayMusic(const std::string& clip, bool loop = true) = 0;
    virtual void StopMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0; // 0..1, stepped by fades
    virtual float MusicVolume() const = 0;
    virtual bool IsMusicPlaying() const = 0;
    virtual std::string CurrentMusic() const = 0; // empty when none
    // Scales every effect played from now on (a full-screen video mutes them).
    virtual void SetEffectsVolume(float volume) = 0;
    virtual float EffectsVolume() const = 0;

    // Every *.wav in a folder, named by file name without extension. Returns the count.
    int LoadFolder(const std::string& folder);

    static AudioDevice& Current();
    static void SetCurrent(AudioDevice* device);
};

// No sound at all: what the app runs on when nothing is installed.
class SilentAudioDevice : public AudioDevice {
public:
    bool LoadClip(const std::string& name, const std::string& path) override;
    bool HasClip(const std::string& name) const override;
    void PlayOneShot(const std::string&, float) override {}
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
