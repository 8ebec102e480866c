#pragma once

#include "engine/Link.h"
#include "engine/Property.h"
#include "engine/ui/Image.h"
#include "profile/scene/OneAtATimeToast.h"

namespace tessivo {

// The toast after the nickname or the avatar changed: the player's picture.
class ProfileUpdatedNotification final : public OneAtATimeToast<ProfileUpdatedNotification> {
public:
    void UpdateProfile();

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;

private:
    Link<Image> m_PlayerDP;
};

} // namespace tessivo
