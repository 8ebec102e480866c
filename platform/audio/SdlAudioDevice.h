#pragma once

#include "platform/audio/AudioDevice.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

struct Mix_Chunk;

namespace tessivo {

struct MixerFunctions;

// SDL_mixer, opened on the device's thread: channel 0 is kept for the music, the rest take effects in turn.
// Every clip is a decoded chunk, so music and effects load the same way.
//
// Nothing here makes the game wait: the device opens and clips decode on a thread
// of their own (a clip asked for first is decoded next). Music asked for before its
// clip is ready starts when it is; an effect waits for its clip a short while, then
// is dropped, as a late effect would only confuse. Update() each frame hands over
// what has finished.
class SdlAudioDevice : public AudioDevice {
public:
    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // False when no audio device could be opened; every call is then silent. Waits for the opening.
    bool IsOpen();

    // True when the file is a WAV file; it is decoded later (a bad one is logged then and stays silent).
    bool LoadClip(const std::string& name, const std::string& path) override;
    bool HasClip(const std::string& name) const override { return m_known.count(name) != 0; }
    void PlayOneShot(const std::string& clip, float volume = 1.0f) override;
    void PlayMusic(const std::string& clip, bool loop = true) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    float MusicVolume() const override { return m_musicVolume; }
    bool IsMusicPlaying() const override;
    std::string CurrentMusic() const override;
    void SetEffectsVolume(float volume) override;
    float EffectsVolume() const override { return m_effectsVolume; }

    // Takes over the clips decoded since, and plays what was waiting for them.
    void Update();
    // Waits until the device is open and every clip asked for so far is decoded.
    void WaitUntilLoaded();

    // Bytes of every clip decoded so far (replaced ones included).
    std::size_t DecodedBytes()
    {
        std::lock_guard lock(m_mutex);
        return m_decodedBytes;
    }

    static constexpr int kChannels = 16;
    static constexpr int kRate = 22050;
    static constexpr int kOutputChannels = 1;
    static constexpr std::uint64_t kEffectPatienceMs = 250;

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    using Chunk = std::unique_ptr<Mix_Chunk, ChunkDeleter>;
    struct Job {
        std::string name, path;
    };
    struct Waiting {
        std::string clip;
        float volume;
        std::uint64_t since; // SDL ticks
    };

    void Load();
    void Adopt(std::unique_lock<std::mutex>& lock);
    bool Ready(const std::string& clip); // adopts what is done; false while the clip is still decoding
    void StartMusic(bool loop);
    void Play(Mix_Chunk* chunk, float volume);

    // Main thread only.
    std::map<std::string, Chunk> m_clips;
    std::set<std::string> m_known;
    std::string m_music;
    bool m_musicLoops = true;
    bool m_musicWaiting = false; // asked for, its clip not decoded yet
    std::vector<Waiting> m_effects;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;

    // Shared with the loading thread, under the mutex.
    std::mutex m_mutex;
    std::condition_variable m_wake, m_progress;
    std::deque<Job> m_jobs;
    std::set<std::string> m_pending; // queued or decoding
    std::vector<std::pair<std::string, Chunk>> m_decoded;
    std::size_t m_decodedBytes = 0;
    bool m_opened = false; // the opening has been tried
    const MixerFunctions* m_mix = nullptr; // set once, with m_opened
    std::atomic<bool> m_open = false; // set once, before m_opened
    bool m_stop = false;
    std::thread m_loader;
};

} // namespace tessivo
