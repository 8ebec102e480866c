/*
 * Decides which control a shop cell shows for its item, from the player's ownership and the item's
 * stored status. An owned item shows as selected or selectable; one not owned is either granted on
 * the spot or offered for a video or coins. ShowState only switches controls on, so a caller that
 * refreshes a cell must hide the outdated control afterwards.
 */
#include "economy/scene/CustomiseItem.h"

#include "core/Locator.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "locale/LocalizationExtention.h"
#include "profile/EnUsFormat.h"
#include "profile/UserProfile.h"

namespace tessivo {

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
    // The order must match the Control enum, because its value is the index: Video is 2 and picks
    // m_video.
    Link<GameObject>* links[] = { &m_checkOn, &m_checkOff, &m_video, &m_coin };
    GameObject* o = links[static_cast<int>(control)]->Get(Owner());
    return o ? o->GetComponent<Button>() : nullptr;
}

std::vector<std::string> CustomiseItem::ShownControls() const
{
    auto* self = const_cast<CustomiseItem*>(this);
    std::vector<std::string> shown;
    const std::pair<const char*, Link<GameObject>*> controls[] = {
        { "checkOn", &self->m_checkOn }, { "checkOff", &self->m_checkOff }, { "video", &self->m_video }, { "coin", &self->m_coin },
    };
    // ActiveSelf reads the control's own switch, so a cell in a hidden pane still reports its
    // controls.
    for (const auto& [name, link] : controls)
        if (GameObject* o = link->Get(self->Owner()); o && o->ActiveSelf())
            shown.push_back(name);
    return shown;
}

void CustomiseItem::ShowState(int id, ProductType type, int coins, bool first)
{
    // Id and price are kept even when the profile has no data yet and nothing can be shown.
    m_itemId = id;
    m_coins = coins;
    UserProfile* profile = UserProfile::Instance();
    if (!profile || !profile->_UserProfileData)
        return;
    auto& settings = Locator::Get<Settings>();
    const auto key = InfoOf(Kind()).statusKey(id);
    const std::string status = settings.Get(key);
    // Default items become owned here and get a status, so the next call takes the owned path
    // below. Video and coin items write nothing.
    if (!profile->IsOwned(Kind(), id)) {
        switch (type) {
        case ProductType::DefaultOn:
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
        // With first false the cell keeps its place in the list.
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

} // namespace tessivo
