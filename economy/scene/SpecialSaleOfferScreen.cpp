/*
 * Fills the tiered sale popup each time it is enabled. The spend level from the sale controller
 * decides between the two offers for non-payers and a row of the tier table for payers. Each
 * chosen offer is looked up in the in-app catalogue and handed to setUpOffer, which writes its
 * texts, picture and rewards; an offer without a catalogue entry is hidden. The buttons are
 * registered as named actions and act only while this popup is on top.
 */
#include "economy/scene/SpecialSaleOfferScreen.h"

#include "core/AppServices.h"
#include "core/Locator.h"
#include "core/Log.h"
#include "economy/InAppDataManager.h"
#include "economy/SaleOffers.h"
#include "economy/scene/SaleScreens.h"
#include "economy/scene/SingleDaySaleController.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "locale/LocalizationExtention.h"
#include "profile/EnUsFormat.h"
#include "shell/ButtonPair.h"
#include "shell/StackManager.h"

#include <array>
#include <sstream>

namespace tessivo {

namespace {

// Catalogue keys are the app identifier, a dot and the short name. The result is null when the
// catalogue or the entry is absent, and callers must check for it.
const SkuData* EntryOf(const std::string& shortName)
{
    const InAppDataManager* catalogue = InAppDataManager::instance();
    return catalogue ? catalogue->GetSkuDataForKey(Locator::Get<AppServices>().Identifier() + "." + shortName) : nullptr;
}

// Without a sale controller the level is 0, which leaves the screen's non-payer default in place.
double SaleSpendLevel()
{
    const SingleDaySaleController* sale = SingleDaySaleController::Instance();
    return sale ? sale->HighestInAppAmount : 0;
}

} // namespace

using salescreen::SetTextAt;
using salescreen::ShowAt;
using salescreen::TextAt;

const PropertyTable& SpecialSaleOfferScreen::Properties()
{
    using P = PropertyOf<SpecialSaleOfferScreen>;
    using C = SpecialSaleOfferScreen;
    static const PropertyTable table {
        P::Path("npOffer1", &C::npOffer1), P::Path("npOffer2", &C::npOffer2), P::Path("Offer1", &C::Offer1), P::Path("Offer2", &C::Offer2),
        P::Path("Offer3", &C::Offer3), P::Path("Offer4", &C::Offer4), P::Path("NonPayer", &C::NonPayer), P::Path("Payer", &C::Payer),
        P::Field("GiftImageArry", &C::GiftImageArry),
    };
    return table;
}

void SpecialSaleOfferScreen::Start() { SetWindowsPanelOrder(0); }

void SpecialSaleOfferScreen::SetWindowsPanelOrder(int order)
{
    // The wide layout's side panels, where there are any, stand beside the popup.
    if (GameObject* parent = Owner().Parent())
        if (GameObject* panels = parent->Find("WindowsPanel"))
            if (Canvas* canvas = panels->GetComponent<Canvas>())
                canvas->SetSortingOrder(order);
}

SpecialSaleOfferScreen::SpecialSaleOfferScreen()
{
    Action("OnMoreDealButton", [this] { OnMoreDealButton(); });
    Action("OnBackButton", [this] { OnBackButton(); });
    ReportState([this] { return DumpState(); });
}

void SpecialSaleOfferScreen::OnEnable()
{
    ScreenBase::OnEnable();
    SingleDaySaleController::StoreLastAutoOpen();
    HighestInAppAmount = SaleSpendLevel();
    // The flag is only ever cleared here, so a screen that has once seen a payer keeps the payer
    // layout.
    if (HighestInAppAmount > 0)
        isUserNonPayer = false;
    std::vector<std::string> pictures;
    // Splits on whitespace, so a sprite name cannot contain a space; the position in this list is
    // the picture number used below.
    std::istringstream words(GiftImageArry);
    for (std::string word; words >> word;)
        pictures.push_back(word);
    m_shown.clear();
    // Fills one slot, or hides it when the catalogue lacks the offer. A slot whose link finds no
    // object is skipped.
    const auto place = [&](Link<GameObject>& slot, const char* name, int picture) {
        GameObject* offer = slot.Get(Owner());
        const SkuData* entry = EntryOf(name);
        if (!offer)
            return;
        if (!entry) {
            Log::Warning("seasonal sale: no catalogue entry for ", name, "; its offer stays hidden");
            offer->SetActive(false);
            return;
        }
        // A picture number outside the list, such as the -1 of the non-payer offers, gives null,
        // and setUpOffer then keeps the picture the object already has.
        const std::string* sprite = picture >= 0 && picture < static_cast<int>(pictures.size()) ? &pictures[picture] : nullptr;
        setUpOffer(*offer, *entry, sprite);
        m_shown.push_back(offer->Name() + ":" + name);
    };
    GameObject* nonPayer = NonPayer.Get(Owner());
    GameObject* payer = Payer.Get(Owner());
    if (nonPayer)
        nonPayer->SetActive(isUserNonPayer);
    if (payer)
        payer->SetActive(!isUserNonPayer);
    if (isUserNonPayer) {
        // The payer offers are hidden through the parent of Offer1; the payer branch switches that
        // same parent on again.
        if (GameObject* first = Offer1.Get(Owner()); first && first->Parent())
            first->Parent()->SetActive(false);
        place(npOffer1, "festivalsalenp1", -1);
        place(npOffer2, "festivalsalenp2", -1);
    } else {
        if (GameObject* first = Offer1.Get(Owner()); first && first->Parent())
            first->Parent()->SetActive(true);
        struct Slot {
            const char* name;
            int picture;
        };
        // Offer1 to Offer4 by tier; an empty name hides the slot.
        static const std::array<std::array<Slot, 4>, 6> byTier { {
            { { { "festivalsalep1", 0 }, { "festivalsalep2", 1 }, { "festivalsalep3", 2 }, { "festivalsalep4", 3 } } },
            { { { "festivalsalep2", 0 }, { "festivalsalep3", 1 }, { "festivalsalep4", 2 }, { "festivalsalep5", 3 } } },
            { { { "festivalsalep3", 1 }, { "festivalsalep4", 2 }, { "festivalsalep5", 3 }, { "festivalsalep2", 0 } } },
            { { { "festivalsalep4", 2 }, { "festivalsalep5", 3 }, { "festivalsalep3", 1 }, { "", 0 } } },
            { { { "festivalsalep5", 3 }, { "festivalsalep4", 2 }, { "festivalsalep3", 1 }, { "", 0 } } },
            { { { "festivalsalep5", 3 }, { "festivalsalep4", 2 }, { "festivalsalep3", 1 }, { "", 0 } } },
        } };
        // A payer whose stored level is 0 or less (no tier of their own) sees the first tier's offers.
        const SpendTier tier = SpendTierOf(HighestInAppAmount);
        // Tier values of payers start at 1 while rows start at 0: tier value 3 reads row 2 and
        // shows p3, p4, p5 and p2 in that order.
        const auto& slots = byTier[tier == SpendTier::NonPayer ? 0 : static_cast<std::size_t>(tier) - 1];
        Link<GameObject>* objects[] = { &Offer1, &Offer2, &Offer3, &Offer4 };
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (*slots[i].name)
                place(*objects[i], slots[i].name, slots[i].picture);
            else if (GameObject* o = objects[i]->Get(Owner()))
                o->SetActive(false);
        }
    }
    if (ShopScreenDataController* counter = ShopScreenDataController::Instance())
        counter->PassData(true, isUserNonPayer, HighestInAppAmount, false);
}

