/*
 * Keeps pictures as files, a small header followed by raw ARGB8888 rows, and maps them back as
 * surfaces. Load does its work on the calling thread without the mutex, while Store queues a job
 * and starts the writer thread on first use. That thread runs Work, which writes jobs in order and
 * prunes the folder when the queue runs dry. The mutex guards the queue, m_busy and m_stop,
 * through which Flush and the destructor wait for the writer.
 */
#include "platform/render/PictureCache.h"

#include "core/Log.h"

#include <SDL.h>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tessivo {

namespace {
namespace fs = std::filesystem;

// Pixels as the machine holds them: a file from a machine of the other byte order
// fails the magic and is drawn afresh.
struct Header {
    char magic[4] = { 'T', 'S', 'P', 'X' };
    std::uint32_t order = 0x01020304;
    std::uint32_t width = 0, height = 0;
    std::uint64_t key = 0;
};
// Load compares headers with memcmp, so there must be no padding: 4 + 4 + 4 + 4 + 8 = 24.
static_assert(sizeof(Header) == 24);

// All of it, through short transfers and interruptions; call is read or write.
template <typename Byte, typename Call>
bool Whole(Call call, int fd, Byte* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = call(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero counts as failure too; from read it means the file ended early.
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}
bool ReadAll(int fd, void* data, std::size_t size) { return Whole(::read, fd, static_cast<char*>(data), size); }
bool WriteAll(int fd, const void* data, std::size_t size) { return Whole(::write, fd, static_cast<const char*>(data), size); }
} // namespace

std::string PictureCache::DefaultFolder()
{
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
        return std::string(xdg) + "/tessivo/pictures";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.cache/tessivo/pictures";
    return {};
}

PictureCache::PictureCache(std::string folder, std::uint64_t maxBytes)
    : m_folder(std::move(folder))
    , m_maxBytes(maxBytes)
{
}

PictureCache::~PictureCache()
{
    {
        std::lock_guard lock(m_mutex);
        // Set under the mutex, so the writer cannot miss it between testing its condition and
        // going to sleep.
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_writer.joinable())
        m_writer.join();
}

// Slashes and dots become underscores, so a name cannot reach into another folder:
// "icons/gold.svg" at 64 by 64 gives "icons_gold_svg-64x64-", sixteen hex digits of the key, and
// ".px".
std::string PictureCache::PathOf(const std::string& name, int width, int height, std::uint64_t key) const
{
    std::string safe = name;
    for (char& c : safe)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-')
            c = '_';
    char tail[64];
    std::snprintf(tail, sizeof tail, "-%dx%d-%016llx.px", width, height, static_cast<unsigned long long>(key));
    return m_folder + "/" + safe + tail;
}

std::shared_ptr<SDL_Surface> PictureCache::Load(const std::string& name, int width, int height, std::uint64_t key) const
{
    if (m_folder.empty() || width <= 0 || height <= 0)
        return nullptr;
    const int fd = ::open(PathOf(name, width, height, key).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    const std::size_t bytes = static_cast<std::size_t>(width) * 4 * height;
    struct stat st {};
    Header header, expected;
    expected.width = static_cast<std::uint32_t>(width);
    expected.height = static_cast<std::uint32_t>(height);
    expected.key = key;
    // Mapped, not read: the pixels are the file's own pages, neither copied nor
    // first zeroed (a backdrop is a thousand pages). Files are only ever replaced by
    // renaming, so a mapped one keeps its bytes.
    void* mapped = MAP_FAILED;
    // A 100 by 50 picture has 20000 bytes of pixels, so its file must be exactly 20024 long. The
    // size is checked before mapping, because touching mapped pages past a file's end raises a
    // signal. Mapping comes last, so mapped stays MAP_FAILED if an earlier test fails, and the
    // cleanup below relies on that.
    const std::size_t length = sizeof(Header) + bytes;
    const bool good = ::fstat(fd, &st) == 0 && static_cast<std::uint64_t>(st.st_size) == length
        && ReadAll(fd, &header, sizeof header) && std::memcmp(&header, &expected, sizeof header) == 0
        && (mapped = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0)) != MAP_FAILED;
    ::close(fd);
    void* pixels = good ? static_cast<char*>(mapped) + sizeof(Header) : nullptr;
    SDL_Surface* surface = good ? SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    if (!surface) {
        if (mapped != MAP_FAILED)
            ::munmap(mapped, length);
        return nullptr;
    }
    ++m_loaded;
    // SDL does not own pixels passed in this way, so the deleter frees the surface and then unmaps
    // the whole range, header included. The mapping outlives the closed descriptor. It is
    // read-only, so writing to the surface's pixels would crash.
    return std::shared_ptr<SDL_Surface>(surface, [mapped, length](SDL_Surface* s) {
        SDL_FreeSurface(s);
        ::munmap(mapped, length);
    });
}

void PictureCache::Store(const std::string& name, std::uint64_t key, std::shared_ptr<SDL_Surface> picture)
{
    // Other formats are turned away because Load reads every file as ARGB8888.
    if (m_folder.empty() || !picture || picture->format->format != SDL_PIXELFORMAT_ARGB8888)
        return;
    {
        std::lock_guard lock(m_mutex);
        // The writer reads the pixels later on its own thread, so the caller must leave them
        // unchanged after this call.
        m_jobs.push_back({ name, key, std::move(picture) });
        // Tested under the lock, so two first stores at once cannot both start a thread.
        if (!m_writer.joinable())
            m_writer = std::thread([this] { Work(); });
    }
    m_wake.notify_one();
}

void PictureCache::Flush()
{
    std::unique_lock lock(m_mutex);
    // A job being written has already left the queue, so an empty queue alone is not enough;
    // m_busy covers it. With nothing ever stored this returns at once.
    m_done.wait(lock, [this] { return m_jobs.empty() && !m_busy; });
}

void PictureCache::Work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
        if (m_jobs.empty())
            return; // stopping, with every write done
        const Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        m_busy = true;
        // Unlocked while writing, so Store need not wait for the disk.
        lock.unlock();
        Write(job);
        lock.lock();
        // Ten pictures queued together lead to one scan of the folder, not ten. m_busy is still
        // true here, so Flush waits for the pruning as well.
        if (m_jobs.empty()) {
            lock.unlock();
            Prune();
            lock.lock();
        }
        m_busy = false;
        m_done.notify_all();
    }
}

