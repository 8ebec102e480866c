#include "economy/scene/EconomyScene.h"

#include "core/Locator.h"
#include "core/Settings.h"
#include "economy/scene/BlockCustomizer.h"
#include "economy/scene/CustomizeShopPopup.h"
#include "economy/scene/PurchaseSuccessfulPopup.h"
#include "economy/scene/ShopItems.h"
#include "economy/scene/ThemeCustomizer.h"
#include "engine/ComponentRegistry.h"
#include "platform/driver/DumpRegistry.h"
#include "profile/EnUsFormat.h"
#include "profile/UserProfile.h"

namespace tessivo {

void RegisterEconomyComponents()
{
    ComponentRegistry::Register<ThemeCustomizer>("ThemeCustomizer");
    ComponentRegistry::Register<BlockCustomizer>("BlockCustomizer");
    ComponentRegistry::Register<CustomizeShopPopup>("CustomizeShopPopup");
    ComponentRegistry::Register<ShopTab>("ShopTab");
    ComponentRegistry::Register<S_ThemeItem>("S_ThemeItem");
    ComponentRegistry::Register<S_BlockItem>("S_BlockItem");
    ComponentRegistry::Register<S_AvatarItem>("S_AvatarItem");
    ComponentRegistry::Register<PurchaseSuccessfulPopup>("PurchaseSuccessfulPopup");
    DumpRegistry::Add("economy", [] { return EconomyState(); });
}

nlohmann::json EconomyState()
{
    const UserProfile* profile = UserProfile::Instance();
    if (!profile || !profile->_UserProfileData)
        return nullptr;
    const auto& settings = Locator::Get<Settings>();
    nlohmann::json state { { "coins", profile->GetTotalCoin() } };
    const std::pair<const char*, CustomiseKind> kinds[] = {
        { "themes", CustomiseKind::Theme }, { "blocks", CustomiseKind::Block }, { "avatars", CustomiseKind::Avatar },
    };
    for (const auto& [word, kind] : kinds) {
        nlohmann::json owned = nlohmann::json::array(), selected = nlohmann::json::array();
        for (int id = 0; id < profile->CatalogueSize(kind); ++id) {
            if (profile->IsOwned(kind, id))
                owned.push_back(id);
            if (settings.GetString(InfoOf(kind).statusKey + EnUsFormat::Integer(id)) == "1")
                selected.push_back(id);
        }
        state[word] = { { "owned", owned }, { "current", profile->CurrentItem(kind) }, { "selected", selected } };
    }
    return state;
}

} // namespace tessivo
