#pragma once

#include <functional>
#include <string>

namespace tessivo {

// The system's low-memory signal, as a trim level in decimal text. Running low
// (10) and critical (15) release what nothing references; other levels do
// nothing. The desktop sends 15 on SDL's low-memory event.
class TrimMemoryController {
public:
    explicit TrimMemoryController(std::function<void()> releaseUnused);
    ~TrimMemoryController();
    static TrimMemoryController* Instance();

    void OnTrimMemory(const std::string& message);
    static bool IsMemoryAvailable() { return true; }
    int releases = 0;

private:
    std::function<void()> m_release;
};

} // namespace tessivo
