/*
 * Opens a gift box after a completed level. Enabling the screen hides its contents and starts
 * GiftRewardAnim, which reads the gifts from remote config, credits them straight away through
 * GiftSelection and RewardGift, and then plays the opening as a timed sequence. A coin gift leaves
 * its value in coinAmount, which decides whether the video button is offered and how much a
 * finished video adds. Disabling the screen hands control back to the game, which loads the next
 * level.
 */
#include "gameplay/screen/GiftRewardPopup.h"

#include "ads/AdController.h"
#include "ads/RewardedAdListener.h"
#include "core/Locator.h"
#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/screen/Gameplay.h"
#include "profile/UserProfile.h"
#include "services/RemoteConfig.h"
#include "shell/InputController.h"
#include "shell/OrientationDetector.h"
#include "shell/RewardedVideoAsk.h"
#include "shell/StackManager.h"
#include "shell/UIAudioController.h"

#include <cmath>

namespace tessivo {

namespace {
// Limits both the presents shown and the gifts granted: GiftRewardAnim cuts the configured list to
// this length before crediting.
constexpr int kSlots = 3;

const char* SpriteOf(GameDataType kind)
{
    // Any kind other than the two powers gets the coin icon, matching RewardGift, whose default
    // case credits coins.
    return kind == GameDataType::RotatePower ? "icon_rotate" : kind == GameDataType::BombPower ? "icon_bomb" : "icon_coin";
}
} // namespace

const PropertyTable& GiftRewardPopup::Properties()
{
    using P = PropertyOf<GiftRewardPopup>;
    using G = GiftRewardPopup;
    static const PropertyTable table {
        P::Path("box", &G::m_box),           P::Path("powers", &G::m_powers),     P::Path("middleGiftContainer", &G::m_middle),
        P::Path("welldone", &G::m_welldone), P::Path("reward", &G::m_reward),     P::Path("redVideoButton", &G::m_videoButton),
        P::Path("btnpurchase", &G::m_addCoins), P::Path("nextContinueButton", &G::m_continue),
        P::Path("potraitRewardBG", &G::m_background), P::Path("particles", &G::m_particles),
    };
    return table;
}

GiftRewardPopup::GiftRewardPopup()
{
    Action("OnCloseButton", [this] { OnCloseButtonPressed(); });
    Action("OnAddCoinButton", [this] { OnAddCoinButtonPressed(); });
    Action("OnVideoDoubleButton", [this] { OnVideoDoubleButtonPressed(); });
}

// Gives null when the container is missing or has too few children, and callers skip that slot.
// Negative slots are not checked for, so the index must start at 0.
GameObject* GiftRewardPopup::Present(int slot)
{
    GameObject* powers = m_powers.Get(Owner());
    return powers && slot < static_cast<int>(powers->ChildCount()) ? powers->Child(slot) : nullptr;
}

GameObject* GiftRewardPopup::Resting(int slot)
{
    GameObject* middle = m_middle.Get(Owner());
    return middle && slot < static_cast<int>(middle->ChildCount()) ? middle->Child(slot) : nullptr;
}

void GiftRewardPopup::OnEnable()
{
    ScreenBase::OnEnable();
    m_doubled = false;
    // An earlier showing may have switched this button off, either for lack of coins or after its
    // video was watched.
    if (GameObject* video = m_videoButton.Get(Owner()))
        video->SetActive(true);
    m_connections.Add(OrientationDetector::OnOrientationChanged,
                      [this](ScreenOrientation o) { HandleOnOrientationChanged(OrientationDetector::IsLandscape(o)); });
    m_connections.Add(RewardedAdListener::OnAdVideoCompleted, [this](AdPlacement p) { AdMobAds_OnAdVideoCompleted(p); });
    const OrientationDetector* detector = OrientationDetector::Instance();
    // The event reports changes, so the background for the current orientation is set once by
    // hand. Without a detector the portrait picture is used.
    HandleOnOrientationChanged(detector && OrientationDetector::IsLandscape(detector->currentOrientation));
    if (auto* sound = UIAudioController::Instance())
        sound->DisableBGSoundForUI(true);
    // Five seconds cover the opening: its waits add up to 0.5 + 3.5 + 0.3 + 0.1 = 4.4 seconds, and
    // the continue button then takes 0.4 more to grow.
    if (auto* input = InputController::Instance())
        input->DisableInputForDelay(5);
    // What shows before the box opens.
    for (int i = 0; i < kSlots; ++i) {
        if (GameObject* present = Present(i))
            present->SetActive(false);
        if (GameObject* resting = Resting(i))
            resting->SetActive(false);
    }
    for (GameObject* o : { m_continue.Get(Owner()), m_addCoins.Get(Owner()) })
        if (o)
            RectOf(*o).SetLocalScale({ 0, 0, 1 });
    // The video button is shrunk to nothing but stays active, because GiftRewardAnim later tests
    // its active flag before offering it.
    if (GameObject* video = m_videoButton.Get(Owner()))
        RectOf(*video).SetLocalScale({ 0, 0, 1 });
    for (GameObject* o : { m_welldone.Get(Owner()), m_reward.Get(Owner()) })
        if (o)
            RectOf(*o).SetLocalScale({ 0, 0, 1 });
    StartRoutine("GiftRewardAnim", GiftRewardAnim());
}

void GiftRewardPopup::OnDisable()
{
    ScreenBase::OnDisable();
    // The game under the screen starts again, once the stack has let this go.
    if (Gameplay* game = Gameplay::Instance()) {
        game->isLevelCompletedFlag = false;
        // The call is queued on the game, not on this screen, because this screen is being
        // disabled. The callback captures nothing and looks up the stack and the game afresh when
        // it runs.
        game->Invoke("GiftRewardPopupClosed", 0, [] {
            StackManager* stack = StackManager::Instance();
            // A level-completed popup left on top is closed before the next level loads, so it
            // does not stay over the new board.
            if (stack && stack->PeekScreenName() == "LevelCompletedPopup")
                stack->OnBackButtonPressed(true);
            if (Gameplay* g = Gameplay::Instance())
                g->LoadNextLevel();
        });
    }
}

void GiftRewardPopup::HandleOnOrientationChanged(bool landscape)
{
    if (GameObject* bg = m_background.Get(Owner()))
        if (auto* image = bg->GetComponent<Image>())
            image->SetSprite(landscape ? "gift_patti_landscape" : "gift_patti_portrait");
}

Routine GiftRewardPopup::GiftRewardAnim()
{
    co_await Wait::Seconds(0.5);
    if (auto* sound = UIAudioController::Instance())
        sound->OnPlayAudioOneShot("gift_reward");
    m_rewards = ParseGiftRewards(Locator::Get<RemoteConfig>().remoteConfigData().giftbarreward_lvlcomplt);
    if (m_rewards.size() > kSlots) {
        Log::Warning("gift reward: ", m_rewards.size(), " rewards, the screen shows and grants the first ", kSlots);
        // The list is cut before GiftSelection, so a gift beyond the third is neither shown nor
        // credited.
        m_rewards.resize(kSlots);
    }
    // Crediting happens here, ahead of the remaining waits, so leaving the screen during the
    // animation does not lose the gifts.
    GiftSelection();
    // The box shakes, its lid flies off and the presents rise out of it.
    GameObject* box = m_box.Get(Owner());
    if (box) {
        Ref<RectTransform> rect(&RectOf(*box));
        // The swing grows with t and makes about six turns back and forth over 2.4 seconds. At t =
        // 1 it stands near 2.1, not 0, which is why the completion handler straightens the box.
        TweenFromTo(0, 1, 2.4f, [rect](float t) {
            if (RectTransform* r = rect.Get())
                r->SetRotation(7.0f * t * std::sin(t * 38.0f));
        }).OnComplete([rect] {
            if (RectTransform* r = rect.Get())
                r->SetRotation(0);
        });
        if (GameObject* cap = box->Find("cap")) {
            auto& capRect = RectOf(*cap);
            const Vec2 at = capRect.AnchoredPosition();
            // The lid leaves at 2.5 seconds, just after the 2.4 second shake, and has faded out by
            // 3.1.
            TweenTo(capRect, "anchoredPosition", Vec2 { at.x + 120, at.y + 260 }, 0.5f).SetDelay(2.5f).SetEase(Ease::OutQuad);
            TweenTo(capRect, "rotation", 35.0f, 0.5f).SetDelay(2.5f);
            if (auto* capImage = cap->GetComponent<Image>())
                TweenTo(*capImage, "alpha", 0.0f, 0.4f).SetDelay(2.7f);
        }
    }
    for (int i = 0; i < static_cast<int>(m_rewards.size()); ++i)
        if (GameObject* present = Present(i)) {
            auto& rect = RectOf(*present);
            // Centres the row with a spacing of 150: three gifts sit at -150, 0 and 150, two at
            // -75 and 75, one at 0. The unsigned size() - 1 cannot wrap, because the loop body
            // does not run for an empty list.
            const float x = (static_cast<float>(i) - 0.5f * static_cast<float>(m_rewards.size() - 1)) * 150;
            rect.SetAnchoredPosition({ 0, 0 });
            // RewardGift has already made the present active; shrinking it with no wait in between
            // keeps it from showing at full size before its delay is over.
            rect.SetLocalScale({ 0, 0, 1 });
            TweenTo(rect, "scale", Vec3 { 1, 1, 1 }, 0.4f).SetDelay(2.8f + 0.1f * i).SetEase(Ease::OutBack);
            // The third present starts at 2.8 + 0.2 = 3.0 seconds and arrives at 3.5, exactly when
            // the wait below ends. Longer delays or a higher slot limit would need a longer wait.
            TweenTo(rect, "anchoredPosition", Vec2 { x, 190 }, 0.5f).SetDelay(2.8f + 0.1f * i).SetEase(Ease::OutQuad);
        }
    co_await Wait::Seconds(3.5);

    for (int i = 0; i < static_cast<int>(m_rewards.size()); ++i)
        if (GameObject* resting = Resting(i))
            resting->SetActive(true);
    co_await Wait::Seconds(0.3);

    // The presents come to rest in the row, their values under them.
    for (int i = 0; i < static_cast<int>(m_rewards.size()); ++i) {
        GameObject* present = Present(i);
        GameObject* resting = Resting(i);
        if (!present || !resting)
            continue;
        // The world position is saved and put back around the parent change, so the present does
        // not jump and the tween slides it from where it was seen.
        const Vec2 at = RectOf(*present).WorldPosition();
        present->SetParent(resting);
        RectOf(*present).SetWorldPosition(at);
        // The completion handler holds a checked reference, as the present may be destroyed before
        // the slide ends.
        Ref<GameObject> ref(present);
        TweenTo(RectOf(*present), "anchoredPosition", Vec2 { -40, 0 }, 0.2f).SetEase(Ease::Linear).OnComplete([ref] {
            if (GameObject* p = ref.Get())
                if (GameObject* value = p->Find("hint_value"))
                    value->SetActive(true);
        });
    }
    if (box)
        box->SetActive(false);
    co_await Wait::Seconds(0.1);

    GameObject* video = m_videoButton.Get(Owner());
    // Doubling is offered when there are coins to double; with powers alone coinAmount stays at 0
    // and the button is switched off below.
    if (video && video->ActiveSelf() && coinAmount > 0) {
        auto& rect = RectOf(*video);
        const Vec2 at = rect.AnchoredPosition();
        rect.SetLocalScale({ 1, 1, 1 });
        // Starts 168 below its place and slides up to it, so the layout's own position is the end
        // point and needs no number here.
        rect.SetAnchoredPosition({ at.x, at.y - 168 });
        TweenTo(rect, "anchoredPosition", at, 0.2f).SetEase(Ease::OutBack);
    } else if (video) {
        video->SetActive(false);
    }
    if (GameObject* next = m_continue.Get(Owner()))
        TweenTo(RectOf(*next), "scale", Vec3 { 1, 1, 1 }, 0.4f).SetEase(Ease::OutBack);
    if (GameObject* welldone = m_welldone.Get(Owner())) {
        auto& rect = RectOf(*welldone);
        const Vec2 at = rect.AnchoredPosition();
        rect.SetLocalScale({ 1, 1, 1 });
        rect.SetAnchoredPosition({ at.x, at.y + 500 });
        TweenTo(rect, "anchoredPosition", at, 0.2f).SetEase(Ease::Linear);
    }
    if (GameObject* reward = m_reward.Get(Owner()))
        TweenTo(RectOf(*reward), "scale", Vec3 { 1, 1, 1 }, 0.2f).SetEase(Ease::Linear);
    if (GameObject* add = m_addCoins.Get(Owner()))
        TweenTo(RectOf(*add), "scale", Vec3 { 1, 1, 1 }, 0.2f);
}

// Credits the gifts first and syncs the game once at the end, so a single sync covers all the
// powers granted. The particles child at index 1 is switched on only when at least two children
// exist.
void GiftRewardPopup::GiftSelection()
{
    if (GameObject* particles = m_particles.Get(Owner()))
        if (particles->ChildCount() > 1)
            particles->Child(1)->SetActive(true);
    for (int i = 0; i < static_cast<int>(m_rewards.size()); ++i)
        RewardGift(m_rewards[i], i);
    // Powers granted here belong to the game under the screen too.
    if (Gameplay* game = Gameplay::Instance())
        game->SyncPowers();
}

void GiftRewardPopup::RewardGift(const GiftReward& reward, int slot)
{
    GameObject* present = Present(slot);
    if (present) {
        present->SetActive(true);
        if (present->ChildCount() > 0)
            if (auto* image = present->Child(0)->GetComponent<Image>())
                image->SetSprite(SpriteOf(reward.kind));
        if (GameObject* value = present->Find("hint_value")) {
            // The amount stays hidden until the present has slid into its resting place, where
            // GiftRewardAnim shows it.
            value->SetActive(false);
            if (auto* text = value->GetComponent<Text>())
                text->SetText("x" + std::to_string(reward.value));
        }
    }
    // Credited and saved as the box opens, not when its animation ends.
    UserProfile* profile = UserProfile::Instance();
    // Without a profile the present is still dressed up above, but nothing is credited and
    // coinAmount is left alone, so this gift does not bring up the video button.
    if (!profile)
        return;
    switch (reward.kind) {
    case GameDataType::RotatePower:
    case GameDataType::BombPower:
        profile->UpdatePowerCount(reward.kind, reward.value);
        break;
    default:
        // Kept for the video button, the doubling credit and the thanks screen, which all read it
        // after this call has returned.
        coinAmount = reward.value;
        profile->UpdateTotalCoin(reward.value, CoinType::freeCoins, false);
        break;
    }
}

void GiftRewardPopup::OnCloseButtonPressed()
{
    if (StackManager* stack = StackManager::Instance())
        stack->OnBackButtonPressed(true);
}

void GiftRewardPopup::OnAddCoinButtonPressed() { StackManager::OpenShopScreen(); }

// This just asks for the video; the coins are added when AdMobAds_OnAdVideoCompleted receives the
// report for this placement.
void GiftRewardPopup::OnVideoDoubleButtonPressed() { AskForRewardedVideo(AdPlacement::GiftBarRewardPopup); }

void GiftRewardPopup::AdMobAds_OnAdVideoCompleted(AdPlacement placement)
{
    // Reports for other placements are ignored, and m_doubled lets one report through per showing,
    // since OnEnable clears it.
    if (placement != AdPlacement::GiftBarRewardPopup || m_doubled)
        return;
    m_doubled = true;
    // Two seconds without input outlast the half-second delay before the thanks screen, so the
    // popup cannot be closed by a tap in between.
    if (auto* input = InputController::Instance())
        input->DisableInputForDelay(2);
    // The coins are credited with the report; the thanks screen only says so.
    if (coinAmount > 0)
        if (UserProfile* profile = UserProfile::Instance())
            profile->UpdateTotalCoin(coinAmount, CoinType::freeCoins, false);
    Invoke("OnVideoAdCompleted", 0.5, [this] { OnVideoAdCompleted(); });
}

void GiftRewardPopup::OnVideoAdCompleted()
{
    if (AdController* ads = Locator::Find<AdController>())
        ads->OpenThanksForWatching(coinAmount, 0, 0, "GiftRewardPopup");
    // The button goes away even when no ad controller is found, because the doubling for this
    // showing has been used.
    if (GameObject* video = m_videoButton.Get(Owner()))
        video->SetActive(false);
}

} // namespace tessivo
