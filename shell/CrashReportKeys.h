#pragma once

#include <string>

namespace tessivo {

// The crash reporter's custom keys; the stack names the current screen there.
// Absent until the analytics controller exists.
class CrashReportKeys {
public:
    virtual ~CrashReportKeys() = default;
    virtual void LogCrashlyticsCustomKeys(const std::string& key, const std::string& value) = 0;
};

} // namespace tessivo
