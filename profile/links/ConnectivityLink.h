#pragma once

#include "core/Config.h"
#include "core/Locator.h"

namespace tessivo {

// The device's connectivity check. Without one the answer is "offline", as the
// platform check answers on any error.
class ConnectivityLink {
public:
    virtual ~ConnectivityLink() = default;
    virtual bool IsInternetAvailable() = 0;
};

// The desktop cannot ask the device; like the cloud gateway it takes the
// network as there. The deployment setting "offline" (TESSIVO_OFFLINE) = 1
// says it is not.
class DesktopConnectivityLink final : public ConnectivityLink {
public:
    bool IsInternetAvailable() override { return Locator::Get<Config>().GetInt("offline", 0) != 1; }
};

class RecordingConnectivityLink : public ConnectivityLink {
public:
    bool IsInternetAvailable() override
    {
        ++checks;
        return online;
    }
    bool online = true;
    int checks = 0;
};

} // namespace tessivo