void SpecialSaleOfferScreen::OnDisable()
{
    ScreenBase::OnDisable();
    SetWindowsPanelOrder(15);
}

// Writes one catalogue entry into an offer object. It reads isUserNonPayer for the wording, so the
// flag must be settled before the call.
void SpecialSaleOfferScreen::setUpOffer(GameObject& offer, const SkuData& entry, const std::string* picture)
{
    // A discount of 5 reads "5x" for a non-payer, while 50 reads "50%" for a payer.
    SetTextAt(offer, "imgDiscount/Text", EnUsFormat::Integer(entry.discount) + (isUserNonPayer ? "x" : "%"));
    LocalizationExtention::setTextWithID(TextAt(offer, "imgDiscount/Text1"), isUserNonPayer ? "txtValue" : "txtMore");
    // The badge depends on the scene object's name, so renaming "Offer-2" would lose it.
    const bool mostPopular = isUserNonPayer && offer.Name() == "Offer-2";
    ShowAt(offer, "imgDiscount/Offer_Bottom", mostPopular);
    if (mostPopular)
        LocalizationExtention::setTextWithID(TextAt(offer, "imgDiscount/Offer_Bottom/Text"), "txt_Mostpopular");
    SetTextAt(offer, "btnBuy/Text", entry.price);
    // Shown before the rewards are looked up, so an offer without a rewards container still
    // appears with its price.
    offer.SetActive(true);
    GameObject* rewards = offer.Find("RewardsContainer");
    if (!rewards)
        return;
    if (picture)
        if (GameObject* coin = rewards->Find("coin/img-coin"))
            if (Image* image = coin->GetComponent<Image>()) {
                image->SetSprite(*picture);
                // Has to follow SetSprite, because the native size is that of the sprite just set.
                image->SetNativeSize();
                // Pictures with these numbers in their names are placed 20 units up; the others
                // keep the position they have.
                if (picture->find("30000") != std::string::npos || picture->find("55000") != std::string::npos)
                    if (auto* rect = coin->GetComponent<RectTransform>())
                        rect->SetAnchoredPosition({ 0, 20 });
            }
    // All groups are hidden first, so a reward shown at an earlier opening does not linger when
    // this entry lacks it.
    for (const char* group : { "coin", "Power1", "Power2" })
        ShowAt(*rewards, group, false);
    for (const PurchaseRewards& line : entry.purchaserewardsdata) {
        // A zero reward leaves its group hidden.
        if (line.rewardvalue == 0)
            continue;
        const std::string amount = EnUsFormat::Integer(line.rewardvalue);
        if (line.rewardtype == "coin") {
            ShowAt(*rewards, "coin", true);
            SetTextAt(*rewards, "coin/txt-rVal", amount);
        } else if (line.rewardtype == "bomb" || line.rewardtype == "rotate") {
            // Bombs go to Power1 and rotations to Power2, with amounts such as "x3"; a type that
            // is neither these nor coins shows nothing.
            const std::string group = line.rewardtype == "bomb" ? "Power1" : "Power2";
            ShowAt(*rewards, group, true);
            SetTextAt(*rewards, group + "/txt-rVal", "x" + amount);
        }
    }
}

void SpecialSaleOfferScreen::OnMoreDealButton()
{
    // CloseTop takes whatever is on top, so without this check a press could close another popup.
    if (!ButtonPair::IsOnTop(Owner().Name()))
        return;
    // This popup is closed before the shop is opened, while it is still the one on top.
    ButtonPair::CloseTop();
    if (StackManager* stack = StackManager::Instance())
        stack->SpawnUIScreen("CoinShopPopup_WSA", false, true);
}

void SpecialSaleOfferScreen::OnBackButton()
{
    if (ButtonPair::IsOnTop(Owner().Name()))
        ButtonPair::CloseTop();
}

nlohmann::json SpecialSaleOfferScreen::DumpState()
{
    return { { "nonPayer", isUserNonPayer }, { "spendLevel", HighestInAppAmount }, { "offers", m_shown } };
}

} // namespace tessivo
