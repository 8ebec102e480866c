#pragma once

#include "engine/Property.h"
#include "shell/ScreenBase.h"

namespace tessivo {

// The account already has a cloud profile, now this phone's.
class AlreadyClaimedReward final : public ScreenBase {
public:
    AlreadyClaimedReward();

    static const PropertyTable& Properties();

protected:
    void OnDisable() override;
};

} // namespace tessivo
