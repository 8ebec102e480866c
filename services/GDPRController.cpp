#include "services/GDPRController.h"

namespace tessivo {

namespace {

class DesktopGDPRController final : public GDPRController {
public:
    std::string GetEncryptedUniqueId(const std::string& uid) override { return uid; }
    bool AdsPersonalizedStatus() const override { return false; }
    bool IsDeleteRequestInProcess() const override { return false; }
};

} // namespace

GDPRController& GDPRController::Fallback()
{
    static DesktopGDPRController desktop;
    return desktop;
}

} // namespace tessivo
