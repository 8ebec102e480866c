/*
 * Records the names of clips whose file exists, without opening or decoding them, so HasClip can
 * answer with no audio at all.
 */
#include "platform/audio/SilentAudioDevice.h"

#include <algorithm>
#include <filesystem>

namespace tessivo {

bool SilentAudioDevice::LoadClip(const std::string& name, const std::string& path)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return false;
    // A name loaded twice is kept once.
    if (!HasClip(name))
        m_clips.push_back(name);
    return true;
}

bool SilentAudioDevice::HasClip(const std::string& name) const
{
    return std::find(m_clips.begin(), m_clips.end(), name) != m_clips.end();
}

} // namespace tessivo
