/*
 * Gives devices a shared silent fallback and loads a folder's WAV files through the device's own
 * LoadClip, counting the ones it accepts.
 */
#include "platform/audio/AudioDevice.h"

#include "core/Log.h"
#include "platform/audio/SilentAudioDevice.h"

#include <algorithm>
#include <filesystem>

namespace tessivo {

AudioDevice& AudioDevice::Fallback()
{
    static SilentAudioDevice silent;
    return silent;
}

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
    // Directory iteration has no set order; sorting makes clips load in the same order on each
    // run.
    std::sort(files.begin(), files.end());
    int loaded = 0;
    for (const auto& file : files)
        loaded += LoadClip(file.stem().string(), file.string()) ? 1 : 0;
    return loaded;
}

} // namespace tessivo
