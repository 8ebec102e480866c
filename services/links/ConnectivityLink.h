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

// The desktop's is NativeConnectivity (services/), which the main scene provides.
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
