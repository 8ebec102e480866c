/*
 * Reads, replaces and tidies files, telling failure through return values and, in places, the log.
 * WriteAtomically prepares the new content under a ".tmp" name, and a write cut short can leave
 * that file behind for RemoveStaleTemporaries. The cleanup cannot tell a stale temporary from one
 * in use, so it has to run before writing begins.
 */
#include "core/Files.h"

#include "core/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace tessivo::Files {

namespace {
// Empty means no hook. No lock guards it, so it must not be changed while another thread writes.
std::function<bool(const std::string&)> g_beforeRename;
}

std::optional<std::string> Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    // The input stream is tested, not out: copying an empty file sets the fail bit on out, yet an
    // empty file must read as "" and not as none.
    if (in.bad())
        return std::nullopt;
    return out.str();
}

bool WriteAtomically(const std::string& path, std::string_view bytes)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path target(path);
    // A bare name such as "save.json" has no parent to make. A failure here is not reported at
    // once; the open below then fails and logs it.
    if (target.has_parent_path())
        fs::create_directories(target.parent_path(), ec);
    const std::string temp = path + ".tmp";
    // O_TRUNC clears what an earlier cut-short write left, 0600 keeps the file to its owner, and
    // O_CLOEXEC keeps started programs from inheriting the descriptor.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::Error("cannot write ", temp, ": ", std::strerror(errno));
        return false;
    }
    std::size_t done = 0;
    // write may take fewer bytes than asked: if 4 of 10 go through, the next turn offers the
    // remaining 6 from offset 4. EINTR means none were taken, so the same piece is tried again.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            Log::Error("cannot write ", temp, ": ", std::strerror(errno));
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    // Must come before the rename, or a power cut could leave the new name on content that never
    // reached the disk.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        Log::Error("cannot flush ", temp, ": ", std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    if (g_beforeRename && !g_beforeRename(path))
        return false;
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        Log::Error("cannot replace ", path, ": ", std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    // The rename lives in the folder's entry list, which has a flush of its own.
    const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Just a warning, since the target already holds the new content; the write still counts as
    // done.
    if (dir < 0 || ::fsync(dir) != 0)
        Log::Warning("saved ", path, " but cannot flush its folder: ", std::strerror(errno));
    if (dir >= 0)
        ::close(dir);
    return true;
}

int RemoveStaleTemporaries(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::vector<fs::path> dirs { folder };
    int removed = 0;
    // Goes by index because the first pass appends to dirs, which would invalidate iterators.
    // Later passes append nothing, so the search stops one level down.
    for (std::size_t d = 0; d < dirs.size(); ++d) {
        std::error_code ec;
        for (fs::directory_iterator it(dirs[d], ec), end; !ec && it != end; it.increment(ec)) {
            const fs::path& p = it->path();
            std::error_code statusError;
            // Links are not followed: a linked folder is not searched, and a link named like a
            // temporary is left alone.
            const auto status = it->symlink_status(statusError);
            if (d == 0 && fs::is_directory(status))
                dirs.push_back(p);
            // "settings.json.tmp" has the extension ".tmp" and goes; "settings.json" stays.
            if (!fs::is_regular_file(status) || p.extension() != ".tmp" || p.stem().empty())
                continue;
            std::error_code removeError;
            if (fs::remove(p, removeError))
                ++removed;
            else
                Log::Error("cannot remove the stale ", p.string(), ": ", removeError.message());
        }
    }
    if (removed > 0)
        Log::Warning("removed ", removed, " temporary file", removed == 1 ? "" : "s", " of writes cut short in ", folder);
    return removed;
}

std::string WhyNotWritable(const std::string& folder)
{
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec))
        return std::filesystem::exists(folder, ec) ? "not a folder" : "it does not exist and cannot be made";
    // mkstemp overwrites the X's in this buffer with a unique name, so the probe cannot replace an
    // existing file. Creating a file really tests the folder, a read-only mount included.
    std::string probe = folder + "/.write-probe-XXXXXX";
    const int fd = ::mkstemp(probe.data());
    if (fd < 0)
        return std::strerror(errno);
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}

bool Exists(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool Remove(const std::string& path)
{
    std::error_code ec;
    // False both when nothing was there and when deleting failed.
    return std::filesystem::remove(path, ec);
}

bool MakeDirectories(const std::string& path)
{
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // create_directories returns false for a folder that already exists, so the result comes from
    // asking whether it is there now.
    return std::filesystem::is_directory(path, ec);
}

bool MoveAside(const std::string& path, const std::string& newPath)
{
    std::error_code ec;
    std::filesystem::rename(path, newPath, ec);
    if (ec)
        Log::Error("cannot move ", path, " to ", newPath, ": ", ec.message());
    return !ec;
}

void SetBeforeRenameHook(std::function<bool(const std::string&)> hook) { g_beforeRename = std::move(hook); }

} // namespace tessivo::Files
