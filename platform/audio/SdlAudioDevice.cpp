#include "platform/audio/SdlAudioDevice.h"

#include "core/Log.h"
#include "core/Math.h"
#include "platform/libraries/MixerFunctions.h"

#include <SDL.h>
#include <malloc.h>
#include <algorithm>
#include <cstring>
#include <fstream>

namespace tessivo {

namespace {
constexpr int kMusicChannel = 0;
int ToMixVolume(float volume) { return static_cast<int>(Clamp01(volume) * MIX_MAX_VOLUME + 0.5f); }

bool LooksLikeWav(const std::string& path)
{
    char head[12] = {};
    std::ifstream in(path, std::ios::binary);
    return in.read(head, sizeof head) && std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0;
}
} // namespace

// A chunk exists only once the mixer has been opened.
void SdlAudioDevice::ChunkDeleter::operator()(Mix_Chunk* chunk) const { Mixer()->FreeChunk(chunk); }

SdlAudioDevice::SdlAudioDevice()
    : m_loader([this] { Load(); })
{
}

SdlAudioDevice::~SdlAudioDevice()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        m_jobs.clear();
    }
    m_wake.notify_all();
    m_loader.join();
    if (!m_open)
        return;
    m_mix->HaltChannel(-1);
    m_clips.clear();
    m_decoded.clear();
    m_mix->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Load()
{
    bool open = false;
    std::string missing;
    // The mixer and its decoders (a few dozen libraries) are opened here, beside the start, not before it.
    const MixerFunctions* mix = Mixer(&missing);
    if (!mix) {
        Log::Warning("audio: no mixer: ", missing);
    } else if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("audio: no audio subsystem: ", SDL_GetError());
    } else {
        // A device closes only after two buffers' time; nobody hears the dummy driver,
        // so short buffers there keep the end of a headless run quick. The game's clips
        // are 16-bit mono at 22050 Hz: mixed at their own rate, each decoded clip takes the
        // size of its file (at 44.1 kHz stereo, four times that) and SDL converts the mix
        // for the device. The buffers keep their length in time.
        const char* driver = SDL_GetCurrentAudioDriver();
        const int samples = driver && std::strcmp(driver, "dummy") == 0 ? 128 : 512;
        if (mix->OpenAudio(kRate, AUDIO_S16SYS, kOutputChannels, samples) != 0) {
            Log::Warning("audio: cannot open the device: ", SDL_GetError());
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        } else {
            mix->AllocateChannels(kChannels);
            // Effects pick a free channel among the unreserved ones, so they never land on the music.
            mix->ReserveChannels(1);
            open = true;
        }
    }
    std::unique_lock lock(m_mutex);
    m_mix = mix;
    m_open = open;
    m_opened = true;
    m_progress.notify_all();
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
        if (m_stop) {
            SDL_TLSCleanup(); // SDL keeps per-thread data (its error text) for threads it did not start
            return;
        }
        const Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        lock.unlock();
        // No device: clips are known by name only, so the game plays on silently.
        Chunk chunk(open ? mix->LoadWAV(job.path.c_str()) : nullptr);
        // A good file has been seen to fail once in SDL's format conversion ("No conversion from source
        // format to float"); a second try tells a passing failure from a bad file.
        if (open && !chunk)
            chunk.reset(mix->LoadWAV(job.path.c_str()));
        if (open && !chunk)
            Log::Warning("audio: cannot load ", job.path, ": ", SDL_GetError());
        // The mixer converts in a buffer made for the worst case, several times the sound's size, and keeps it.
        if (chunk && chunk->allocated && chunk->alen > 0)
            if (auto* tight = static_cast<Uint8*>(SDL_realloc(chunk->abuf, chunk->alen)))
                chunk->abuf = tight;
        lock.lock();
        m_decodedBytes += chunk ? chunk->alen : 0;
        m_decoded.emplace_back(job.name, std::move(chunk));
        m_pending.erase(m_pending.find(job.name));
        if (m_jobs.empty())
            malloc_trim(0); // the conversions' buffers, freed on this thread, go back to the system
        m_progress.notify_all();
    }
}

bool SdlAudioDevice::IsOpen()
{
    std::unique_lock lock(m_mutex);
    m_progress.wait(lock, [this] { return m_opened; });
    return m_open;
}

bool SdlAudioDevice::LoadClip(const std::string& name, const std::string& path)
{
    if (!LooksLikeWav(path)) {
        Log::Warning("audio: cannot load ", path, ": not a WAV file");
        return false;
    }
    m_known.insert(name);
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back({ name, path });
        m_pending.insert(name);
    }
    m_wake.notify_one();
    return true;
}

