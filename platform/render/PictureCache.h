#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

struct SDL_Surface;

namespace tessivo {

// Rasterised pictures kept on disk between runs, so a start does not rasterise
// again what the last one did. A file holds one picture at one size, named by the
// picture, the size and a key of the source's bytes and the rasteriser's version:
// a changed picture or library is a miss, never a stale picture. Files are written
// on a thread of their own (a miss costs the frame nothing more), whole or not at
// all, and the folder is kept under a size by removing the oldest.
class PictureCache {
public:
    explicit PictureCache(std::string folder, std::uint64_t maxBytes = kDefaultMaxBytes);
    ~PictureCache(); // finishes the writes already asked for
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // An ARGB8888 surface of the picture, or null when none is kept (or the file is bad).
    std::shared_ptr<SDL_Surface> Load(const std::string& name, int width, int height, std::uint64_t key) const;
    // Keeps the picture (an ARGB8888 surface, shared with the caller) for later runs.
    void Store(const std::string& name, std::uint64_t key, std::shared_ptr<SDL_Surface> picture);
    // Waits until every picture stored so far is on disk.
    void Flush();

    const std::string& Folder() const { return m_folder; }
    std::uint64_t Loaded() const { return m_loaded.load(); }

    static constexpr std::uint64_t kDefaultMaxBytes = 96ull << 20;

    // $XDG_CACHE_HOME/tessivo/pictures, else ~/.cache/tessivo/pictures; empty without either.
    static std::string DefaultFolder();

private:
    struct Job {
        std::string name;
        std::uint64_t key;
        std::shared_ptr<SDL_Surface> picture;
    };
    std::string PathOf(const std::string& name, int width, int height, std::uint64_t key) const;
    void Write(const Job& job);
    void Prune();
    void Work();

    std::string m_folder;
    std::uint64_t m_maxBytes;
    mutable std::atomic<std::uint64_t> m_loaded { 0 }; // loads run on the art's workers too
    std::mutex m_mutex;
    std::condition_variable m_wake, m_done;
    std::deque<Job> m_jobs;
    bool m_busy = false;
    bool m_stop = false;
    std::thread m_writer; // started with the first store
};

} // namespace tessivo
