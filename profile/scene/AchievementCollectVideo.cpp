/*
 * Runs the popup that shows an achievement's coin reward and may offer a rewarded video for more.
 * OnEnable settles whether there is an offer, subscribes to the video results and starts Opening,
 * which leads through OnVideoAdCompleted to CoinGrant and its coin flight and counter. A completed
 * video credits twice the reward on top, then runs the same steps again with isFromWatchAd set.
 * The counter works on the balance text alone, never on the profile, and whoever spawns the popup
 * must set rewardValue right away.
 */
#include "profile/scene/AchievementCollectVideo.h"

#include "ads/AdController.h"
#include "ads/RewardedAdListener.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "locale/LocalizationExtention.h"
#include "profile/EnUsFormat.h"
#include "profile/UserProfile.h"
#include "profile/scene/AchievementScreen.h"
#include "shell/Constants.h"
#include "shell/FlyingCopy.h"
#include "shell/InputController.h"
#include "shell/RewardedVideoAsk.h"
#include "shell/StackManager.h"
#include "shell/UIAudioController.h"

#include <charconv>

namespace tessivo {

namespace {

// Does nothing when there is no input controller, and so does Unblock.
void Block(float seconds)
{
    if (auto* gate = InputController::Instance())
        gate->DisableInputForDelay(seconds);
}

void Unblock()
{
    if (auto* gate = InputController::Instance())
        gate->EnableInput(true);
}

} // namespace

AchievementCollectVideo::AchievementCollectVideo()
{
    // The second callback touches the watch button only while it is active, since ShowButtons
    // hides it once a video has paid.
    Action("OnVideoButton", [this] { OnVideoButton(); }, [this] {
        if (GameObject* watch = m_WatchVideoBtn.Get(Owner()))
            if (watch->ActiveSelf())
                if (auto* animator = watch->GetComponent<Animator>())
                    animator->SetTrigger("Idle");
    });
    Action("OnAddCoinButton", [] { StackManager::OpenShopScreen(); });
    Action("onOkBtn", [] {
        if (StackManager* stack = StackManager::Instance())
            stack->OnBackButtonPressed(true);
    });
    ReportState([this] {
        Text* value = m_CoinVal.Get(Owner());
        Text* balance = m_coinText.Get(Owner());
        return nlohmann::json { { "rewardValue", rewardValue }, { "isFromWatchAd", isFromWatchAd },
                                { "shown", value ? value->GetText() : "" }, { "balance", balance ? balance->GetText() : "" } };
    });
}

void AchievementCollectVideo::OnEnable()
{
    ScreenBase::OnEnable();
    // rewardValue is set right after the popup is spawned, so it is read later.
    Invoke("SetUITest", 0.1, [this] {
        // With 150 coins in the profile and a reward of 50 the balance text starts at 100, and the
        // counter later brings it to 150. This has to run before Counter, which reads its starting
        // point from that text; Opening waits 0.5 seconds before it even schedules the count.
        ShowAmount(rewardValue);
        // The balance already holds the reward: the counter shows it arrive.
        if (Text* balance = m_coinText.Get(Owner()))
            if (const UserProfile* profile = UserProfile::Instance())
                balance->SetText(EnUsFormat::Integer(profile->GetTotalCoin() - rewardValue));
    });
    // No video to show, no offer: the player just takes the reward.
    const AdController* videos = Locator::Find<AdController>();
    // Without an ad controller there is no offer either. The answer is taken once per enabling and
    // also picks the title.
    const bool offer = videos && videos->isRewardedAdAvailable();
    LocalizationExtention::setTextWithID(m_TitleText.Get(Owner()), offer ? "txtDoubleYourCoins" : "txt_congratulation");
    m_connections.Add(RewardedAdListener::OnAdVideoCompleted, [this](AdPlacement p) { AdMobAds_OnAdVideoCompleted(p); });
    m_connections.Add(RewardedAdListener::OnAdVideoFailed, [this](AdPlacement p) { AdMobAds_OnAdVideoFailed(p); });
    ShowButtons(offer);
    StartRoutine("Opening", Opening());
}

// The achievement screen gets the same call whether or not a video was watched; a scene without
// that screen is skipped.
void AchievementCollectVideo::OnDisable()
{
    ScreenBase::OnDisable();
    if (GameObject* screen = GetScene().FindByName("AchievementScreen"))
        if (auto* achievements = screen->GetComponent<AchievementScreen>())
            achievements->OnReawrdVideoScreenBack(false);
}

// Shows either the watch and decline pair or the single great button, never both sets.
void AchievementCollectVideo::ShowButtons(bool offer)
{
    if (GameObject* watch = m_WatchVideoBtn.Get(Owner()))
        watch->SetActive(offer);
    if (GameObject* decline = m_NoThanksVideoBtn.Get(Owner()))
        decline->SetActive(offer);
    if (GameObject* great = m_GreatVideoBtn.Get(Owner()))
        great->SetActive(!offer);
}

void AchievementCollectVideo::ShowAmount(int amount)
{
    if (Text* value = m_CoinVal.Get(Owner()))
        value->SetText(EnUsFormat::Integer(amount));
}

Routine AchievementCollectVideo::Opening()
{
    co_await Wait::Seconds(0.5);
    Block(4);
    // This step is not only for videos: with isFromWatchAd still false it plays the arrival of the
    // plain reward.
    Invoke("OnVideoAdCompleted", Constants::MethodInvokeDelay(), [this] { OnVideoAdCompleted(); });
    if (GameObject* glow = m_glowPar.Get(Owner()))
        glow->SetActive(true);
    co_await Wait::Seconds(0.2);
    ShowAmount(isFromWatchAd ? 3 * rewardValue : rewardValue);
    if (Text* sign = m_CoinSign.Get(Owner()))
        sign->SetText("+");
    co_await Wait::Seconds(0.2);
    // The pulse loops without end (-1), so its handle is kept for the video handler to pause it.
    if (Text* value = m_CoinVal.Get(Owner()))
        if (GameObject* parent = value->Owner().Parent())
            m_pulse = TweenTo(RectOf(*parent), "scale", Vec3 { 1.2f, 1.2f, 1 }, 0.5f).SetLoops(-1, LoopType::Yoyo);
    if (Text* title = m_TitleText.Get(Owner()))
        TweenTo(RectOf(title->Owner()), "scale", Vec3 { 1, 1, 1 }, 0.7f).SetEase(Ease::OutBack);
    // Both buttons are scaled although only one is active, because ShowButtons(false) can bring in
    // the great one after a video.
    for (Link<GameObject>* button : { &m_WatchVideoBtn, &m_GreatVideoBtn })
        if (GameObject* object = button->Get(Owner()))
            TweenTo(RectOf(*object), "scale", Vec3 { 1, 1, 1 }, 0.7f).SetEase(Ease::OutBack);
}

void AchievementCollectVideo::OnVideoAdCompleted()
{
    // Longer than the 2 second wait in CoinGrant, which ends by enabling input again.
    Block(2.5f);
    // amount is what the counter adds, while the text shows the total. For a reward of 50 the
    // first pass shows 50 and counts 50; after a video it shows 150 and counts only 100, as the
    // first 50 were already counted.
    const int amount = isFromWatchAd ? 2 * rewardValue : rewardValue;
    ShowAmount(isFromWatchAd ? 3 * rewardValue : rewardValue);
    StartRoutine("CoinGrant", CoinGrant(amount));
}

Routine AchievementCollectVideo::CoinGrant(int amount)
{
    StartRoutine("CoinFlight", CoinFlight());
    // Set before Counter starts, because Counter takes its number of steps from here. Neither
    // routine is awaited, so flight and count run side by side.
    coinRemain = amount;
    StartRoutine("Counter", Counter());
    co_await Wait::Seconds(2);
    Unblock();
}

Routine AchievementCollectVideo::CoinFlight()
{
    // Counter begins with the same wait, so the sound, the first coin and the first step of the
    // count come together.
    co_await Wait::Seconds(0.5);
    if (auto* audio = Locator::Find<UIAudioController>())
        audio->OnPlayAudioOneShot(CoinCollectSound);
    for (int i = 0; i < 9; ++i) {
        // The links are looked up afresh for each coin, as the objects may have changed during the
        // wait; if one is missing the flight ends there.
        RectTransform* origin = m_coinAnim.Get(Owner());
        RectTransform* target = m_targetObj.Get(Owner());
        GameObject* parent = origin ? origin->Owner().Parent() : nullptr;
        if (!origin || !target || !parent)
            co_return;
        FlyCopy(*this, target->Owner(), *parent, *origin, *target, 0.35f);
        co_await Wait::Seconds(0.04);
    }
}

// Reads the number back from the balance text, dropping the commas: "1,250" gives 1250. A missing
// or non-numeric text gives 0, since from_chars then leaves value alone.
int AchievementCollectVideo::ShownBalance()
{
    Text* balance = m_coinText.Get(Owner());
    std::string digits;
    for (char c : balance ? balance->GetText() : std::string())
        if (c != ',')
            digits += c;
    int value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

// Display only: the coins were credited when they were earned.
Routine AchievementCollectVideo::Counter()
{
    co_await Wait::Seconds(0.5);
    // Copied once, so a later change of coinRemain does not alter a running count. At zero the
    // loop body is skipped, and with it the division by count.
    const int count = coinRemain;
    for (int i = 0; i < count; ++i) {
        if (Text* balance = m_coinText.Get(Owner()))
            balance->SetText(EnUsFormat::Integer(ShownBalance() + 1));
        co_await Wait::Seconds(0.2 / count);
    }
}

// The outcome comes back through the two listener handlers below, and the completion one accepts
// only this same placement.
void AchievementCollectVideo::OnVideoButton() { AskForRewardedVideo(AdPlacement::Achievement); }

void AchievementCollectVideo::AdMobAds_OnAdVideoCompleted(AdPlacement placement)
{
    // Once per popup: a second report of the same video pays nothing more.
    if (placement != AdPlacement::Achievement || isFromWatchAd)
        return;
    // Set before the delayed step runs, which reads it to choose the larger amounts. With the
    // plain reward of 50 already in the balance, the 100 credited here make three times the
    // reward.
    isFromWatchAd = true;
    // Credited as the video reports it; the coins that fly after only show it.
    if (UserProfile* profile = UserProfile::Instance())
        profile->UpdateTotalCoin(2 * rewardValue, CoinType::freeCoins, false);
    // The handle is still empty if the video completes before Opening has started the pulse.
    if (m_pulse)
        m_pulse.Pause();
    LocalizationExtention::setTextWithID(m_TitleText.Get(Owner()), "txt_congratulation");
    ShowButtons(false);
    Block(2);
    Invoke("OnVideoAdCompleted", Constants::MethodInvokeDelay(), [this] { OnVideoAdCompleted(); });
}

// The placement is not looked at: any failed video lifts the input block, and the reward and
// buttons stay as they were.
void AchievementCollectVideo::AdMobAds_OnAdVideoFailed(AdPlacement) { Unblock(); }

const PropertyTable& AchievementCollectVideo::Properties()
{
    using P = PropertyOf<AchievementCollectVideo>;
    using C = AchievementCollectVideo;
    // Built on the first call and shared by all popups. isFromWatchAd and coinRemain are not in
    // it, being state of a running popup.
    static const PropertyTable table {
        P::Path("CoinVal", &C::m_CoinVal), P::Path("CoinSign", &C::m_CoinSign), P::Path("TitleText", &C::m_TitleText),
        P::Path("WatchVideoBtn", &C::m_WatchVideoBtn), P::Path("GreatVideoBtn", &C::m_GreatVideoBtn),
        P::Path("NoThanksVideoBtn", &C::m_NoThanksVideoBtn), P::Path("glowPar", &C::m_glowPar), P::Path("coinAnim", &C::m_coinAnim),
        P::Path("targetObj", &C::m_targetObj), P::Path("coinText", &C::m_coinText),
        P::Field("rewardValue", &C::rewardValue), P::Field("CoinCollectSound", &C::CoinCollectSound),
    };
    return table;
}

} // namespace tessivo
