/*
 * Shows the one seasonal offer that fits the player's spend level and closes itself when the sale
 * stops. OnEnable connects to the sale's event and calls Fill, which writes the price, rewards and
 * discount from the catalogue and records the offer's ID in m_shownOffer. That ID then decides
 * between two delayed calls: closing the empty panel, or bringing in the discount badge. OnDisable
 * cancels both.
 */
#include "economy/scene/SingleDaySaleScreen.h"

#include "core/Log.h"
#include "economy/InAppDataManager.h"
#include "economy/scene/SaleScreens.h"
#include "economy/scene/SingleDaySaleController.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "locale/LocaleManager.h"
#include "profile/EnUsFormat.h"
#include "shell/AudioManager.h"
#include "shell/ButtonPair.h"
#include "shell/StackManager.h"
#include "shell/UIAudioController.h"

namespace tessivo {

using salescreen::SetTextAt;
using salescreen::ShowAt;

const PropertyTable& SingleDaySaleScreen::Properties()
{
    using P = PropertyOf<SingleDaySaleScreen>;
    using C = SingleDaySaleScreen;
    static const PropertyTable table {
        P::Path("txtPercentOff", &C::txtPercentOff), P::Path("txtOldPrice", &C::txtOldPrice), P::Path("txtSetPercentOff", &C::txtSetPercentOff),
        P::Path("txtDescription", &C::txtDescription), P::Path("price", &C::price), P::Path("RewardPanel", &C::RewardPanel),
        P::Path("discountBadge", &C::discountBadge),
        P::Field("audio_DiscountBadge", &C::audio_DiscountBadge),
    };
    return table;
}

SingleDaySaleScreen::SingleDaySaleScreen()
{
    Action("OnBackButton", [this] { OnBackButton(); });
    ReportState([this] { return DumpState(); }, ScreenName);
}

void SingleDaySaleScreen::OnEnable()
{
    ScreenBase::OnEnable();
    // Only the false sent at the end of a sale matters here; it is passed to the stack as a back
    // press.
    m_connections.Add(SingleDaySaleController::OnSingleDaySaleResponse, [](bool running) {
        if (!running)
            if (StackManager* stack = StackManager::Instance())
                stack->OnBackButtonPressed(true);
    });
    // Must run before the test below, which reads the m_shownOffer it sets. Offer IDs start at 1,
    // so 0 is free to mean that nothing is shown.
    Fill();
    if (m_shownOffer == 0) {
        // Opened with no running sale: an empty panel sells nothing, so it goes as if the sale had just ended
        // (a frame later, once the stack holds it).
        Invoke("OnBackButton", 0, [this] { OnBackButton(); });
        return;
    }
    // The badge follows the offer after half a second. Its sound plays only with sound switched on
    // and a clip named, but the badge appears either way.
    Invoke("StartDiscountBadgeAnimation", 0.5, [this] {
        if (GameObject* badge = discountBadge.Get(Owner()))
            badge->SetActive(true);
        if (AudioManager::SoundStatus && !audio_DiscountBadge.empty())
            if (UIAudioController* sound = UIAudioController::Instance())
                sound->OnPlayAudioOneShot(audio_DiscountBadge);
    });
}

void SingleDaySaleScreen::OnDisable()
{
    ScreenBase::OnDisable();
    // Without these, a call still waiting could show the badge or close the screen after it was
    // disabled, or act too early on a quick reopening.
    CancelInvoke("StartDiscountBadgeAnimation");
    CancelInvoke("OnBackButton");
}

void SingleDaySaleScreen::Fill()
{
    // Reset first, so that the early return below leaves 0 and not the ID of an earlier offer.
    m_shownOffer = 0;
    const SingleDaySaleController* sale = SingleDaySaleController::Instance();
    const SingleDaySaleInfo* offer = sale ? sale->GetOfferToDisplay(0) : nullptr;
    // The offer serves only for its SKU and ID; the texts below come from the catalogue entry,
    // looked up afresh.
    const SkuData* entry = offer ? InAppDataManager::instance()->GetSkuDataForKey(offer->sku) : nullptr;
    GameObject* priceElement = price.Get(Owner());
    if (!entry) {
        // No running sale, or its offer is not in the catalogue: nothing to sell, so no price either.
        Log::Warning("seasonal sale: the single offer has nothing to show");
        if (priceElement)
            priceElement->SetActive(false);
        if (GameObject* rewards = RewardPanel.Get(Owner()))
            rewards->SetActive(false);
        return;
    }
    m_shownOffer = offer->ID;
    // An earlier Fill with nothing to sell may have hidden the panel and the price, so both are
    // switched on again.
    if (GameObject* rewards = RewardPanel.Get(Owner()))
        rewards->SetActive(true);
    if (priceElement) {
        priceElement->SetActive(true);
        SetTextAt(*priceElement, "Text", entry->price);
        SetTextAt(*priceElement, "previous-discount/txt-prevoius-discount", entry->actualprice);
    }
    if (GameObject* rewards = RewardPanel.Get(Owner()))
        for (const PurchaseRewards& line : entry->purchaserewardsdata) {
            // Rewards of another type have no place in the panel and are passed over. Two lines of
            // the same type would write to the same text, and the later one would stay.
            const char* group = line.rewardtype == "coin" ? "Coin/Text" : line.rewardtype == "bomb" ? "Bomb/Text" : line.rewardtype == "rotate" ? "Rotate/Text" : nullptr;
            if (group)
                SetTextAt(*rewards, group, EnUsFormat::Integer(line.rewardvalue));
        }
    if (Text* description = txtDescription.Get(Owner())) {
        const LocaleManager* texts = LocaleManager::Instance();
        // The reward text replaces "###" in the translation: "### Coins" with 5000 would read
        // "5000 Coins", followed by " + " and the text for all powers. Without a locale manager
        // the reward text stands alone.
        description->SetText(texts ? texts->GetFormattedTextFromID("txt_coinCount", TextFormation("###", entry->rewardtext)) + " + "
                                         + texts->GetTextFromID("txtAllPowers")
                                   : entry->rewardtext);
    }
    // The previous price is shown only in USD. For another currency its whole group is hidden,
    // although its text was filled in above, and txtOldPrice is left untouched.
    const bool usd = InAppDataManager::instance()->CurruncyCode == "USD";
    if (usd) {
        if (Text* old = txtOldPrice.Get(Owner()))
            old->SetText(entry->actualprice);
    } else if (priceElement) {
        ShowAt(*priceElement, "previous-discount/txt-prevoius-discount/img-cross", false);
        ShowAt(*priceElement, "previous-discount", false);
    }
    // A discount of 40 reads "40%" here and plain "40" in txtSetPercentOff.
    if (Text* percent = txtPercentOff.Get(Owner()))
        percent->SetText(EnUsFormat::Integer(entry->discount) + "%");
    if (Text* set = txtSetPercentOff.Get(Owner()))
        set->SetText(EnUsFormat::Integer(entry->discount));
}

void SingleDaySaleScreen::OnBackButton()
{
    // Closes only when this screen is on top, so the delayed call from OnEnable can't close
    // another screen that has opened over it.
    if (ButtonPair::IsOnTop(Owner().Name()))
        ButtonPair::CloseTop();
}

// Reports 0 when the panel had nothing to sell.
nlohmann::json SingleDaySaleScreen::DumpState() { return { { "offer", m_shownOffer } }; }

} // namespace tessivo
