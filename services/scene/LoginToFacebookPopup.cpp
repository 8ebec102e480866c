/*
 * Offers the social login with its reward. Enabling writes the amount and adapts the layout to the
 * language; connect goes on only while online and closes the prompt after calling the login.
 * Disabling tells the main menu to look for its next popup, whichever button closed this one.
 */
#include "services/scene/LoginToFacebookPopup.h"

#include "core/Locator.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "locale/Locale_FormattedText.h"
#include "locale/LocaleManager.h"
#include "locale/LocalizationExtention.h"
#include "services/FacebookManager.h"
#include "services/scene/SocialHelpers.h"
#include "shell/ButtonPair.h"
#include "shell/MainMenu.h"

namespace tessivo {

LoginToFacebookPopup::LoginToFacebookPopup()
{
    Action("OnConnectButton", [this] { OnConnectButton(); });
    Action("OnNoThanksButton", [] { ButtonPair::CloseTop(); });
}

void LoginToFacebookPopup::OnEnable()
{
    ScreenBase::OnEnable();
    LocalizationExtention::setText(txtCoins.Get(Owner()), social::LoginReward());
    const LocaleManager* locale = LocaleManager::Instance();
    const Locale* current = locale ? locale->GetCurrentLocale() : nullptr;
    // With no locale manager or no current locale the popup falls back to the English layout.
    const bool english = !current || current->languageLocale == "EN";
    if (GameObject* icon = coinIcon.Get(Owner()))
        icon->SetActive(english);
    if (Locale_FormattedText* reward = txtReward.Get(Owner())) {
        // Longer words elsewhere: the reward line takes the icon's room too.
        if (!english) {
            // The English layout stays as the template sets it; only this branch moves the rect.
            if (auto* rect = reward->Owner().GetComponent<RectTransform>()) {
                rect->SetSizeDelta({ 255, 48 });
                rect->SetAnchoredPosition({ 0, -20 });
            }
            if (auto* text = reward->Owner().GetComponent<Text>())
                text->SetAlignment(TextAnchor::MiddleCenter);
        }
        LocalizationExtention::setTextWithkey(reward, "txtAndGet", social::LoginReward(), "###");
    }
}

void LoginToFacebookPopup::OnDisable()
{
    ScreenBase::OnDisable();
    if (MainMenu* menu = MainMenu::Instance())
        menu->CheckForOtherPopups();
}

void LoginToFacebookPopup::OnConnectButton()
{
    // Checked before Login, so an offline tap returns with the prompt still open for another try.
    if (!social::Online()) {
        social::OpenScreen("ConnectionLostPopup");
        return;
    }
    // Login is called before the close, since the close leads to OnDisable, where the menu looks
    // for its next popup.
    Locator::Get<FacebookManager>().Login();
    ButtonPair::CloseTop();
}

const PropertyTable& LoginToFacebookPopup::Properties()
{
    using P = PropertyOf<LoginToFacebookPopup>;
    static const PropertyTable table {
        P::Path("txtCoins", &LoginToFacebookPopup::txtCoins),
        P::Path("txtReward", &LoginToFacebookPopup::txtReward),
        P::Path("coinIcon", &LoginToFacebookPopup::coinIcon),
    };
    return table;
}

} // namespace tessivo
