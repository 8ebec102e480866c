#include "platform/audio/AudioDevice.h"

#include "engine/Log.h"

#include <algorithm>
#include <filesystem>

namespace tessivo {

namespace {
AudioDevice* g_current = nullptr;
}

AudioDevice& AudioDevice::Current()
{
    static SilentAudioDevice silent;
    return g_current ? *g_current : silent;
}

void AudioDevice::SetCurrent(AudioDevice* device) { g_current = device; }

int AudioDevice::LoadFolder(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        Log::Warning("sound folder missing: ", folder);
        return 0;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".wav")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    int loaded = 0;
    for (const auto& file : files)
        loaded += LoadClip(file.stem().string(), file.string()) ? 1 : 0;
    return loaded;
}

bool SilentAudioDevice::LoadClip(const std::string& name, const std::string& path)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return false;
    if (!HasClip(name))
        m_clips.push_back(name);
    return true;
}

bool SilentAudioDevice::HasClip(const std::string& name) const
{
    return std::find(m_clips.begin(), m_clips.end(), name) != m_clips.end();
}

} // namespace tessivo
