#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace tessivo {

enum class LogLevel { Info, Warning, Error };

// The debug log. Lines go to stderr unless a sink is installed (tests capture them).
namespace Log {
using Sink = std::function<void(LogLevel, std::string_view)>;

void Write(LogLevel level, std::string_view line);
void SetSink(Sink sink);
void SetQuiet(bool quiet); // drop info lines on stderr (headless runs)

template <typename... Parts>
std::string Join(const Parts&... parts)
{
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}

template <typename... Parts> void Info(const Parts&... parts) { Write(LogLevel::Info, Join(parts...)); }
template <typename... Parts> void Warning(const Parts&... parts) { Write(LogLevel::Warning, Join(parts...)); }
template <typename... Parts> void Error(const Parts&... parts) { Write(LogLevel::Error, Join(parts...)); }
} // namespace Log

} // namespace tessivo
