#pragma once

namespace tessivo {

// The store's in-app update check. The desktop has no store to ask.
class InAppUpdateLink {
public:
    virtual ~InAppUpdateLink() = default;
    virtual void InappUpdateFlowProcess() = 0;
};

} // namespace tessivo
