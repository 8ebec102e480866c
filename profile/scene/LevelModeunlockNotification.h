#pragma once

#include "engine/Property.h"
#include "profile/scene/OneAtATimeToast.h"

namespace tessivo {

// The toast that tells the hexagonal board is unlocked.
class LevelModeunlockNotification final : public OneAtATimeToast<LevelModeunlockNotification> {
public:
    static const PropertyTable& Properties();
};

} // namespace tessivo
