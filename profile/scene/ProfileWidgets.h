#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"
#include "engine/ui/Image.h"
#include "profile/scene/OneAtATimeToast.h"

#include <string>

namespace tessivo {

// The sprite of a player picture as UserProfile::GetProfilePicture names it:
// an avatar of the catalogue by its picture name, the placeholder otherwise.
std::string AvatarSprite(const std::string& picture);

// An image that shows the player's picture and follows avatar changes.
class SetAvatarImage final : public Component {
public:
    void OnAvatarChanged();

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Connections m_connections;
};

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
