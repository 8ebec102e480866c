#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace tessivo {

class Settings;

// The private data folder as the erasure of a player's data sees it. A folder
// the game set up itself (missing or empty when the app first used it) holds
// a marker and is emptied whole; any other folder (a --data-dir of the
// user's) loses only the names the game writes, and the rest is logged and
// left. Links are removed, never followed.
class DataFolder {
public:
    static constexpr const char* kOwnedMarker = ".tessivo-owned";

    // Before the app makes or uses the folder.
    static bool IsMissingOrEmpty(const std::string& folder);
    // Marks the folder as the game's own.
    static void Claim(const std::string& folder);
    static bool Owned(const std::string& folder);
    // The names the game writes directly in the data folder.
    static const std::vector<std::string>& OwnNames();

    // Deletes the files and folders as above, then every stored setting; the
    // social network is logged out at its next start ("IsRequiredToLogoutFB").
    static void Wipe(const std::string& folder, Settings& stored);
    // At start, before anything reads the folder: the wipe, once the stored erasure moment
    // ("DataEraseEndDate", Unix seconds) is not ahead of now. An unreadable moment is logged and
    // removed, and nothing is erased. True when it wiped.
    static bool WipeIfErasurePassed(const std::string& folder, Settings& stored, std::chrono::system_clock::time_point now);
};

} // namespace tessivo
