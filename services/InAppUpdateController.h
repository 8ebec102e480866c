#pragma once

#include <string>

namespace tessivo {

// The store's in-app update service. The desktop has no store: the service is
// not available and a flow asked of it does nothing but say so.
class StoreUpdateLink {
public:
    virtual ~StoreUpdateLink() = default;
    virtual bool IsAvailable() const = 0;
    // The store's own forced-update flow.
    virtual void StartUpdateFlow() = 0;

    static StoreUpdateLink& Fallback();
};

class RecordingStoreUpdate : public StoreUpdateLink {
public:
    bool IsAvailable() const override { return true; }
    void StartUpdateFlow() override { ++flows; }
    int flows = 0;
};

// The forced-update preference of the server constants.
namespace InAppUpdateController {

// A version text ("1.4.2") the app must update to. A new one (other than the
// stored "ForceUpdateVersion", kept as the number of its digits) resets
// "ForceUpdateNativeShown" to 0 and starts the store's flow; a text that is
// not a version, or is 0, does nothing.
void SetGameUpdatePreference(const std::string& retrievedVersion);

} // namespace InAppUpdateController
} // namespace tessivo
