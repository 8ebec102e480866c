#pragma once

#include "core/Log.h"

#include <string>
#include <string_view>
#include <vector>

namespace tessivo {

// Collects log lines for the lifetime of the object, restoring stderr output after.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& Lines() const { return m_lines; }
    bool Contains(std::string_view fragment, LogLevel atLeast = LogLevel::Info) const;
    void Clear() { m_lines.clear(); }

private:
    std::vector<Line> m_lines;
};

} // namespace tessivo
