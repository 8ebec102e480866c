#pragma once

namespace tessivo {

// The consent controller's erasure state. Without a controller no erasure can
// be pending.
class ConsentLink {
public:
    virtual ~ConsentLink() = default;
    // True while a requested erasure of the player's data is pending.
    virtual bool IsDeleteRequestInProcess() = 0;
};

class FixedConsentLink : public ConsentLink {
public:
    bool IsDeleteRequestInProcess() override { return ++asked, erasing; }
    bool erasing = true;
    int asked = 0;
};

} // namespace tessivo
