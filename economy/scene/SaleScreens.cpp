#include "economy/scene/SaleScreens.h"

#include "core/AppServices.h"
#include "core/Locator.h"
#include "core/Log.h"
#include "economy/InAppDataManager.h"
#include "economy/SaleOffers.h"
#include "economy/scene/SingleDaySaleController.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "locale/LocaleManager.h"
#include "locale/LocalizationExtention.h"
#include "online/AWSManager.h"
#include "profile/EnUsFormat.h"
#include "profile/UserProfile.h"
#include "services/IpAddressManager.h"
#include "shell/AudioManager.h"
#include "shell/ButtonPair.h"
#include "shell/StackManager.h"
#include "shell/UIAudioController.h"

#include <array>
#include <sstream>

namespace tessivo {

namespace {

const SkuData* EntryOf(const std::string& shortName)
{
    const InAppDataManager* catalogue = InAppDataManager::instance();
    return catalogue ? catalogue->GetSkuDataForKey(Locator::Get<AppServices>().Identifier() + "." + shortName) : nullptr;
}

Text* TextAt(GameObject& under, const std::string& path)
{
    GameObject* o = under.Find(path);
    return o ? o->GetComponent<Text>() : nullptr;
}

void SetTextAt(GameObject& under, const std::string& path, const std::string& text)
{
    if (Text* t = TextAt(under, path))
        t->SetText(text);
}

void ShowAt(GameObject& under, const std::string& path, bool shown)
{
    if (GameObject* o = under.Find(path))
        o->SetActive(shown);
}

double SaleSpendLevel()
{
    const SingleDaySaleController* sale = SingleDaySaleController::Instance();
    return sale ? sale->HighestInAppAmount : 0;
}

} // namespace

// ---- the show counter ------------------------------------------------------

void ShopScreenDataController::Awake()
{
    Locator::ProvideFirst<ShopScreenDataController>(this);
}

void ShopScreenDataController::OnDestroy()
{
    Locator::Withdraw<ShopScreenDataController>(this);
}

std::string ShopScreenDataController::UserType(bool isFromSaleScreen, bool isNonPaying, double amount)
{
    const UserProfile* profile = UserProfile::Instance();
    return (profile ? profile->PlatForm : std::string("Google")) + "_" + (isFromSaleScreen ? "Sale_" : "Shop_") + ShowCounterTier(isNonPaying, amount);
}

void ShopScreenDataController::PassData(bool isFromSaleScreen, bool isNonPaying, double amount, bool isMoreOfferPressed)
{
    AWSManager* cloud = AWSManager::Instance();
    const IpAddressManager* clock = IpAddressManager::Instance();
    if (!cloud || (clock && clock->isTestDevice) || cloud->UniqueId().empty())
        return;
    const std::string key = UserType(isFromSaleScreen, isNonPaying, amount);
    cloud->UpdateDataInAWS(Table,
                           AWSManager::FixedKeys({ { "UserType", key, DataType::String }, { "Data_Id", "1", DataType::Number } }),
                           { { isMoreOfferPressed ? "MoreDealShow" : "BestDealShow", "1", DataType::Number } }, UpdateExpressionType::ADD,
                           [key](bool done) { Log::Info("sale show counter ", key, done ? ": counted" : ": not counted"); });
}

// ---- the single-offer popup --------------------------------------------------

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
    m_connections.Add(SingleDaySaleController::OnSingleDaySaleResponse, [](bool running) {
        if (!running)
            if (StackManager* stack = StackManager::Instance())
                stack->OnBackButtonPressed(true);
    });
    Fill();
    if (m_shownOffer == 0) {
        // Opened with no running sale: an empty panel sells nothing, so it goes as if the sale had just ended
        // (a frame later, once the stack holds it).
        Invoke("OnBackButton", 0, [this] { OnBackButton(); });
        return;
    }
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
    CancelInvoke("StartDiscountBadgeAnimation");
    CancelInvoke("OnBackButton");
}

