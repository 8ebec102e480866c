#include "profile/scene/AvatarSprite.h"

#include "profile/UserProfile.h"

namespace tessivo {

std::string AvatarSprite(const std::string& picture)
{
    const UserProfile* profile = UserProfile::Instance();
    for (const auto& avatar : profile ? profile->customiseData.AvatarDataList : std::vector<AvatarDetails> {})
        if (avatar.AvatarImage == picture)
            return "avatar_" + picture;
    // The placeholder stands for a photo we do not have (the player's own, or none chosen).
    return "avatar_profile";
}

std::string CurrentAvatarSprite()
{
    const UserProfile* profile = UserProfile::Instance();
    return AvatarSprite(profile ? profile->GetProfilePicture() : std::string());
}

} // namespace tessivo
