/*
 * Keeps the Image on its own object showing the current avatar, from enabling until disabling.
 */
#include "profile/scene/SetAvatarImage.h"

#include "economy/CustomizeShopEvents.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "profile/scene/AvatarSprite.h"

namespace tessivo {

void SetAvatarImage::OnEnable()
{
    m_connections.Add(CustomizeShopEvents::OnAvatarChanged, [this] { OnAvatarChanged(); });
    // The event tells only of later changes, so the first picture, and one changed while this was
    // disabled, is set here.
    OnAvatarChanged();
}

void SetAvatarImage::OnDisable() { m_connections.Clear(); }

void SetAvatarImage::OnAvatarChanged()
{
    if (Image* image = Owner().GetComponent<Image>())
        image->SetSprite(CurrentAvatarSprite());
}

const PropertyTable& SetAvatarImage::Properties()
{
    static const PropertyTable table {};
    return table;
}

} // namespace tessivo
