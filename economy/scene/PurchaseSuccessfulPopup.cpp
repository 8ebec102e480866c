/*
 * Fills and closes the popup shown after an unlock. SetMsg stores the id and puts the matching
 * localised text on the description; the id then decides what the button does beyond closing. A
 * press reaches OnGreatButton through the action registered in the constructor, and Start reports
 * one unlocked item to the achievements when they are present.
 */
#include "economy/scene/PurchaseSuccessfulPopup.h"

#include "core/Locator.h"
#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "locale/LocalizationExtention.h"
#include "profile/AchievementReport.h"
#include "profile/links/AchievementLink.h"
#include "profile/scene/UserDataManager.h"
#include "shell/ButtonPair.h"
#include "shell/StackManager.h"

namespace tessivo {

namespace {
// A video reward wins over the id. Id 3 has no case of its own and takes the default, as does an
// id outside 1 to 4: 2 gives "txtPurchaseBlock", 3 and 9 both give "txtPurchaseAvatar".
const char* MessageId(int id, bool byWatchAd)
{
    if (byWatchAd)
        return "txt_enjoyReward";
    switch (id) {
    case 1: return "txtPurchaseTheme";
    case 2: return "txtPurchaseBlock";
    case 4: return "txtPurchaseTile";
    default: return "txtPurchaseAvatar";
    }
}
} // namespace

PurchaseSuccessfulPopup::PurchaseSuccessfulPopup()
{
    Action("OnGreatButton", [this] { OnGreatButton(); });
    ReportState([this] {
        const Text* text = m_descriptionText.Get(Owner());
        return nlohmann::json { { "id", id }, { "textId", text ? LocalizationExtention::GetTextID(text).value_or("") : "" } };
    }, ScreenName);
}

void PurchaseSuccessfulPopup::Start()
{
    if (auto* achievements = Locator::Find<AchievementLink>())
        achievements->UpdateAchievementsProgress(AchievementReport::CustomiseItemUnlocked, 1, false);
}

void PurchaseSuccessfulPopup::SetMsg(int messageId, bool byWatchAd)
{
    id = messageId;
    LocalizationExtention::setTextWithID(m_descriptionText.Get(Owner()), MessageId(messageId, byWatchAd));
}

void PurchaseSuccessfulPopup::OnGreatButton()
{
    // A press that arrives while another screen is on top is dropped, since the back press below
    // goes to the stack and not to this popup.
    if (!ButtonPair::IsOnTop(ScreenName))
        return;
    // Read before the back press, so that nothing after the close touches this popup's fields.
    const bool avatar = id == 3;
    if (StackManager* stack = StackManager::Instance())
        stack->OnBackButtonPressed(true);
    if (!avatar)
        return;
    Log::Info("PROFILE UPDATED NOTIFICATION");
    UserDataManager* store = UserDataManager::instance();
    if (!store)
        return;
    // The flag is used up here: it delays one toast by 2.5 seconds, and the next avatar unlock
    // shows its toast at once unless the flag is set again. The timer is started on the store, not
    // on this popup, which has been asked to close by then.
    if (store->DelayOnExistingNoti) {
        store->DelayOnExistingNoti = false;
        store->Invoke("ShowProfileUpdatedNotification", 2.5, [store] { store->ShowProfileUpdatedNotification(); });
    } else {
        store->ShowProfileUpdatedNotification();
    }
}

const PropertyTable& PurchaseSuccessfulPopup::Properties()
{
    using P = PropertyOf<PurchaseSuccessfulPopup>;
    static const PropertyTable table {
        P::Path("descriptionText", &PurchaseSuccessfulPopup::m_descriptionText),
    };
    return table;
}

} // namespace tessivo
