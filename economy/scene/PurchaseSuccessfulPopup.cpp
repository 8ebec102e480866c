#include "economy/scene/PurchaseSuccessfulPopup.h"

#include "core/Locator.h"
#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "locale/LocalizationExtention.h"
#include "platform/driver/DumpRegistry.h"
#include "profile/AchievementReport.h"
#include "profile/links/AchievementLink.h"
#include "profile/scene/UserDataManager.h"
#include "shell/ButtonPair.h"
#include "shell/StackManager.h"

namespace tessivo {

namespace {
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

void PurchaseSuccessfulPopup::OnEnable()
{
    if (Button* great = m_greatButton.Get(Owner()))
        m_connections.Add(great->OnClick, [this] { OnGreatButtonPressed(); });
    m_dumpId = DumpRegistry::Add(ScreenName, [this] {
        const Text* text = m_descriptionText.Get(Owner());
        return nlohmann::json { { "id", id }, { "textId", text ? LocalizationExtention::GetTextID(text).value_or("") : "" } };
    });
}

void PurchaseSuccessfulPopup::OnDisable()
{
    m_connections.Clear();
    DumpRegistry::Remove(m_dumpId);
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

void PurchaseSuccessfulPopup::OnGreatButtonPressed()
{
    ButtonPair::Press(*this, "OnGreatButton", [this] {
        if (!ButtonPair::IsOnTop(ScreenName))
            return;
        const bool avatar = id == 3;
        if (StackManager* stack = StackManager::Instance())
            stack->OnBackButtonPressed(true);
        if (!avatar)
            return;
        Log::Info("PROFILE UPDATED NOTIFICATION");
        UserDataManager* store = UserDataManager::instance();
        if (!store)
            return;
        if (store->DelayOnExistingNoti) {
            store->DelayOnExistingNoti = false;
            store->Invoke("ShowProfileUpdatedNotification", 2.5, [store] { store->ShowProfileUpdatedNotification(); });
        } else {
            store->ShowProfileUpdatedNotification();
        }
    });
}

const PropertyTable& PurchaseSuccessfulPopup::Properties()
{
    using P = PropertyOf<PurchaseSuccessfulPopup>;
    static const PropertyTable table {
        P::Path("descriptionText", &PurchaseSuccessfulPopup::m_descriptionText),
        P::Path("greatButton", &PurchaseSuccessfulPopup::m_greatButton),
    };
    return table;
}

} // namespace tessivo
