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

namespace tessivo::Files {

namespace {
std::function<bool(const std::string&)> g_beforeRename;
}

std::optional<std::string> Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return out.str();
}

bool WriteAtomically(const std::string& path, std::string_view bytes)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path target(path);
    if (target.has_parent_path())
        fs::create_directories(target.parent_path(), ec);
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::Error("cannot write ", temp, ": ", std::strerror(errno));
        return false;
    }
    std::size_t done = 0;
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
    return true;
}

bool Exists(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool Remove(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::remove(path, ec);
}

bool MakeDirectories(const std::string& path)
{
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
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
