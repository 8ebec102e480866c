/*
 * Hands out one shared desktop instance, made on first use.
 */
#include "core/DeviceSettings.h"

namespace tessivo {

DeviceSettings& DeviceSettings::Fallback()
{
    static DesktopDeviceSettings desktop;
    return desktop;
}

} // namespace tessivo
