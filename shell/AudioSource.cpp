/*
 * Routes playback by channel: a music source steers the device's shared music state, while an
 * effects source fires one-shots at its own volume. Play and PlayOneShot do nothing for an empty
 * clip name.
 */
#include "shell/AudioSource.h"

#include "core/Locator.h"
#include "engine/GameObject.h"
#include "platform/audio/AudioDevice.h"

#include <algorithm>

namespace tessivo {

// Music sources read the device, so a change made through one shows in the others.
float AudioSource::volume() const { return m_channel == Channel::Music ? Locator::Get<AudioDevice>().MusicVolume() : m_volume; }

void AudioSource::setVolume(float volume)
{
    // Values are held to 0 to 1, so 1.5 becomes 1. The device hears of it only if the channel is
    // Music at this moment; a later SetChannel does not pass it on.
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    if (m_channel == Channel::Music)
        Locator::Get<AudioDevice>().SetMusicVolume(m_volume);
}

void AudioSource::Play()
{
    if (m_clip.empty())
        return;
    if (m_channel == Channel::Music)
        Locator::Get<AudioDevice>().PlayMusic(m_clip, m_loop);
    else
        Locator::Get<AudioDevice>().PlayOneShot(m_clip, m_volume);
}

void AudioSource::Stop()
{
    // An effects source has nothing to stop here; its one-shots play out.
    if (m_channel == Channel::Music)
        Locator::Get<AudioDevice>().StopMusic();
}

bool AudioSource::isPlaying() const
{
    return m_channel == Channel::Music && Locator::Get<AudioDevice>().IsMusicPlaying();
}

void AudioSource::PlayOneShot(const std::string& clip)
{
    if (!clip.empty())
        Locator::Get<AudioDevice>().PlayOneShot(clip, m_volume);
}

const PropertyTable& AudioSource::Properties()
{
    using P = PropertyOf<AudioSource>;
    static const PropertyTable table {
        P::Choice("channel", &AudioSource::GetChannel, &AudioSource::SetChannel, { "Effects", "Music" }),
        P::Value("clip", &AudioSource::clip, &AudioSource::setClip),
        P::Value("loop", &AudioSource::loop, &AudioSource::setLoop),
        P::Value("volume", &AudioSource::volume, &AudioSource::setVolume),
    };
    return table;
}

} // namespace tessivo
