/*
 * Turns the player's picture name into a sprite name and puts it on two kinds of image. The avatar
 * image redraws on every avatar change while it is enabled; the toast reads the picture when it is
 * enabled or when UpdateProfile is called. Both go through one helper, so they show the same
 * sprite for the same profile.
 */
#include "profile/scene/ProfileWidgets.h"

#include "economy/CustomizeShopEvents.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "profile/UserProfile.h"

namespace tessivo {

namespace {
std::string CurrentPicture()
{
    const UserProfile* profile = UserProfile::Instance();
    return AvatarSprite(profile ? profile->GetProfilePicture() : std::string());
}
} // namespace

std::string AvatarSprite(const std::string& picture)
{
    const UserProfile* profile = UserProfile::Instance();
    // The conditional mixes a member with a temporary, so it yields a temporary vector that the
    // loop keeps alive. A picture "fox" found in the list becomes "avatar_fox"; without a profile
    // the list is empty and the placeholder is returned.
    for (const auto& avatar : profile ? profile->customiseData.AvatarDataList : std::vector<AvatarDetails> {})
        if (avatar.AvatarImage == picture)
            return "avatar_" + picture;
    // The placeholder stands for a photo we do not have (the player's own, or none chosen).
    return "avatar_profile";
}

void SetAvatarImage::OnEnable()
{
    m_connections.Add(CustomizeShopEvents::OnAvatarChanged, [this] { OnAvatarChanged(); });
    OnAvatarChanged();
}

void SetAvatarImage::OnDisable() { m_connections.Clear(); }

void SetAvatarImage::OnAvatarChanged()
{
    if (Image* image = Owner().GetComponent<Image>())
        image->SetSprite(CurrentPicture());
}

const PropertyTable& SetAvatarImage::Properties()
{
    static const PropertyTable table {};
    return table;
}

void ProfileUpdatedNotification::OnEnable()
{
    OneAtATimeToast::OnEnable();
    UpdateProfile();
}

void ProfileUpdatedNotification::UpdateProfile()
{
    if (Image* picture = m_PlayerDP.Get(Owner()))
        picture->SetSprite(CurrentPicture());
}

const PropertyTable& ProfileUpdatedNotification::Properties()
{
    using P = PropertyOf<ProfileUpdatedNotification>;
    static const PropertyTable table { PanelProperty(), P::Path("PlayerDP", &ProfileUpdatedNotification::m_PlayerDP) };
    return table;
}

} // namespace tessivo
