/*
 * Fills an avatar's cell and keeps its two frame objects opposite: one shown, the other hidden.
 * setData copies the row, sets the picture and hands id, product type and price to the shared
 * ShowState. The two button overrides run the base step first and then set the frame to match.
 */
#include "economy/scene/S_AvatarItem.h"

#include "engine/ui/Image.h"
#include "profile/UserProfile.h"
#include "profile/scene/AvatarSprite.h"

namespace tessivo {

void S_AvatarItem::setData(const AvatarDetails& item, bool IsfirstSetData)
{
    data = item;
    if (Image* image = m_avatarImage.Get(Owner())) {
        // The first avatar stands for the player's own picture.
        const UserProfile* profile = UserProfile::Instance();
        // Only id 0 with a profile present takes the profile's picture; without a profile it falls
        // back to the row's own AvatarImage, like the other ids.
        image->SetSprite(AvatarSprite(item.Id == 0 && profile ? profile->playerDisplayImage : item.AvatarImage));
    }
    ShowState(item.Id, item.productType, item.Coins, IsfirstSetData);
}

void S_AvatarItem::enableAvatarFrame()
{
    Show(m_checkOnFrame);
    Hide(m_checkOffFrame);
}

void S_AvatarItem::disableAvatarFrame()
{
    Hide(m_checkOnFrame);
    Show(m_checkOffFrame);
}

void S_AvatarItem::disableCheckOnBtn()
{
    CustomiseItem::disableCheckOnBtn();
    disableAvatarFrame();
}

// Hiding the "off" button goes with being selected, so this turns the frame on, the reverse of
// disableCheckOnBtn.
void S_AvatarItem::disableCheckOffBtn()
{
    CustomiseItem::disableCheckOffBtn();
    Hide(m_checkOffFrame);
    enableAvatarFrame();
}

const PropertyTable& S_AvatarItem::Properties()
{
    using P = PropertyOf<S_AvatarItem>;
    static const PropertyTable table = Inherit(CustomiseItem::BaseProperties(), {
        P::Path("avatarImage", &S_AvatarItem::m_avatarImage), P::Path("checkOnFrame", &S_AvatarItem::m_checkOnFrame),
        P::Path("checkOffFrame", &S_AvatarItem::m_checkOffFrame),
    });
    return table;
}

} // namespace tessivo
