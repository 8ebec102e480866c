#pragma once

#include "services/RemoteConfigData.h"

namespace tessivo {

// The remotely tuned values as every subsystem reads them. Until the remote
// configuration service is built, the desktop answers the built-in values.
class RemoteConfig {
public:
    virtual ~RemoteConfig() = default;
    virtual const RemoteConfigData& remoteConfigData() const = 0;
    // Fetches the remote values (cached for 10 minutes) and activates them; the built-in values have nothing to fetch.
    virtual void FetchDataAsync() {}

    // The built-in values, read once.
    static RemoteConfig& Fallback();
};

class BuiltInRemoteConfig final : public RemoteConfig {
public:
    BuiltInRemoteConfig() : m_data(RemoteConfigData::BuiltIn()) {}
    const RemoteConfigData& remoteConfigData() const override { return m_data; }

private:
    RemoteConfigData m_data;
};

// Tests: whatever values the test sets, and how often they were read.
class RecordingRemoteConfig final : public RemoteConfig {
public:
    const RemoteConfigData& remoteConfigData() const override
    {
        ++reads;
        return data;
    }
    void FetchDataAsync() override { ++fetches; }

    RemoteConfigData data;
    mutable int reads = 0;
    int fetches = 0;
};

} // namespace tessivo
