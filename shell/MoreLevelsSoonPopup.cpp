/*
 * Picks the logo for the popup each time it is enabled, by searching the sprite names for the
 * stored language. The names come from the template through the property table, which can also
 * write them back.
 */
#include "shell/MoreLevelsSoonPopup.h"

#include "core/Locator.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "engine/ui/Image.h"
#include "shell/ButtonPair.h"
#include "shell/StackManager.h"

namespace tessivo {

MoreLevelsSoonPopup::MoreLevelsSoonPopup() { Action("OnBackButton", ButtonPair::CloseTop); }

void MoreLevelsSoonPopup::OnEnable()
{
    ScreenBase::OnEnable();
    const std::string language = Locator::Get<Settings>().Get(setting::CurrentLanguage);
    // Returns a pointer into the list, valid as long as the list is not changed; the first match
    // wins, so the template's order counts.
    const auto named = [this](const std::string& part) -> const std::string* {
        for (const std::string& logo : gameLogoImages)
            if (logo.find(part) != std::string::npos)
                return &logo;
        return nullptr;
    };
    // With "logo_English" and "logo_French" listed, "French" takes the second and "German" falls
    // back to the first.
    const std::string* logo = named(language);
    if (!logo)
        logo = named("English");
    // Without a logo of the language the picture keeps what the template shows: an empty sprite draws a white box.
    if (Image* image = gameLogo.Get(Owner()); image && logo) {
        image->SetSprite(*logo);
        // Logos differ in size, so the picture takes the new sprite's own measure after the swap.
        image->SetNativeSize();
    }
}

const PropertyTable& MoreLevelsSoonPopup::Properties()
{
    using P = PropertyOf<MoreLevelsSoonPopup>;
    using M = MoreLevelsSoonPopup;
    static const PropertyTable table {
        P::Items("Logo", { "sprite" },
            [](const M& m) {
                std::vector<TemplateNode> items;
                for (const std::string& sprite : m.gameLogoImages)
                    items.push_back(Item("Logo", { { "sprite", sprite } }));
                return items;
            },
            [](M& m, const std::vector<TemplateNode>& items) {
                // Emptied first, so reading the items replaces the list instead of adding to it.
                m.gameLogoImages.clear();
                for (const TemplateNode& item : items)
                    m.gameLogoImages.push_back(item.String("sprite"));
            }),
        P::Path("gameLogo", &M::gameLogo),
    };
    return table;
}

} // namespace tessivo