void PictureCache::Write(const Job& job)
{
    std::error_code ec;
    fs::create_directories(m_folder, ec);
    const SDL_Surface* s = job.picture.get();
    const std::string path = PathOf(job.name, s->w, s->h, job.key);
    static std::atomic<unsigned> counter { 0 };
    // Unique per writer, so runs side by side never write into one file; the rename
    // makes the whole file appear at once.
    const std::string temporary = path + "." + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Warning("art: cannot write the picture cache in ", m_folder, ": ", std::strerror(errno));
        return;
    }
    Header header;
    header.width = static_cast<std::uint32_t>(s->w);
    header.height = static_cast<std::uint32_t>(s->h);
    header.key = job.key;
    bool ok = WriteAll(fd, &header, sizeof header);
    // Rows go out one by one without the padding that pitch may add, since Load takes a row to be
    // exactly width * 4 bytes.
    for (int y = 0; ok && y < s->h; ++y)
        ok = WriteAll(fd, static_cast<const char*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch, static_cast<std::size_t>(s->w) * 4);
    // close is called first in the expression, so the descriptor is released even after a failed
    // write, and an error it reports fails the file too.
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(temporary.c_str(), path.c_str()) != 0) {
        Log::Warning("art: cannot write ", path, ": ", std::strerror(errno));
        ::unlink(temporary.c_str());
    }
}

void PictureCache::Prune()
{
    struct File {
        fs::path path;
        std::uintmax_t size;
        fs::file_time_type time;
    };
    std::vector<File> files;
    std::uintmax_t total = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(m_folder, ec)) {
        std::error_code e;
        if (!entry.is_regular_file(e))
            continue;
        File f { entry.path(), entry.file_size(e), entry.last_write_time(e) };
        if (!e) {
            total += f.size;
            files.push_back(std::move(f));
        }
    }
    if (total <= m_maxBytes)
        return;
    // The oldest go first, down to three quarters, so the next few stores do not prune again.
    std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.time < b.time; });
    // Age is the time of last write, which loading does not change. With the default limit of 96
    // MiB, removal starts once the total is above 96 and stops at 72 or less. A picture Load still
    // has mapped keeps its pages after its file is removed.
    for (const File& f : files) {
        if (total <= m_maxBytes / 4 * 3)
            break;
        if (fs::remove(f.path, ec))
            total -= f.size;
    }
}

} // namespace tessivo
