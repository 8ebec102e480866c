#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tessivo::Files {

// Whole-file read; none when the file is missing or unreadable.
std::optional<std::string> Read(const std::string& path);

// Writes through a temporary file beside the target (path + ".tmp"), flushed to
// disk and then renamed over it, and syncs the folder so the new name survives a
// power cut too: a crash leaves either the old file or the new one whole.
bool WriteAtomically(const std::string& path, std::string_view bytes);

// Removes the temporary files that writes killed midway left in a folder and
// its direct subfolders; returns how many. Run at start, before anything writes.
int RemoveStaleTemporaries(const std::string& folder);

// Empty when a file can be created in the folder, else why not (tried with a probe file).
std::string WhyNotWritable(const std::string& folder);

bool Exists(const std::string& path);
bool Remove(const std::string& path);
bool MakeDirectories(const std::string& path);
// Moves a file aside (e.g. a save that cannot be read); replaces an older copy.
bool MoveAside(const std::string& path, const std::string& newPath);

// Test hook: called after the temporary file is flushed and before the rename.
// Returning false stops the write there, as a crash at that moment would.
void SetBeforeRenameHook(std::function<bool(const std::string& path)> hook);

} // namespace tessivo::Files
