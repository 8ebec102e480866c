/*
 * Logs that there is no share sheet and drops the message; Fallback returns one shared instance,
 * made on the first call.
 */
#include "services/NativeShareController.h"

#include "core/Log.h"

namespace tessivo {

namespace {

class DesktopShare final : public NativeShareController {
public:
    void ShareWithImage(const std::string& message) override { Log::Info("no share sheet on the desktop"); }
};

} // namespace

NativeShareController& NativeShareController::Fallback()
{
    static DesktopShare desktop;
    return desktop;
}

} // namespace tessivo
