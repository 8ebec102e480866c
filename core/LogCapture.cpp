/*
 * Makes the object the log's one sink while it lives, keeping a copy of each line's text because
 * the view may not outlast the call.
 */
#include "core/LogCapture.h"

namespace tessivo {

LogCapture::LogCapture()
{
    Log::SetSink([this](LogLevel level, std::string_view text) { m_lines.push_back({ level, std::string(text) }); });
}

LogCapture::~LogCapture() { Log::SetSink({}); }

// Relies on the order of LogLevel: atLeast Warning matches Warning and Error, not Info.
bool LogCapture::Contains(std::string_view fragment, LogLevel atLeast) const
{
    for (const auto& line : m_lines)
        if (line.level >= atLeast && line.text.find(fragment) != std::string::npos)
            return true;
    return false;
}

} // namespace tessivo
