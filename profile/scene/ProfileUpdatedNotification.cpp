/*
 * Puts the current avatar on the toast each time it is enabled, on top of the slide and removal of
 * OneAtATimeToast.
 */
#include "profile/scene/ProfileUpdatedNotification.h"

#include "engine/GameObject.h"
#include "profile/scene/AvatarSprite.h"

namespace tessivo {

void ProfileUpdatedNotification::OnEnable()
{
    // Without the base call the panel would not slide and the animation's end would not remove the
    // toast.
    OneAtATimeToast::OnEnable();
    UpdateProfile();
}

void ProfileUpdatedNotification::UpdateProfile()
{
    if (Image* picture = m_PlayerDP.Get(Owner()))
        picture->SetSprite(CurrentAvatarSprite());
}

const PropertyTable& ProfileUpdatedNotification::Properties()
{
    using P = PropertyOf<ProfileUpdatedNotification>;
    static const PropertyTable table { PanelProperty(), P::Path("PlayerDP", &ProfileUpdatedNotification::m_PlayerDP) };
    return table;
}

} // namespace tessivo