void SdlAudioDevice::Adopt(std::unique_lock<std::mutex>&)
{
    for (auto& [name, chunk] : m_decoded) {
        if (!chunk) {
            m_clips.erase(name);
            m_known.erase(name);
            continue;
        }
        m_known.insert(name);
        if (name == m_music && !m_musicWaiting)
            StopMusic(); // the playing chunk is about to be freed
        m_clips[name] = std::move(chunk);
    }
    m_decoded.clear();
}

bool SdlAudioDevice::Ready(const std::string& clip)
{
    std::unique_lock lock(m_mutex);
    Adopt(lock);
    if (!m_pending.count(clip))
        return true;
    // Asked for now: decoded next.
    auto job = std::find_if(m_jobs.begin(), m_jobs.end(), [&](const Job& j) { return j.name == clip; });
    if (job != m_jobs.end() && job != m_jobs.begin()) {
        Job moved = std::move(*job);
        m_jobs.erase(job);
        m_jobs.push_front(std::move(moved));
    }
    return false;
}

void SdlAudioDevice::Update()
{
    {
        std::unique_lock lock(m_mutex);
        if (m_decoded.empty())
            return;
        Adopt(lock);
    }
    if (m_musicWaiting && Ready(m_music))
        StartMusic(m_musicLoops);
    const std::uint64_t now = SDL_GetTicks64();
    std::erase_if(m_effects, [&](const Waiting& w) {
        if (now - w.since > kEffectPatienceMs)
            return true;
        if (!Ready(w.clip))
            return false;
        if (auto it = m_clips.find(w.clip); it != m_clips.end())
            Play(it->second.get(), w.volume);
        return true;
    });
}

void SdlAudioDevice::WaitUntilLoaded()
{
    {
        std::unique_lock lock(m_mutex);
        m_progress.wait(lock, [this] { return m_opened && m_pending.empty(); });
    }
    Update();
}

void SdlAudioDevice::Play(Mix_Chunk* chunk, float volume)
{
    const int channel = m_mix->PlayChannel(-1, chunk, 0);
    if (channel >= 0)
        m_mix->Volume(channel, ToMixVolume(volume * m_effectsVolume));
    // All effect channels busy: this one is dropped rather than cutting another.
}

void SdlAudioDevice::PlayOneShot(const std::string& clip, float volume)
{
    if (!m_known.count(clip)) {
        if (m_open)
            Log::Warning("audio: no clip ", clip);
        return;
    }
    if (!Ready(clip)) {
        m_effects.push_back({ clip, volume, SDL_GetTicks64() });
        return;
    }
    if (auto it = m_clips.find(clip); it != m_clips.end() && m_open)
        Play(it->second.get(), volume);
}

void SdlAudioDevice::PlayMusic(const std::string& clip, bool loop)
{
    if (!m_known.count(clip)) {
        if (m_open)
            Log::Warning("audio: no music clip ", clip);
        return;
    }
    if (m_open)
        m_mix->HaltChannel(kMusicChannel);
    m_music = clip;
    m_musicLoops = loop;
    m_musicWaiting = !Ready(clip);
    if (!m_musicWaiting)
        StartMusic(loop);
}

void SdlAudioDevice::StartMusic(bool loop)
{
    m_musicWaiting = false;
    auto it = m_clips.find(m_music);
    if (!m_open || it == m_clips.end()) {
        m_music.clear();
        return;
    }
    m_mix->HaltChannel(kMusicChannel);
    m_mix->Volume(kMusicChannel, ToMixVolume(m_musicVolume));
    if (m_mix->PlayChannel(kMusicChannel, it->second.get(), loop ? -1 : 0) < 0) {
        Log::Warning("audio: cannot play ", m_music, ": ", SDL_GetError());
        m_music.clear();
    }
}

void SdlAudioDevice::StopMusic()
{
    if (m_open)
        m_mix->HaltChannel(kMusicChannel);
    m_music.clear();
    m_musicWaiting = false;
}

void SdlAudioDevice::SetMusicVolume(float volume)
{
    m_musicVolume = Clamp01(volume);
    if (m_open)
        m_mix->Volume(kMusicChannel, ToMixVolume(m_musicVolume));
}

bool SdlAudioDevice::IsMusicPlaying() const
{
    return m_musicWaiting || (m_open && !m_music.empty() && m_mix->Playing(kMusicChannel) != 0);
}

std::string SdlAudioDevice::CurrentMusic() const { return IsMusicPlaying() ? m_music : std::string(); }

void SdlAudioDevice::SetEffectsVolume(float volume) { m_effectsVolume = Clamp01(volume); }

} // namespace tessivo
