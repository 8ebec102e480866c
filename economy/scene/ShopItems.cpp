/*
 * Fills the items of the customise shop: themes, block skins and avatars. Each setData sets the
 * item's own picture and then calls the shared ShowState, which chooses the control to show from
 * ownership, product type and the stored status, and calls back into ShowSelectedLook for the look
 * of that kind. ShowState only switches objects on, so an item has to reach it with its controls
 * hidden. The disable methods handle the later change of selection and extend the base versions
 * with each kind's border or frame.
 */
#include "economy/scene/ShopItems.h"

#include "core/Locator.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "locale/LocalizationExtention.h"
#include "profile/EnUsFormat.h"
#include "profile/UserProfile.h"
#include "profile/scene/AvatarSprite.h"

namespace tessivo {

// A link that finds no object is passed over, here and in Show, so a layout may lack a part.
void CustomiseItem::Hide(Link<GameObject>& link, GameObject& owner)
{
    if (GameObject* o = link.Get(owner))
        o->SetActive(false);
}

void CustomiseItem::Show(Link<GameObject>& link)
{
    if (GameObject* o = link.Get(Owner()))
        o->SetActive(true);
}

Button* CustomiseItem::ButtonOf(Control control)
{
    // The control's value is the index into this array, so the order here must match the order of
    // the Control enum.
    Link<GameObject>* links[] = { &m_checkOn, &m_checkOff, &m_video, &m_coin };
    GameObject* o = links[static_cast<int>(control)]->Get(Owner());
    return o ? o->GetComponent<Button>() : nullptr;
}

std::vector<std::string> CustomiseItem::ShownControls() const
{
    auto* self = const_cast<CustomiseItem*>(this);
    std::vector<std::string> shown;
    // Names come out in this fixed order, whatever order the controls were shown in.
    const std::pair<const char*, Link<GameObject>*> controls[] = {
        { "checkOn", &self->m_checkOn }, { "checkOff", &self->m_checkOff }, { "video", &self->m_video }, { "coin", &self->m_coin },
    };
    for (const auto& [name, link] : controls)
        if (GameObject* o = link->Get(self->Owner()); o && o->ActiveSelf())
            shown.push_back(name);
    return shown;
}

void CustomiseItem::ShowState(int id, ProductType type, int coins, bool first)
{
    // Stored before the profile check, so the item knows its ID and price even when no profile is
    // loaded and nothing is shown.
    m_itemId = id;
    m_coins = coins;
    UserProfile* profile = UserProfile::Instance();
    if (!profile || !profile->_UserProfileData)
        return;
    auto& settings = Locator::Get<Settings>();
    const auto key = InfoOf(Kind()).statusKey(id);
    const std::string status = settings.Get(key);
    // For an item not yet owned the product type decides and the stored status is ignored. Once it
    // is owned, the type no longer matters and the status decides.
    if (!profile->IsOwned(Kind(), id)) {
        switch (type) {
        case ProductType::DefaultOn:
            // The first showing grants a default item and stores its status, "1" here and "0" for
            // DefaultOff. The next ShowState then takes the owned path and follows whatever the
            // player has chosen since.
            profile->AddOwned(Kind(), id);
            settings.Set(key, "1");
            Show(m_checkOn);
            ShowSelectedLook(true);
            break;
        case ProductType::DefaultOff:
            profile->AddOwned(Kind(), id);
            settings.Set(key, "0");
            Show(m_checkOff);
            ShowSelectedLook(false);
            break;
        // Video and coin items stay unowned here; showing the control writes nothing to the
        // profile or the settings.
        case ProductType::Video:
            Show(m_video);
            break;
        case ProductType::Coin:
            Show(m_coin);
            if (Text* price = m_coinTxt.Get(Owner()))
                LocalizationExtention::setText(price, EnUsFormat::Integer(coins));
            break;
        }
        return;
    }
    // Any stored value but "0" shows as selected, though only "1" makes the item current.
    if (status != "0") {
        Show(m_checkOn);
        ShowSelectedLook(true);
        // Moves only an owned, selected item to the front. A DefaultOn item granted in this same
        // call has already returned above and keeps its place.
        if (first)
            Owner().SetAsFirstSibling();
    } else {
        Show(m_checkOff);
        ShowSelectedLook(false);
    }
}

const PropertyTable& CustomiseItem::BaseProperties()
{
    using P = PropertyOf<CustomiseItem>;
    using C = CustomiseItem;
    static const PropertyTable table {
        P::Path("checkOn", &C::m_checkOn), P::Path("checkOff", &C::m_checkOff), P::Path("video", &C::m_video),
        P::Path("coin", &C::m_coin), P::Path("coinTxt", &C::m_coinTxt),
    };
    return table;
}

// Themes.

void S_ThemeItem::setData(const ThemeDetails& item, bool IsfirstSetData)
{
    data = item;
    if (Image* image = m_themeImage.Get(Owner()))
        image->SetSprite(item.ThemeImage);
    ShowState(item.Id, item.productType, item.Coins, IsfirstSetData);
}

// Acts only on selection. Passing false doesn't remove a border that is already showing;
// disableCheckOnBtn does that.
void S_ThemeItem::ShowSelectedLook(bool selected)
{
    if (selected)
        Show(m_selectedBorder);
}

void S_ThemeItem::disableCheckOnBtn()
{
    CustomiseItem::disableCheckOnBtn();
    Hide(m_selectedBorder);
}

const PropertyTable& S_ThemeItem::Properties()
{
    using P = PropertyOf<S_ThemeItem>;
    // Joins the base's links to this item's own, so that one table covers both; the block and
    // avatar tables are built the same way.
    static const PropertyTable table = Inherit(CustomiseItem::BaseProperties(), {
        P::Path("themeImage", &S_ThemeItem::m_themeImage), P::Path("selectedBorder", &S_ThemeItem::m_selectedBorder),
    });
    return table;
}

// Block skins.

void S_BlockItem::setData(const CustomizeBlockDetails& item, bool IsfirstSetData)
{
    data = item;
    if (Image* image = m_blockImage.Get(Owner()))
        image->SetSprite(item.BlockImage);
    // The title is set by text ID, derived from the item's ID, and not as finished words.
    if (Text* title = m_BlockTitle.Get(Owner()))
        LocalizationExtention::setTextWithID(title, BlockTitleId(item.Id));
    ShowState(item.Id, item.productType, item.Coins, IsfirstSetData);
}

void S_BlockItem::ShowSelectedLook(bool selected)
{
    if (selected)
        Show(m_selectedBorder);
}

void S_BlockItem::disableCheckOnBtn()
{
    CustomiseItem::disableCheckOnBtn();
    Hide(m_selectedBorder);
}

const PropertyTable& S_BlockItem::Properties()
{
    using P = PropertyOf<S_BlockItem>;
    static const PropertyTable table = Inherit(CustomiseItem::BaseProperties(), {
        P::Path("blockImage", &S_BlockItem::m_blockImage), P::Path("BlockTitle", &S_BlockItem::m_BlockTitle),
        P::Path("selectedBorder", &S_BlockItem::m_selectedBorder),
    });
    return table;
}

// Avatars.

void S_AvatarItem::setData(const AvatarDetails& item, bool IsfirstSetData)
{
    data = item;
    if (Image* image = m_avatarImage.Get(Owner())) {
        // The first avatar stands for the player's own picture.
        const UserProfile* profile = UserProfile::Instance();
        // Without a profile, even the item with ID 0 falls back to its own AvatarImage.
        image->SetSprite(AvatarSprite(item.Id == 0 && profile ? profile->playerDisplayImage : item.AvatarImage));
    }
    ShowState(item.Id, item.productType, item.Coins, IsfirstSetData);
}

// Switches both frames together, as disableAvatarFrame does in reverse, so the two are not left
// showing at once.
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

// Losing the unticked control means the avatar has become the selected one, so the selected frame
// comes on. This mirrors disableCheckOnBtn.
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
