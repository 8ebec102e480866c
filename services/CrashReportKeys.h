#pragma once

#include <string>

namespace tessivo {

// The crash reporter's breadcrumbs as the game leaves them: custom keys (the
// stack names the current screen there) and log lines. Absent until the
// analytics controller exists; dropped until its service is ready.
class CrashReportKeys {
public:
    virtual ~CrashReportKeys() = default;
    virtual void LogCrashlyticsCustomKeys(const std::string& key, const std::string& value) = 0;
    virtual void LogCrashlyticsLogs(const std::string& logMessage) = 0;
};

} // namespace tessivo
