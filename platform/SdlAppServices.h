#pragma once

#include "core/DesktopAppServices.h"

namespace tessivo {

// The desktop services with the language the player prefers as SDL reports it
// (the system's preferred locales), else from the locale environment.
class SdlAppServices final : public DesktopAppServices {
public:
    using DesktopAppServices::DesktopAppServices;

protected:
    std::string PreferredLocale() const override;
};

} // namespace tessivo
