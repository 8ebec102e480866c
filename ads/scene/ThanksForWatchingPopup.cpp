/*
 * Shows what was just credited and animates it. Open spawns the screen and fills in the amounts,
 * Start shows the balance as it was before the payment, and 0.2 s later ShowRows fills the rows.
 * When coins were paid it also starts two timer chains that run side by side: CountUp raises the
 * number and CoinFlight launches the coins. Both re-arm themselves through Invoke and stop at
 * their own limits. OnOkButton closes the popup and acts on the name of the parent screen.
 */
#include "ads/scene/ThanksForWatchingPopup.h"

#include "core/Locator.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "locale/Locale_FormattedText.h"
#include "profile/UserProfile.h"
#include "shell/InputController.h"
#include "shell/StackManager.h"
#include "shell/UIAudioController.h"
#include "shell/links/GameOverLink.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace tessivo {

namespace {

constexpr const char* kName = "ThanksForWatchingPopup";

int TotalCoins()
{
    const UserProfile* profile = UserProfile::Instance();
    return profile ? profile->GetTotalCoin() : 0;
}

// Fills one reward row and hides the text's parent when nothing of that kind was paid, so a count
// of 0 leaves no " + 0" on screen.
void Row(Text* text, int count)
{
    if (!text)
        return;
    text->SetText(" + " + std::to_string(count));
    if (GameObject* row = text->Owner().Parent())
        row->SetActive(count > 0);
}

} // namespace

const PropertyTable& ThanksForWatchingPopup::Properties()
{
    using P = PropertyOf<ThanksForWatchingPopup>;
    static const PropertyTable table { P::Path("txtCoinValue", &ThanksForWatchingPopup::txtCoinValue),
        P::Path("txt_BombValue", &ThanksForWatchingPopup::txt_BombValue),
        P::Path("txt_RotateValue", &ThanksForWatchingPopup::txt_RotateValue), P::Path("coinText", &ThanksForWatchingPopup::coinText),
        P::Path("txtCoinCredite", &ThanksForWatchingPopup::txtCoinCredite),
        P::Path("coinAnimObj", &ThanksForWatchingPopup::coinAnimObj), P::Path("coinContainer", &ThanksForWatchingPopup::coinContainer),
        P::Field("popupOpenSound", &ThanksForWatchingPopup::popupOpenSound),
        P::Field("CoinCollectSound", &ThanksForWatchingPopup::CoinCollectSound) };
    return table;
}

ThanksForWatchingPopup* ThanksForWatchingPopup::Open(int coins, int rotate, int bomb, const std::string& parent)
{
    StackManager* stack = StackManager::Instance();
    GameObject* screen = stack ? stack->SpawnUIScreen(kName, false, true) : nullptr;
    ThanksForWatchingPopup* popup = screen ? screen->GetComponent<ThanksForWatchingPopup>() : nullptr;
    // Start reads coinValue, so the amounts must be in place before it runs; without a stack or
    // the component the caller gets null.
    if (popup) {
        popup->coinValue = coins;
        popup->rotateCounts = rotate;
        popup->bombCounts = bomb;
        popup->parentScreen = parent;
    }
    return popup;
}

ThanksForWatchingPopup::ThanksForWatchingPopup()
{
    Action("OnOkButton", [this] { OnOkButton(); });
    ReportState(
        [this] {
            const Text* balance = coinText.Get(Owner());
            return nlohmann::json { { "coinValue", coinValue },
                                    { "rotateCounts", rotateCounts },
                                    { "bombCounts", bombCounts },
                                    { "parentScreen", parentScreen },
                                    { "shownBalance", balance ? balance->GetText() : std::string() } };
        },
        kName);
}

void ThanksForWatchingPopup::ShowBalance(int value)
{
    curValue = value;
    if (Text* text = coinText.Get(Owner()))
        text->SetText(std::to_string(value));
}

void ThanksForWatchingPopup::Start()
{
    if (auto* sound = UIAudioController::Instance())
        sound->OnPlayAudioOneShot(popupOpenSound);
    // The total already holds the payment, so it is taken off again here: a total of 500 with 50
    // paid starts the display at 450.
    ShowBalance(TotalCoins() - coinValue);
    if (GameObject* anim = coinAnimObj.Get(Owner()))
        anim->SetActive(false);
    Invoke("ShowRows", 0.2, [this] { ShowRows(); });
}

void ThanksForWatchingPopup::SetMessage()
{
    if (Locale_FormattedText* line = txtCoinCredite.Get(Owner())) {
        line->txtID = "txt_RewardsCredited";
        line->value.clear();
        line->setText();
    }
}

