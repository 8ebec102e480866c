/*
 * Logs sound calls with their time and volume and forwards them to the inner device if there is
 * one. Clip names, music and volumes are also tracked here, so the log and most queries work with
 * no inner device. A clip must be loaded before it is played, or the play is neither logged nor
 * forwarded.
 */
#include "platform/audio/RecordingAudioDevice.h"

#include "core/Log.h"
#include "core/Math.h"

#include <algorithm>
#include <filesystem>

namespace tessivo {

RecordingAudioDevice::RecordingAudioDevice(AudioDevice* inner, std::function<double()> now)
    : m_inner(inner)
    , m_now(std::move(now))
{
}

bool RecordingAudioDevice::LoadClip(const std::string& name, const std::string& path)
{
    std::error_code ec;
    // Without an inner device an existing file is enough; its content is not checked.
    bool ok = std::filesystem::is_regular_file(path, ec) && (!m_inner || m_inner->LoadClip(name, path));
    if (ok && !HasClip(name))
        m_clips.push_back(name);
    return ok;
}

bool RecordingAudioDevice::HasClip(const std::string& name) const
{
    return std::find(m_clips.begin(), m_clips.end(), name) != m_clips.end();
}

void RecordingAudioDevice::Record(Kind kind, std::string clip, float volume, bool loop)
{
    // Fades log a volume every frame: an interactive run must not grow without end.
    if (m_entries.size() >= 2 * kKeptEntries) {
        // At 8192 entries the oldest 4096 go. Adding them to m_dropped keeps RecordedCount rising,
        // so counts taken earlier stay valid for OneShotsSince.
        m_entries.erase(m_entries.begin(), m_entries.begin() + static_cast<std::ptrdiff_t>(kKeptEntries));
        m_dropped += kKeptEntries;
    }
    m_entries.push_back({ Now(), kind, std::move(clip), volume, loop });
}

void RecordingAudioDevice::PlayOneShot(const std::string& clip, float volume)
{
    if (!HasClip(clip)) {
        Log::Warning("audio: no clip ", clip);
        return;
    }
    // The log gets the scaled volume, the inner device the plain one: it was given the effects
    // volume itself and would otherwise apply it twice.
    Record(Kind::OneShot, clip, volume * m_effectsVolume);
    if (m_inner)
        m_inner->PlayOneShot(clip, volume);
}

void RecordingAudioDevice::PlayMusic(const std::string& clip, bool loop)
{
    if (!HasClip(clip)) {
        Log::Warning("audio: no music clip ", clip);
        return;
    }
    m_music = clip;
    m_musicLoops = loop;
    Record(Kind::MusicStart, clip, m_musicVolume, loop);
    if (m_inner)
        m_inner->PlayMusic(clip, loop);
}

void RecordingAudioDevice::StopMusic()
{
    // A stop with no music set is not logged, though the inner device is still told.
    if (!m_music.empty())
        Record(Kind::MusicStop, {}, m_musicVolume);
    m_music.clear();
    if (m_inner)
        m_inner->StopMusic();
}

void RecordingAudioDevice::SetMusicVolume(float volume)
{
    volume = Clamp01(volume);
    if (volume != m_musicVolume)
        Record(Kind::MusicVolume, {}, volume);
    m_musicVolume = volume;
    if (m_inner)
        m_inner->SetMusicVolume(volume);
}

bool RecordingAudioDevice::IsMusicPlaying() const
{
    // A clip played once ends on its own; only the real device knows when.
    if (m_inner && !m_musicLoops)
        return m_inner->IsMusicPlaying();
    // With no inner device, even a clip played once counts as playing until StopMusic.
    return !m_music.empty();
}

std::string RecordingAudioDevice::CurrentMusic() const { return IsMusicPlaying() ? m_music : std::string(); }

void RecordingAudioDevice::SetEffectsVolume(float volume)
{
    m_effectsVolume = Clamp01(volume);
    if (m_inner)
        m_inner->SetEffectsVolume(volume);
}

std::vector<std::string> RecordingAudioDevice::OneShotsSince(std::uint64_t count) const
{
    std::vector<std::string> out;
    // Turns a running count into an index: with 4096 dropped, count 5000 starts at entry 904. A
    // count at or below m_dropped starts at 0, and one past the end gives an empty list.
    const std::size_t first = count > m_dropped ? static_cast<std::size_t>(std::min<std::uint64_t>(count - m_dropped, m_entries.size())) : 0;
    for (std::size_t i = first; i < m_entries.size(); ++i)
        if (m_entries[i].kind == Kind::OneShot)
            out.push_back(m_entries[i].clip);
    return out;
}

std::vector<std::string> RecordingAudioDevice::OneShots() const { return OneShotsSince(0); }

int RecordingAudioDevice::CountOneShots(const std::string& clip) const
{
    // Counts only entries still kept, not those trimmed or cleared.
    return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(),
        [&](const Entry& e) { return e.kind == Kind::OneShot && e.clip == clip; }));
}

const char* RecordingAudioDevice::KindName(Kind kind)
{
    switch (kind) {
    case Kind::OneShot: return "oneshot";
    case Kind::MusicStart: return "music-start";
    case Kind::MusicStop: return "music-stop";
    case Kind::MusicVolume: return "music-volume";
    }
    return "?";
}

} // namespace tessivo
