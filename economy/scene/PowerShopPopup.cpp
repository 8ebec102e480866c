/*
 * Sells bomb or rotate powers for coins or for a watched video. Shortly after opening, PowerCall
 * turns a remote list into offers and fills one row per offer; a row's position is also the index
 * of its offer. A coin purchase and a finished video both store that index in objValue and end in
 * CallPowerCount, which credits the power and tells a running game. Coins are taken before that
 * call, and the popup closes after it.
 */
#include "economy/scene/PowerShopPopup.h"

#include "ads/RewardedAdListener.h"
#include "core/Locator.h"
#include "core/Log.h"
#include "economy/scene/EconomyScene.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "locale/LocaleManager.h"
#include "locale/LocalizationExtention.h"
#include "profile/UserProfile.h"
#include "services/RemoteConfig.h"
#include "shell/ButtonPair.h"
#include "shell/GameplayLink.h"
#include "shell/InputController.h"
#include "shell/StackManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace tessivo {

namespace {

// The whole text has to be a number: "12" gives 12, while "12a", an empty text or a value too
// large for int gives nothing. Comparing the end pointer is what rejects trailing characters.
std::optional<int> WholeNumber(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc {} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

bool IsVideo(std::string_view price)
{
    // The length is tested first because std::equal reads as many characters of "video" as the
    // price has. Case is ignored, so "Video" matches; the cast is needed because tolower is
    // undefined for negative char values.
    return price.size() == 5 && std::equal(price.begin(), price.end(), "video", [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

} // namespace

// Reads "price_count" entries separated by commas. In "video_1,100_2" the first comma is at 7,
// which gives "video" with count 1; start moves to 8, and the rest gives 100 coins with count 2.
// The end is then 13, start becomes 14 and the loop stops.
std::vector<PowerOffer> ParsePowerOffers(const std::string& list)
{
    std::vector<PowerOffer> offers;
    std::size_t start = 0;
    // With <= an empty list still gives one empty entry, and so does a trailing comma.
    while (start <= list.size()) {
        // When no comma is left, find returns npos; the minimum turns that into the end of the
        // list.
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::string_view entry = std::string_view(list).substr(start, comma - start);
        const std::size_t underscore = entry.find('_');
        PowerOffer offer;
        // Without an underscore the position is npos and the whole entry becomes the price; the
        // count then stays missing and is stored as 0.
        offer.price = std::string(entry.substr(0, underscore));
        offer.video = IsVideo(offer.price);
        if (!offer.video)
            offer.coins = WholeNumber(offer.price);
        const auto count = underscore == std::string_view::npos ? std::nullopt : WholeNumber(entry.substr(underscore + 1));
        offer.count = count.value_or(0);
        if ((!offer.video && !offer.coins) || !count)
            Log::Warning("power shop: offer \"", entry, "\" is not a price and a count; it sells nothing");
        // A malformed entry is kept, so the offers after it stay on their own rows and indices.
        offers.push_back(offer);
        start = comma + 1;
    }
    return offers;
}

// The video and the coin shop open only while this shop is on top.
PowerShopPopup::PowerShopPopup()
{
    Action("OnFreeVideoButton", [this] {
        if (ButtonPair::IsOnTop(ScreenName))
            OnFreeVideoButton();
    });
    Action("OnAddCoinButton", [this] {
        if (ButtonPair::IsOnTop(ScreenName))
            OnAddCoinButton();
    });
    Action("OnCloseButton", [this] { OnCloseButton(); });
    ReportState([this] { return DumpState(); }, ScreenName);
}

void PowerShopPopup::OnEnable()
{
    ScreenBase::OnEnable();
    m_connections.Add(RewardedAdListener::OnAdVideoCompleted, [this](AdPlacement p) { OnAdVideoCompleted(p); });
    m_connections.Add(RewardedAdListener::OnAdVideoFailed, [](AdPlacement) {});
    // The first row leads to the video and the later ones to a coin purchase. A row without a
    // "btn" child or its button is skipped, and the remaining rows keep their index.
    for (std::size_t i = 0; i < powerObjects.size(); ++i) {
        GameObject* row = powerObjects[i].Get(Owner());
        GameObject* buy = row ? row->Find("btn") : nullptr;
        Button* button = buy ? buy->GetComponent<Button>() : nullptr;
        if (!button)
            continue;
        // Captured by value, so each handler keeps its own row number after the loop has ended.
        const int index = static_cast<int>(i);
        if (index == 0)
            m_connections.Add(button->OnClick, [this] { OnFreeVideoButtonPressed(); });
        else
            m_connections.Add(button->OnClick, [this, index] { OnCoinButtonPressed(index); });
    }
    // The opener sets the kind right after the stack hands the popup over, so the offers come a moment later.
    Invoke("PowerCall", 0.001, [this] { PowerCall(); });
}

void PowerShopPopup::OnDisable()
{
    ScreenBase::OnDisable();
    // A video that completes after closing is then ignored and pays nothing.
    m_videoAsked = false;
    // The game resumes its multiplier bar when it hears this popup close.
}

void PowerShopPopup::OnDestroy() { OnDisable(); }

// Depends on thisPowerDataType being set. Any kind other than the bomb is shown as rotate, with
// the rotate list, texts and picture.
void PowerShopPopup::PowerCall()
{
    const RemoteConfigData& remote = Locator::Get<RemoteConfig>().remoteConfigData();
    const bool bomb = thisPowerDataType == GameDataType::BombPower;
    const std::string& list = bomb ? remote.bombpower_coin_shopvalue : remote.rotatepower_coin_shopvalue;
    m_offers = ParsePowerOffers(list);
    // The offers are written back as "price_count" from the parsed values, so DumpState shows what
    // was understood and not the raw remote text.
    PowerArrayValue.clear();
    for (const PowerOffer& offer : m_offers)
        PowerArrayValue.push_back(offer.price + "_" + std::to_string(offer.count));
    // Title and description come in pairs for the two kinds; desc_text_power is the bomb's
    // description. Exactly one pair is switched on.
    for (auto [link, shown] : { std::pair { &tiltle_text_bomb, bomb }, { &desc_text_power, bomb }, { &tiltle_text_rotate, !bomb }, { &desc_text_rotate, !bomb } })
        if (GameObject* o = link->Get(Owner()))
            o->SetActive(shown);
    const LocaleManager* locale = LocaleManager::Instance();
    for (std::size_t i = 0; i < powerObjects.size(); ++i) {
        GameObject* row = powerObjects[i].Get(Owner());
        if (!row)
            continue;
        // Rows past the offers are not shown: their button would sell nothing.
        row->SetActive(i < m_offers.size());
        if (i >= m_offers.size())
            continue;
        const PowerOffer& offer = m_offers[i];
        if (GameObject* picture = row->Find("img_bg/img_power"))
            if (Image* image = picture->GetComponent<Image>()) {
                image->SetSprite(bomb ? bombSprite : rotateSprite);
                image->SetNativeSize();
            }
        if (GameObject* value = row->Find("btn/value"))
            LocalizationExtention::setText(value->GetComponent<Text>(), offer.price);
        // A count of 1 takes the singular text and any other count the plural, with "###" replaced
        // by the number. Without a locale manager the old text stays.
        if (GameObject* desc = row->Find("desc"))
            if (locale)
                LocalizationExtention::setText(desc->GetComponent<Text>(),
                    locale->GetFormattedTextFromID(offer.count == 1 ? "txt_powerCount" : "txt_powersCount", TextFormation("###", std::to_string(offer.count))));
    }
}

// Returns null for an index outside the offers. The pointer leads into m_offers and is valid only
// until PowerCall fills that list again, so it should not be stored.
const PowerOffer* PowerShopPopup::Offer(int index) const
{
    return index >= 0 && index < static_cast<int>(m_offers.size()) ? &m_offers[static_cast<std::size_t>(index)] : nullptr;
}

// Buttons.

void PowerShopPopup::OnFreeVideoButton() { AskForOwnVideo(Placement, m_videoAsked); }

void PowerShopPopup::OnCoinButtonPressed(int value)
{
    Run(*this, "OnCoinButton", [this, value] {
        if (!ButtonPair::IsOnTop(ScreenName))
            return;
        // Stored only after the check that this popup is on top, so a refused press leaves the
        // earlier choice unchanged.
        objValue = value;
        OnCoinButton();
    }, {});
}

// Works on the offer at objValue, which the caller sets first. With an offer of 2 powers for 100
// coins, a balance of 80 opens the coin shop and spends nothing; a balance of 150 drops to 50, the
// 2 powers are credited and the popup closes.
void PowerShopPopup::OnCoinButton()
{
    const PowerOffer* offer = Offer(objValue);
    UserProfile* profile = UserProfile::Instance();
    // A video offer has no coin price, so it cannot be bought through this path.
    if (!offer || !offer->coins || !profile)
        return; // no coin offer at this index
    coinValue = *offer->coins;
    if (profile->GetTotalCoin() < coinValue) {
        StackManager::OpenShopScreen(); // over this popup, which keeps its offers
        return;
    }
    // Spending is a negative update, marked as spent coins. The balance was checked just above, so
    // it cannot fall below zero here.
    profile->UpdateTotalCoin(-coinValue, CoinType::spentCoins, false);
    CallPowerCount();
    OnCloseButton();
}

void PowerShopPopup::OnAddCoinButton() { StackManager::OpenShopScreen(); }

void PowerShopPopup::OnCloseButton()
{
    // A close never takes another screen away.
    if (ButtonPair::IsOnTop(ScreenName))
        ButtonPair::CloseTop();
}

// The video offer.

void PowerShopPopup::OnAdVideoCompleted(AdPlacement placement)
{
    // Other placements report through the same event, so the outcome counts only for this
    // placement and after an ask made here.
    if (placement != Placement || !m_videoAsked)
        return;
    // Cleared at once, so a repeated event during the short wait below cannot schedule a second
    // payout.
    m_videoAsked = false;
    if (auto* gate = InputController::Instance())
        gate->DisableInputForDelay(2);
    Invoke("OnVideoAdCompleted", 0.2, [this] { OnVideoAdCompleted(); });
}

void PowerShopPopup::OnVideoAdCompleted()
{
    // The index is set to 0 because objValue may still hold an earlier coin choice, for example
    // one that ended in the coin shop.
    if (const PowerOffer* first = Offer(0); first && first->video) {
        objValue = 0;
        CallPowerCount();
    }
    OnCloseButton();
}

// The shared last step of both ways to pay; it takes no coins itself. The kind is checked because
// the property can also be set to "Coin", which must not be credited as a power.
void PowerShopPopup::CallPowerCount()
{
    const PowerOffer* offer = Offer(objValue);
    UserProfile* profile = UserProfile::Instance();
    if (!offer || !profile || (thisPowerDataType != GameDataType::RotatePower && thisPowerDataType != GameDataType::BombPower))
        return;
    profile->UpdatePowerCount(thisPowerDataType, offer->count);
    // The profile is updated first and the game told afterwards. When no game is registered, only
    // the stored count changes.
    if (GameplayLink* game = Locator::Find<GameplayLink>()) {
        if (thisPowerDataType == GameDataType::BombPower)
            game->BombAddFromShopScreen();
        else
            game->RotatePowerVideoCompleteAnim();
    }
}

nlohmann::json PowerShopPopup::DumpState()
{
    nlohmann::json rows = nlohmann::json::array();
    for (std::size_t i = 0; i < powerObjects.size(); ++i) {
        GameObject* row = powerObjects[i].Get(Owner());
        // Any missing link in the chain, be it the row, the child or its text, gives an empty
        // string, so the report has an entry for every row.
        auto text = [row](const char* path) -> std::string {
            GameObject* o = row ? row->Find(path) : nullptr;
            const Text* t = o ? o->GetComponent<Text>() : nullptr;
            return t ? t->GetText() : "";
        };
        const GameObject* picture = row ? row->Find("img_bg/img_power") : nullptr;
        const Image* image = picture ? picture->GetComponent<Image>() : nullptr;
        // Uses the row's own active flag, which PowerCall sets, so the value does not depend on
        // whether the parents are visible.
        rows.push_back({ { "row", i }, { "shown", row && row->ActiveSelf() }, { "desc", text("desc") }, { "price", text("btn/value") },
            { "picture", image ? image->Sprite() : "" } });
    }
    return { { "kind", thisPowerDataType == GameDataType::BombPower ? "BombPower" : thisPowerDataType == GameDataType::RotatePower ? "RotatePower" : "other" },
        { "offers", PowerArrayValue }, { "rows", rows }, { "objValue", objValue }, { "coinValue", coinValue }, { "videoAsked", m_videoAsked } };
}

const PropertyTable& PowerShopPopup::Properties()
{
    using P = PropertyOf<PowerShopPopup>;
    using C = PowerShopPopup;
    // The kind is set by name through SetKind and read through Kind, unlike the sprites, which are
    // bound straight to their fields.
    static const PropertyTable table {
        P::Choice("thisPowerDataType", &C::Kind, &C::SetKind, { "Coin", "RotatePower", "BombPower" }),
        P::PathList("powerObject", &C::powerObjects),
        P::Field("bombSprite", &C::bombSprite),
        P::Field("rotateSprite", &C::rotateSprite),
        P::Path("tiltle_text_bomb", &C::tiltle_text_bomb),
        P::Path("tiltle_text_rotate", &C::tiltle_text_rotate),
        P::Path("desc_text_power", &C::desc_text_power),
        P::Path("desc_text_rotate", &C::desc_text_rotate),
        P::Path("MainCOntent", &C::MainCOntent),
    };
    return table;
}

} // namespace tessivo