void SingleDaySaleScreen::Fill()
{
    m_shownOffer = 0;
    const SingleDaySaleController* sale = SingleDaySaleController::Instance();
    const SingleDaySaleInfo* offer = sale ? sale->GetOfferToDisplay(0) : nullptr;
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
    if (GameObject* rewards = RewardPanel.Get(Owner()))
        rewards->SetActive(true);
    if (priceElement) {
        priceElement->SetActive(true);
        SetTextAt(*priceElement, "Text", entry->price);
        SetTextAt(*priceElement, "previous-discount/txt-prevoius-discount", entry->actualprice);
    }
    if (GameObject* rewards = RewardPanel.Get(Owner()))
        for (const PurchaseRewards& line : entry->purchaserewardsdata) {
            const char* group = line.rewardtype == "coin" ? "Coin/Text" : line.rewardtype == "bomb" ? "Bomb/Text" : line.rewardtype == "rotate" ? "Rotate/Text" : nullptr;
            if (group)
                SetTextAt(*rewards, group, EnUsFormat::Integer(line.rewardvalue));
        }
    if (Text* description = txtDescription.Get(Owner())) {
        const LocaleManager* texts = LocaleManager::Instance();
        description->SetText(texts ? texts->GetFormattedTextFromID("txt_coinCount", TextFormation("###", entry->rewardtext)) + " + "
                                         + texts->GetTextFromID("txtAllPowers")
                                   : entry->rewardtext);
    }
    const bool usd = InAppDataManager::instance()->CurruncyCode == "USD";
    if (usd) {
        if (Text* old = txtOldPrice.Get(Owner()))
            old->SetText(entry->actualprice);
    } else if (priceElement) {
        ShowAt(*priceElement, "previous-discount/txt-prevoius-discount/img-cross", false);
        ShowAt(*priceElement, "previous-discount", false);
    }
    if (Text* percent = txtPercentOff.Get(Owner()))
        percent->SetText(EnUsFormat::Integer(entry->discount) + "%");
    if (Text* set = txtSetPercentOff.Get(Owner()))
        set->SetText(EnUsFormat::Integer(entry->discount));
}

void SingleDaySaleScreen::OnBackButton()
{
    if (ButtonPair::IsOnTop(Owner().Name()))
        ButtonPair::CloseTop();
}

nlohmann::json SingleDaySaleScreen::DumpState() { return { { "offer", m_shownOffer } }; }

// ---- the tiered popup ------------------------------------------------------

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
    if (HighestInAppAmount > 0)
        isUserNonPayer = false;
    std::vector<std::string> pictures;
    std::istringstream words(GiftImageArry);
    for (std::string word; words >> word;)
        pictures.push_back(word);
    m_shown.clear();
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

void SpecialSaleOfferScreen::setUpOffer(GameObject& offer, const SkuData& entry, const std::string* picture)
{
    SetTextAt(offer, "imgDiscount/Text", EnUsFormat::Integer(entry.discount) + (isUserNonPayer ? "x" : "%"));
    LocalizationExtention::setTextWithID(TextAt(offer, "imgDiscount/Text1"), isUserNonPayer ? "txtValue" : "txtMore");
    const bool mostPopular = isUserNonPayer && offer.Name() == "Offer-2";
    ShowAt(offer, "imgDiscount/Offer_Bottom", mostPopular);
    if (mostPopular)
        LocalizationExtention::setTextWithID(TextAt(offer, "imgDiscount/Offer_Bottom/Text"), "txt_Mostpopular");
    SetTextAt(offer, "btnBuy/Text", entry.price);
    offer.SetActive(true);
    GameObject* rewards = offer.Find("RewardsContainer");
    if (!rewards)
        return;
    if (picture)
        if (GameObject* coin = rewards->Find("coin/img-coin"))
            if (Image* image = coin->GetComponent<Image>()) {
                image->SetSprite(*picture);
                image->SetNativeSize();
                if (picture->find("30000") != std::string::npos || picture->find("55000") != std::string::npos)
                    if (auto* rect = coin->GetComponent<RectTransform>())
                        rect->SetAnchoredPosition({ 0, 20 });
            }
    for (const char* group : { "coin", "Power1", "Power2" })
        ShowAt(*rewards, group, false);
    for (const PurchaseRewards& line : entry.purchaserewardsdata) {
        if (line.rewardvalue == 0)
            continue;
        const std::string amount = EnUsFormat::Integer(line.rewardvalue);
        if (line.rewardtype == "coin") {
            ShowAt(*rewards, "coin", true);
            SetTextAt(*rewards, "coin/txt-rVal", amount);
        } else if (line.rewardtype == "bomb" || line.rewardtype == "rotate") {
            const std::string group = line.rewardtype == "bomb" ? "Power1" : "Power2";
            ShowAt(*rewards, group, true);
            SetTextAt(*rewards, group + "/txt-rVal", "x" + amount);
        }
    }
}

void SpecialSaleOfferScreen::OnMoreDealButton()
{
    if (!ButtonPair::IsOnTop(Owner().Name()))
        return;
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
