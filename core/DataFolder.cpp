/*
 * Erases a player's data from a folder, guided by a marker file that tells whether the folder may
 * be emptied whole. The marker depends on order: emptiness is asked before anything is put in the
 * folder, and Claim needs the folder to exist already, since opening a stream makes no folders. At
 * start the stored moment is checked first, and Wipe then clears files before settings.
 */
#include "core/DataFolder.h"

#include "core/CalendarTime.h"
#include "core/Log.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>

namespace tessivo {

namespace fs = std::filesystem;

// A dangling link counts as something there, because the link itself is looked at first. A plain
// file, or a folder that cannot be listed, gives false.
bool DataFolder::IsMissingOrEmpty(const std::string& folder)
{
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(folder, ec)))
        return true;
    return fs::is_directory(folder, ec) && fs::is_empty(folder, ec);
}

void DataFolder::Claim(const std::string& folder)
{
    std::ofstream out(folder + "/" + kOwnedMarker);
    out << "This folder was set up by Tessivo; erasing the player's data empties it.\n";
    if (!out)
        Log::Warning("data folder: cannot mark ", folder, " as the game's own");
}

bool DataFolder::Owned(const std::string& folder)
{
    std::error_code ec;
    // A link or a folder bearing the marker's name does not count.
    return fs::is_regular_file(fs::symlink_status(folder + "/" + kOwnedMarker, ec));
}

const std::vector<std::string>& DataFolder::OwnNames()
{
    // Matched exactly against top-level names, so "Sounds" goes with all it holds. A new file the
    // game writes must be added here, or it survives a wipe of an unmarked folder.
    static const std::vector<std::string> names {
        "settings.json", "UserData.xml", "analytics.jsonl", "analytics.jsonl.1", "crash_breadcrumbs.jsonl",
        "crash_breadcrumbs.jsonl.1", "RemoteConfigData.json", "RemoteConfigData.json.damaged", "Sounds", "Sounds.download",
        "SpotAdData",
    };
    return names;
}

namespace {
void Remove(const fs::path& path)
{
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    // remove_all takes a link itself away and does not follow links inside a folder.
    if (fs::is_directory(status))
        fs::remove_all(path, ec);
    else
        fs::remove(path, ec);
    if (ec)
        Log::Warning("data folder: cannot delete ", path.string(), ": ", ec.message());
}
} // namespace

void DataFolder::Wipe(const std::string& folder, Settings& stored)
{
    const bool owned = Owned(folder);
    const auto& own = OwnNames();
    std::error_code ec;
    // Collected first, because deleting during a directory walk leaves it unspecified what the
    // walk still sees.
    std::vector<fs::path> entries;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        entries.push_back(entry.path());
    if (ec)
        Log::Warning("data folder: cannot list ", folder, ": ", ec.message());
    for (const fs::path& path : entries) {
        const std::string name = path.filename().string();
        // True means keep. "notes.txt" stays in an unmarked folder but goes from an owned one,
        // where the marker alone is kept so that a later wipe still finds the folder owned.
        if (owned ? name == kOwnedMarker : std::find(own.begin(), own.end(), name) == own.end()) {
            if (!owned)
                Log::Info("data folder: ", name, " is not the game's; left in ", folder);
            continue;
        }
        Remove(path);
    }
    stored.DeleteAll();
    // Set after DeleteAll, which would otherwise erase it too.
    stored.Set(setting::IsRequiredToLogoutFB, 1);
    Log::Info("data folder: the player's data is erased", owned ? "" : " (the game's own files only)");
}

bool DataFolder::WipeIfErasurePassed(const std::string& folder, Settings& stored, std::chrono::system_clock::time_point now)
{
    if (!stored.Has(setting::DataEraseEndDate))
        return false;
    const std::string text = stored.Get(setting::DataEraseEndDate);
    long long seconds = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // The whole text must be one number: "1700000000x" stops at the x and is refused, as is a
    // value too large for long long.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        Log::Error("data folder: the stored erasure moment '", text, "' cannot be read; it is removed, nothing is erased");
        stored.Delete(setting::DataEraseEndDate);
        return false;
    }
    std::string why;
    const auto moment = CalendarTime::FromWholeSeconds(seconds, why);
    if (!moment) {
        // A far-off number must not wrap round into the past and erase the player's progress.
        Log::Error("data folder: the stored erasure moment '", text, "' is refused (", why, "); it is removed, nothing is erased");
        stored.Delete(setting::DataEraseEndDate);
        return false;
    }
    // A moment equal to now counts as passed. A later one stays stored for the next start.
    if (*moment > now)
        return false;
    Wipe(folder, stored);
    return true;
}

} // namespace tessivo
