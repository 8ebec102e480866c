/*
 * Runs one daily reward from the card tap to the payout. A tap goes through the button gate to
 * Pick, which draws the reward, closes the day, swaps the buttons and pays through GrantReward;
 * coins then fly to the balance in a timed routine. The double button only asks for a video and
 * sets a mark. When that video completes, the mark and the remembered reward lead to a second
 * GrantReward, so rewardData has to be set before the offer is shown.
 */
#include "economy/scene/DailyRewardPopup.h"

#include "ads/RewardedAdListener.h"
#include "core/Locator.h"
#include "core/Random.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "economy/scene/DailyRewardManager.h"
#include "economy/scene/EconomyScene.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "economy/InAppDataManager.h"
#include "locale/LocalizationExtention.h"
#include "profile/UserProfile.h"
#include "profile/links/AchievementLink.h"
#include "services/links/AnalyticsLink.h"
#include "shell/ButtonPair.h"
#include "shell/FlyingCopy.h"
#include "shell/InputController.h"
#include "shell/MainMenu.h"
#include "shell/UIAudioController.h"

namespace tessivo {

namespace {

void SetShown(Link<GameObject>& link, const GameObject& owner, bool shown)
{
    if (GameObject* o = link.Get(owner))
        o->SetActive(shown);
}

// Counts as shown only if the parents are active too; a link that finds nothing reads as hidden.
bool Shown(Link<GameObject>& link, const GameObject& owner)
{
    GameObject* o = link.Get(owner);
    return o && o->ActiveInHierarchy();
}

const char* KindName(GameDataType type)
{
    switch (type) {
    case GameDataType::Coin: return "Coin";
    case GameDataType::RotatePower: return "RotatePower";
    case GameDataType::BombPower: return "BombPower";
    default: return "other";
    }
}

} // namespace

// The buttons under the reward act only while the popup is on top. OK and "no thanks" both keep the single
// reward and leave.
DailyRewardPopup::DailyRewardPopup()
{
    Action("onDoubleRewardBtn", [this] {
        // The mark is passed by reference, so AskForOwnVideo can set it before the video starts
        // and OnAdVideoCompleted can recognise the outcome as this popup's.
        if (ButtonPair::IsOnTop(ScreenName))
            AskForOwnVideo(Placement, m_videoAsked);
    });
    auto leave = [] {
        if (ButtonPair::IsOnTop(ScreenName))
            ButtonPair::CloseTop();
    };
    Action("onOkBtn", leave);
    Action("onCloseBtn", leave);
    ReportState([this] { return DumpState(); }, ScreenName);
}

void DailyRewardPopup::OnEnable()
{
    ScreenBase::OnEnable();
    m_connections.Add(RewardedAdListener::OnAdVideoCompleted, [this](AdPlacement p) { OnAdVideoCompleted(p); });
    m_connections.Add(RewardedAdListener::OnAdVideoFailed, [](AdPlacement) {}); // the single reward stays, and the offer
    // Links that find no object, or objects without a button, are passed over. The handler holds a
    // Ref instead of the raw pointer and looks the card up again at the click, because the card
    // may be gone by then.
    for (Link<GameObject>& link : cards)
        if (GameObject* card = link.Get(Owner()))
            if (Button* button = card->GetComponent<Button>())
                m_connections.Add(button->OnClick, [this, ref = Ref<GameObject>(card)] {
                    if (GameObject* c = ref.Get())
                        onCardSelected(*c);
                });
    // Coin changes from anywhere refresh the balance, including this popup's own payouts; the
    // power kinds are ignored because only coins are displayed here.
    m_connections.Add(UserProfile::OnGameDataUpdatedEvent, [this](GameDataType type, int) {
        if (type == GameDataType::Coin)
            ShowBalance();
    });
    ShowBalance();
}

void DailyRewardPopup::ShowBalance()
{
    if (const UserProfile* profile = UserProfile::Instance())
        LocalizationExtention::setText(coinsText.Get(Owner()), GroupedWholeNumber(std::to_string(profile->GetTotalCoin())));
}

void DailyRewardPopup::OnDisable()
{
    ScreenBase::OnDisable();
    // With the mark dropped, a video that completes after the popup has closed no longer pays a
    // double.
    m_videoAsked = false;
    // The menu looks for further popups and refreshes its notification state only now, when this
    // screen has gone and the reward may have been collected.
    if (MainMenu* menu = MainMenu::Instance()) {
        menu->CheckForOtherPopups();
        menu->OnNotificationStatus();
    }
}

// Calls the base's OnDisable and not this class's own, so destroying the popup does not make the
// main menu look for further popups.
void DailyRewardPopup::OnDestroy() { ScreenBase::OnDisable(); }

void DailyRewardPopup::PlayClip(const std::string& clip)
{
    if (auto* audio = Locator::Find<UIAudioController>())
        audio->OnPlayAudioOneShot(clip);
}

// The pick.

void DailyRewardPopup::onCardSelected(GameObject& card)
{
    // The pick goes through Run and may start after this call has returned, so the card is held by
    // Ref and checked again inside.
    Run(*this, "onCardSelected", [this, ref = Ref<GameObject>(&card)] {
        if (GameObject* c = ref.Get())
            Pick(*c);
    }, { 0.5f, Sound::Tap, 0 });
}

void DailyRewardPopup::Pick(GameObject& card)
{
    // One card per opening: a second tap that slipped through the gate turns nothing.
    if (m_picked || !ButtonPair::IsOnTop(ScreenName))
        return;
    // Set before anything is drawn or paid, so a repeated call returns at the check above.
    m_picked = true;
    // The other cards make way for the one turned.
    for (Link<GameObject>& link : cards)
        if (GameObject* other = link.Get(Owner()); other && other != &card)
            other->SetActive(false);
    if (auto* achievements = Locator::Find<AchievementLink>())
        achievements->UpdateAchievementsProgress(3, 1, false);
    // From here on the player leaves through OK or "no thanks", one of which is shown below once
    // the kind of reward is known.
    SetShown(closeBtn, Owner(), false);
    Random* random = Locator::Find<Random>();
    // Without a random source the draw is 100, which DailyRewardForDraw turns into one bomb power.
    m_draw = random ? random->RangeInclusive(1, 100) : 100;
    const RewardData reward = DailyRewardForDraw(m_draw);
    // Kept for the video's outcome, which pays this same reward again without a new draw.
    rewardData = reward;
    if (auto* gate = InputController::Instance())
        gate->DisableInputForDelay(2);
    // Only coins can be doubled. A coin reward shows the double button with "no thanks"; a power
    // shows OK alone.
    const bool coins = reward.RewardType == GameDataType::Coin;
    if (GameObject* button = doubleRewardBtn.Get(Owner())) {
        button->SetActive(coins);
        if (coins) {
            // Starts from nothing so that the button grows to full size over a quarter of a
            // second.
            RectOf(*button).SetLocalScale({ 0, 0, 1 });
            TweenTo(RectOf(*button), "scale", Vec3 { 1, 1, 1 }, 0.25f);
        }
    }
    SetShown(nothanks_text, Owner(), coins);
    SetShown(okBtn, Owner(), !coins);
    SetShown(cardAnimBlackBg, Owner(), true);
    if (GameObject* reveal = cardAnimObj.Get(Owner())) {
        // The position is copied before the tapped card is hidden, so the reveal appears exactly
        // where the card was and then moves from there.
        RectOf(*reveal).SetWorldPosition(RectOf(card).WorldPosition());
        card.SetActive(false);
        PlayClip(cardFlipSound);
        reveal->SetActive(true);
        // From the tapped card it comes up to the middle, where it has room.
        if (RectTransform* spot = revealSpot.Get(Owner()))
            TweenTo(RectOf(*reveal), "anchoredPosition", spot->AnchoredPosition(), 0.3f);
    }
    // The day is collected before it pays: a run that ends in between leaves nothing both paid and open.
    if (auto* manager = DailyRewardManager::Instance())
        manager->DailyRewardCollected();
    Settings& stored = Locator::Get<Settings>();
    stored.Set(setting::CollectedDRCnt, stored.Get(setting::CollectedDRCnt) + 1);
    GrantReward(reward, false);
}

// Each call pays the single value; doubling comes from calling it a second time. For 150 coins the
// pick pays 150 and shows 150, then the video pays another 150 and shows 300. Passing doubled for
// a reward that was not paid before would show twice what was credited.
void DailyRewardPopup::GrantReward(const RewardData& reward, bool doubled)
{
    UserProfile* profile = UserProfile::Instance();
    // Without a profile nothing is paid, and the picture and text stay as they were.
    if (!profile)
        return;
    const std::string shown = std::to_string(doubled ? 2 * reward.Value : reward.Value);
    Image* picture = RewardImg.Get(Owner());
    GameObject* powerBg = picture ? picture->Owner().Find("img_PowerBG") : nullptr;
    GameObject* powerImage = picture ? picture->Owner().Find("img_PowerImage") : nullptr;
    switch (reward.RewardType) {
    case GameDataType::Coin:
        profile->UpdateTotalCoin(reward.Value, CoinType::freeCoins, false);
        if (picture) {
            picture->SetEnabled(true);
            // The sprite list is read by position: 0 is the coin, 2 the rotate power and 3 the
            // bomb power. Reordering the list would change the pictures.
            picture->SetSprite(reward_sprites[0]);
            picture->SetNativeSize();
        }
        LocalizationExtention::setFormattedTextWithID(rewadTxt.Get(Owner()), "txt_coinCount", TextFormation("###", shown));
        // After the pick the coins wait 3 seconds, leaving time for the reveal; after the video
        // the card is already open, so half a second is enough.
        StartRoutine("CoinFly", CoinFly(doubled ? 0.5f : 3.0f));
        break;
    case GameDataType::RotatePower:
    case GameDataType::BombPower:
        profile->UpdatePowerCount(reward.RewardType, reward.Value);
        // Powers are drawn by the child image, so the parent picture is switched off while its
        // object stays active to keep that child visible.
        if (picture)
            picture->SetEnabled(false);
        if (powerBg)
            powerBg->SetActive(false);
        if (powerImage) {
            powerImage->SetActive(true);
            if (Image* image = powerImage->GetComponent<Image>()) {
                image->SetSprite(reward_sprites[reward.RewardType == GameDataType::RotatePower ? 2 : 3]);
                image->SetNativeSize();
            }
        }
        LocalizationExtention::setText(rewadTxt.Get(Owner()), shown);
        break;
    default:
        break;
    }
}

// Shows coins that GrantReward has already credited, so stopping early costs the player nothing.
// Links are resolved again after the waits because the objects may disappear while the routine is
// suspended.
Routine DailyRewardPopup::CoinFly(float delay)
{
    co_await Wait::Seconds(delay);
    GameObject* reveal = cardAnimObj.Get(Owner());
    if (GameObject* purchase = reveal && reveal->Parent() ? reveal->Parent()->Find("btnPurchase") : nullptr) {
        purchase->SetActive(true);
        TweenTo(RectOf(*purchase), "scale", Vec3 { 1, 1, 1 }, 0.2f);
    }
    co_await Wait::Seconds(0.2);
    RectTransform* origin = coinImg.Get(Owner());
    if (!origin)
        co_return;
    origin->Owner().SetActive(true);
    PlayClip(CoinCollectSound);
    // Nine copies leave 0.04 seconds apart and fly for 0.35 each. The last starts about 0.32
    // seconds after the first, so they overlap as a stream that lasts roughly 0.67 seconds.
    for (int i = 0; i < 9; ++i) {
        origin = coinImg.Get(Owner());
        RectTransform* target = AnimTarget.Get(Owner());
        GameObject* parent = origin ? origin->Owner().Parent() : nullptr;
        if (!origin || !target || !parent)
            co_return;
        GameObject* coin = FlyCopy(*this, origin->Owner(), *parent, *origin, *target, 0.35f);
        // Only the copy loses its label; the original coin keeps its own.
        if (Text* label = coin->GetComponentInChildren<Text>(true))
            label->SetEnabled(false);
        ++m_coinsFlown;
        co_await Wait::Seconds(0.04);
    }
}

// The double.

void DailyRewardPopup::OnAdVideoCompleted(AdPlacement placement)
{
    // The completion event is shared by all placements, so it counts only for this placement,
    // after an ask from this popup, and with a coin reward already drawn.
    if (placement != Placement || !m_videoAsked || !rewardData || rewardData->RewardType != GameDataType::Coin)
        return;
    // Cleared before paying, so a second completion event for the same video is turned away by the
    // check above.
    m_videoAsked = false;
    // The offer is used up: the double button and "no thanks" give way to OK, which leaves in the
    // same way.
    SetShown(doubleRewardBtn, Owner(), false);
    SetShown(nothanks_text, Owner(), false);
    SetShown(okBtn, Owner(), true);
    GrantReward(*rewardData, true);
    if (auto* analytics = Locator::Find<AnalyticsLink>())
        analytics->LogWatchVideoOtherLocationEvent("dailyreward_double");
}

// Leaving.

nlohmann::json DailyRewardPopup::DumpState()
{
    // Reports what is really visible, looked up at the time of the call, beside the internal
    // marks, so a mismatch between the two can be seen.
    nlohmann::json state { { "picked", m_picked }, { "doubleOffered", Shown(doubleRewardBtn, Owner()) }, { "noThanks", Shown(nothanks_text, Owner()) },
        { "ok", Shown(okBtn, Owner()) }, { "close", Shown(closeBtn, Owner()) }, { "coinsFlown", m_coinsFlown }, { "videoAsked", m_videoAsked } };
    // The reward is null until a card is picked, which tells "nothing drawn yet" from a drawn
    // reward.
    if (rewardData)
        state["reward"] = { { "draw", m_draw }, { "type", KindName(rewardData->RewardType) }, { "value", rewardData->Value } };
    else
        state["reward"] = nullptr;
    const Text* text = rewadTxt.Get(Owner());
    state["rewardText"] = text ? text->GetText() : "";
    return state;
}

const PropertyTable& DailyRewardPopup::Properties()
{
    using P = PropertyOf<DailyRewardPopup>;
    using C = DailyRewardPopup;
    // Built once, on first use. The strings are the property names and need not match the fields:
    // "card" fills the list called cards. Renaming a string breaks the data that uses it; renaming
    // a field does not.
    static const PropertyTable table {
        P::PathList("card", &C::cards),
        P::Path("cardAnimObj", &C::cardAnimObj),
        P::Path("cardAnimBlackBg", &C::cardAnimBlackBg),
        P::Path("doubleRewardBtn", &C::doubleRewardBtn),
        P::Path("nothanks_text", &C::nothanks_text),
        P::Path("okBtn", &C::okBtn),
        P::Path("closeBtn", &C::closeBtn),
        P::Path("RewardImg", &C::RewardImg),
        P::Path("rewadTxt", &C::rewadTxt),
        P::Path("coinImg", &C::coinImg),
        P::Path("AnimTarget", &C::AnimTarget),
        P::Path("revealSpot", &C::revealSpot),
        P::Path("coinsText", &C::coinsText),
        P::Field("cardFlipSound", &C::cardFlipSound),
        P::Field("CoinCollectSound", &C::CoinCollectSound),
    };
    return table;
}

} // namespace tessivo
