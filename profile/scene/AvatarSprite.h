#pragma once

#include <string>

namespace tessivo {

// The sprite of a player picture as UserProfile::GetProfilePicture names it:
// an avatar of the catalogue by its picture name, the placeholder otherwise.
std::string AvatarSprite(const std::string& picture);
// The sprite of the player's own picture now.
std::string CurrentAvatarSprite();

} // namespace tessivo
