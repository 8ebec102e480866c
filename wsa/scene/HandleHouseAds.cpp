/*
 * Cycles through eight app ads, one step per enabling. OnEnable takes the picture for the current
 * number, keeps the matching package id in url and advances the number; a tap then opens the store
 * page for url through ScreenBase::Run. The click connection lives from OnEnable to OnDisable.
 */
#include "wsa/scene/HandleHouseAds.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "shell/Constants.h"
#include "shell/ScreenBase.h"
#include "wsa/scene/NewMoreGames.h"

namespace tessivo {

const std::vector<std::string>& HandleHouseAds::PackageIds()
{
    static const std::vector<std::string> ids { "com.tessivo.hexlink", "com.tessivo.glowpipes", "com.tessivo.marblemaze", "com.tessivo.starsort",
                                                "com.tessivo.wordweave", "com.tessivo.kidspaint", "com.tessivo.tinyfarm", "com.tessivo.bubbletrail" };
    return ids;
}

void HandleHouseAds::OnEnable()
{
    // selectedAd counts from 1 while both lists count from 0, so ad 3 uses index 2. The sprites
    // come from the properties and may be fewer than eight, hence their own bound check.
    if (selectedAd >= 1 && selectedAd <= 8) {
        const auto at = static_cast<std::size_t>(selectedAd - 1);
        if (auto* image = Owner().GetComponent<Image>(); image && at < m_sprites.size())
            image->SetSprite(m_sprites[at]);
        url = PackageIds()[at];
    }
    // The number wraps after the last app: 7 becomes 8, and 8 becomes 1.
    selectedAd = selectedAd + 1 > 8 ? 1 : selectedAd + 1;
    if (auto* button = Owner().GetComponent<Button>())
        m_connections.Add(button->OnClick, [this] { HouseAdClicked(); });
}

void HandleHouseAds::OnDisable() { m_connections.Clear(); }

void HandleHouseAds::HouseAdClicked()
{
    ScreenBase::Run(*this, "HouseAdClicked", [this] {
        if (!url.empty())
            OpenMoreAppsStore(url, MoreAppsCampaign::kHouseAd);
    }, { 0.5f, ScreenBase::Sound::Tap, Constants::MethodInvokeDelay() });
}

const PropertyTable& HandleHouseAds::Properties()
{
    using P = PropertyOf<HandleHouseAds>;
    using A = HandleHouseAds;
    static const PropertyTable table {
        P::Items("Ad", { "sprite" },
            [](const A& a) {
                std::vector<TemplateNode> items;
                for (const std::string& sprite : a.m_sprites)
                    items.push_back(Item("Ad", { { "sprite", sprite } }));
                return items;
            },
            [](A& a, const std::vector<TemplateNode>& items) {
                a.m_sprites.clear();
                for (const TemplateNode& item : items)
                    a.m_sprites.push_back(item.String("sprite"));
            }),
    };
    return table;
}

} // namespace tessivo
