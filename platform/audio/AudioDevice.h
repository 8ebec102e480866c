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

    // No sound at all: what the app runs on when nobody provides a device.
    static AudioDevice& Fallback();
};

} // namespace tessivo
