#pragma once

#include "engine/Component.h"
#include "engine/Property.h"

#include <string>

namespace tessivo {

// A sound source on an object, over the app's audio device. Clips are named as
// the device knows them ("tap", "menu_music"). An effects source plays
// overlapping one-shots; a music source drives the device's one music channel,
// so a one-shot never cuts the music.
class AudioSource final : public Component {
public:
    enum class Channel { Effects, Music };

    explicit AudioSource(Channel channel = Channel::Effects) : m_channel(channel) {}

    Channel GetChannel() const { return m_channel; }
    void SetChannel(Channel channel) { m_channel = channel; }
    const std::string& clip() const { return m_clip; }
    void setClip(std::string clip) { m_clip = std::move(clip); }
    bool loop() const { return m_loop; }
    void setLoop(bool loop) { m_loop = loop; }
    float volume() const;
    void setVolume(float volume);

    void Play();
    void Stop();
    // Only music plays on: one-shots are fire and forget.
    bool isPlaying() const;
    void PlayOneShot(const std::string& clip);

    static const PropertyTable& Properties();

private:
    Channel m_channel;
    std::string m_clip;
    bool m_loop = false;
    float m_volume = 1.0f;
};

} // namespace tessivo
