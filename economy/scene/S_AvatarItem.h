/*
 * Declares the avatar cell, which adds a picture and a pair of frame objects to the common shop
 * item.
 */
#pragma once

#include "economy/AvatarDetails.h"
#include "economy/scene/CustomiseItem.h"
#include "engine/Link.h"
#include "engine/Property.h"

namespace tessivo {

class Image;

// An avatar's cell of the customise shop: the picture, framed while selected.
class S_AvatarItem final : public CustomiseItem {
public:
    // A copy of the whole row, replaced by each setData.
    AvatarDetails data;
    CustomiseKind Kind() const override { return CustomiseKind::Avatar; }
    void setData(const AvatarDetails& item, bool IsfirstSetData);
    void disableCheckOnBtn() override;
    void disableCheckOffBtn() override;
    void enableAvatarFrame();
    void disableAvatarFrame();
    static const PropertyTable& Properties();

private:
    // Handles both values, so a call with false also takes the frame back to its unselected look.
    void ShowSelectedLook(bool selected) override { selected ? enableAvatarFrame() : disableAvatarFrame(); }
    Link<Image> m_avatarImage;
    Link<GameObject> m_checkOnFrame, m_checkOffFrame;
};

} // namespace tessivo