void ThanksForWatchingPopup::ShowRows()
{
    Row(txtCoinValue.Get(Owner()), coinValue);
    Row(txt_BombValue.Get(Owner()), bombCounts);
    Row(txt_RotateValue.Get(Owner()), rotateCounts);
    // Leaving here also guards the divisions further on: with 0 coins min(coinValue, 8) would be
    // 0, and CountUp divides its delay by coinValue.
    if (coinValue <= 0) {
        SetMessage();
        return;
    }
    if (Locale_FormattedText* line = txtCoinCredite.Get(Owner())) {
        line->txtID = "txt_coinsCredited";
        line->key = "###";
        line->value = std::to_string(coinValue);
        line->setText();
    }
    Invoke("CountUp", 0.15, [this] {
        if (GameObject* anim = coinAnimObj.Get(Owner()))
            anim->SetActive(true);
        // Whole-number division: 50 coins give 50 / 8 = 6 a step, 5 coins give 5 / 5 = 1. It is at
        // least 1, so the count moves on.
        const int step = coinValue / std::min(coinValue, 8);
        Invoke("CountUp", 0.5, [this, step] { CountUp(step, 0); });
    });
    Invoke("CoinFlight", 0.1, [this] {
        if (auto* sound = UIAudioController::Instance())
            sound->OnPlayAudioOneShot(CoinCollectSound);
        CoinFlight(9);
    });
}

// Steps of coinValue / min(coinValue, 8) while below the total; the last shows the exact total.
void ThanksForWatchingPopup::CountUp(int step, int counted)
{
    // With 50 coins paid into a total of 500, the display goes from 450 to 456 and on to 498 at
    // 0.01 s a step; 504 would pass the total, so the next call sets 500. The counted limit ends
    // the run even if the total has grown meanwhile.
    if (counted < coinValue && curValue + step < TotalCoins()) {
        ShowBalance(curValue + step);
        Invoke("CountUp", 0.5 / coinValue, [this, step, counted] { CountUp(step, counted + step); });
        return;
    }
    ShowBalance(TotalCoins());
}

void ThanksForWatchingPopup::CoinFlight(int left)
{
    GameObject* from = coinAnimObj.Get(Owner());
    GameObject* to = coinContainer.Get(Owner());
    // Runs for left = 9 down to 1, so nine coins start 0.04 s apart; a missing object or parent
    // ends the chain early.
    if (left <= 0 || !from || !to || !from->Parent())
        return;
    // The coin is a copy of the target placed at the source; its text children are hidden below so
    // that no number flies along.
    GameObject* coin = GetScene().Instantiate(*to, from->Parent(), "FlyingCoin");
    RectTransform& rect = RectOf(*coin);
    const Vec2 start = RectOf(*from).WorldPosition(), end = RectOf(*to).WorldPosition();
    rect.SetWorldPosition(start);
    rect.SetLocalScale({ 1, 1, 1 });
    for (std::size_t i = 0; i < coin->ChildCount(); ++i)
        if (coin->Child(i)->GetComponent<Text>())
            coin->Child(i)->SetActive(false);
    // The coin may be gone before the tween ends, so each step looks it up again instead of
    // keeping a bare pointer.
    Ref<GameObject> flying(coin);
    TweenFromTo(0, 1, 0.35f, [flying, start, end](float t) {
        if (GameObject* c = flying.Get())
            RectOf(*c).SetWorldPosition(start + (end - start) * t);
    }).OnComplete([flying] {
        if (GameObject* c = flying.Get())
            c->Destroy();
    });
    Invoke("CoinFlight", 0.04, [this, left] { CoinFlight(left - 1); });
}

void ThanksForWatchingPopup::OnOkButton()
{
    StackManager* stack = StackManager::Instance();
    if (!stack)
        return;
    // Copied first because the popup may not outlive the back press; from there on only locals are
    // used.
    const std::string parent = parentScreen;
    stack->OnBackButtonPressed(true);
    if (parent == "LevelCompletedPopup") {
        // Only while the game-over screen is still there to start it.
        if (GameOverLink* gameOver = Locator::Find<GameOverLink>()) {
            if (auto* gate = InputController::Instance())
                gate->EnableInput(false);
            gameOver->OnNextLevelButton();
        }
    } else if (parent == "GiftRewardPopup") {
        // A second back press, so the same OK also closes the gift popup underneath.
        stack->OnBackButtonPressed(true);
    }
}

} // namespace tessivo
