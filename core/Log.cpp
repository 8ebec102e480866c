/*
 * Sends each log line to the installed sink or, without one, to stderr, with one mutex guarding
 * the sink and the quiet flag.
 */
#include "core/Log.h"

#include <cstdio>
#include <mutex>

namespace tessivo {

namespace {
std::mutex g_mutex;
Log::Sink g_sink;
bool g_quiet = false;
} // namespace

void Log::Write(LogLevel level, std::string_view line)
{
    std::lock_guard lock(g_mutex);
    // The sink runs with the mutex held, so it must not call Log itself. Quiet does not filter
    // what it gets.
    if (g_sink) {
        g_sink(level, line);
        return;
    }
    if (level == LogLevel::Info && g_quiet)
        return;
    const char* tag = level == LogLevel::Error ? "error" : level == LogLevel::Warning ? "warning" : "info";
    // A string_view need not end in a zero, hence the explicit length.
    std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(line.size()), line.data());
}

void Log::SetSink(Sink sink)
{
    std::lock_guard lock(g_mutex);
    g_sink = std::move(sink);
}

void Log::SetQuiet(bool quiet)
{
    std::lock_guard lock(g_mutex);
    g_quiet = quiet;
}

} // namespace tessivo
