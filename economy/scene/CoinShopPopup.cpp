/*
 * Runs the coin shop screen: it fills the offer rows from the catalogue, switches between a
 * portrait and a landscape layout, and pays coins for a watched video. Opening the screen hooks up
 * the events, fills both layouts at once and holds scrolling back until a short routine releases
 * it. Scrolling then drives the edge shadows. A video pays out in two steps, a completion event
 * that checks the request and a delayed call that credits the coins, with m_videoAsked linking the
 * request to its reward.
 */
#include "economy/scene/CoinShopPopup.h"

#include "ads/RewardedAdListener.h"
#include "core/Locator.h"
#include "core/Log.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "economy/InAppDataManager.h"
#include "economy/scene/EconomyScene.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "locale/LocalizationExtention.h"
#include "profile/UserProfile.h"
#include "services/links/AnalyticsLink.h"
#include "services/RemoteConfig.h"
#include "shell/ButtonPair.h"
#include "shell/InputController.h"

namespace tessivo {

namespace {

// Read from the remote config on each call, so nothing here keeps its own copy of the amount.
int VideoCoins() { return Locator::Get<RemoteConfig>().remoteConfigData().shopscreen_video_coin_value; }

// Gives null when the row, the child at the path or its Text is missing, so callers can pass an
// unresolved row straight in.
Text* TextAt(GameObject* row, const char* path)
{
    GameObject* found = row ? row->Find(path) : nullptr;
    return found ? found->GetComponent<Text>() : nullptr;
}

void ShowChild(GameObject* parent, const char* name, bool shown)
{
    if (GameObject* child = parent ? parent->Find(name) : nullptr)
        child->SetActive(shown);
}

bool ChildShown(GameObject* parent, const char* name)
{
    GameObject* child = parent ? parent->Find(name) : nullptr;
    return child && child->ActiveSelf();
}

} // namespace

// Rows 0 to 4 match the catalogue, and from row 5 on they are one ahead: row 4 shows position 4,
// row 5 shows position 6. Position 5 therefore has no row in this shop.
int CoinShopPopup::CataloguePositionOfRow(int row) { return row <= 4 ? row : row + 1; }

// The video and the close act only while the shop is on top, so they never take another screen away. The
// shop is on the stack under its own object's name, which the sale's copy (CoinShopPopup_WSA) changes.
CoinShopPopup::CoinShopPopup()
{
    Action("OnFreeVideoButton", [this] {
        if (ButtonPair::IsOnTop(Owner().Name()))
            OnFreeVideoButton();
    });
    Action("OnCloseButton", [this] {
        if (ButtonPair::IsOnTop(Owner().Name()))
            OnCloseButton();
    });
    // The lambda builds the state when it is called, so a report shows the screen as it is at that
    // moment.
    ReportState([this] { return DumpState(); }, ScreenName);
}

void CoinShopPopup::OnEnable()
{
    ScreenBase::OnEnable();
    // The event tells only of later turns, so the present orientation is applied by hand right
    // after; without a detector the shop opens in portrait.
    m_connections.Add(OrientationDetector::OnOrientationChanged, [this](ScreenOrientation o) { ApplyOrientation(o); });
    const OrientationDetector* detector = OrientationDetector::Instance();
    ApplyOrientation(detector ? detector->currentOrientation : ScreenOrientation::Portrait);
    m_connections.Add(RewardedAdListener::OnAdVideoCompleted, [this](AdPlacement p) { OnAdVideoCompleted(p); });
    m_connections.Add(RewardedAdListener::OnAdVideoFailed, [](AdPlacement) {}); // nothing changes; the video stays on offer
    FillRows();
    // Every opening starts at the first offer. The lists scroll once the panel has popped in: while it grows
    // from nothing, their edges would pull the content away.
    for (Link<ScrollRect>* link : { &scrollRect, &scrollRectLandscape })
        if (ScrollRect* scroll = link->Get(Owner())) {
            // Disabled before the content is moved to its start, and switched on again by
            // EnableScrollingSoon. A list left out of that routine would stay unscrollable.
            scroll->SetEnabled(false);
            if (RectTransform* content = scroll->Content())
                content->SetAnchoredPosition({ 0, 0 });
        }
    StartRoutine("EnableScrolling", EnableScrollingSoon());
    // With RemoveAds set on an extra tall screen, the portrait list's lower edge is put at 90 and
    // its left edge is kept. The landscape list is not changed.
    if (Locator::Get<Settings>().Get(setting::RemoveAds) != 0 && detector && detector->isExtraTallResolutionDetected)
        if (ScrollRect* scroll = scrollRect.Get(Owner())) {
            RectTransform& view = RectOf(scroll->Owner());
            view.SetOffsetMin({ view.OffsetMin().x, 90 });
        }
    for (Link<Text>* label : { &videoText, &videoTextLandscape })
        LocalizationExtention::setFormattedTextWithID(label->Get(Owner()), "txt_coinCount", TextFormation("###", std::to_string(VideoCoins())));

    // Both layouts get their buttons wired, since the device may turn while the shop is open. A
    // row without a "btn" child, or a child without a Button, is passed over.
    for (auto* rows : { &lstShopTransforms, &lstShopTransformsLandscape })
        for (Link<GameObject>& row : *rows)
            if (GameObject* buy = row.Get(Owner()) ? row.Get(Owner())->Find("btn") : nullptr)
                if (Button* button = buy->GetComponent<Button>())
                    m_connections.Add(button->OnClick, [this, button] { OnMoreDealButtonClick(button); });
    // The content is looked up at each scroll instead of being captured, so a scroll view without
    // content is simply ignored.
    if (ScrollRect* scroll = scrollRect.Get(Owner()))
        m_connections.Add(scroll->OnValueChanged, [this, scroll](Vec2) {
            if (RectTransform* content = scroll->Content())
                OnScrollValueChanged(*content);
        });
    if (ScrollRect* scroll = scrollRectLandscape.Get(Owner()))
        m_connections.Add(scroll->OnValueChanged, [this, scroll](Vec2) {
            if (RectTransform* content = scroll->Content())
                OnScrollValueChangedLandscape(*content);
        });
}

// Second half of opening: waits until the panel has grown, frees the lists and sets the shadows
// for the first time.
Routine CoinShopPopup::EnableScrollingSoon()
{
    co_await Wait::Seconds(0.5);
    for (Link<ScrollRect>* link : { &scrollRect, &scrollRectLandscape })
        if (ScrollRect* scroll = link->Get(Owner())) {
            // Movement is stopped before the list is enabled, so that leftover speed cannot carry
            // the content off the first offer.
            scroll->StopMovement();
            scroll->SetEnabled(true);
        }
    // No scroll has happened yet, so the handlers are called directly; otherwise the shadows would
    // keep their old state until the player first drags.
    if (RectTransform* content = contentTrans.Get(Owner()))
        OnScrollValueChanged(*content);
    if (RectTransform* content = contentTransLandscape.Get(Owner()))
        OnScrollValueChangedLandscape(*content);
}

void CoinShopPopup::OnDisable()
{
    ScreenBase::OnDisable();
    // Closing the shop drops a pending request: a completion that arrives afterwards finds the
    // flag false and pays nothing.
    m_videoAsked = false;
}

// OnDisable may already have run by then; the flag it clears here can be cleared twice without
// effect.
void CoinShopPopup::OnDestroy() { OnDisable(); }

// Fills the portrait and landscape rows side by side, so a turn of the device needs no refill. The
// portrait list sets how many rows are handled, and a shorter landscape list is covered by the
// bound check. Without a catalogue, each of these rows is hidden.
void CoinShopPopup::FillRows()
{
    const InAppDataManager* catalogue = InAppDataManager::instance();
    for (std::size_t i = 0; i < lstShopTransforms.size(); ++i) {
        const SkuData* entry = catalogue ? catalogue->At(CataloguePositionOfRow(static_cast<int>(i))) : nullptr;
        if (!entry)
            Log::Warning("coin shop: no offer for row ", i, " (catalogue position ", CataloguePositionOfRow(static_cast<int>(i)), "); hidden");
        for (auto* rows : { &lstShopTransforms, &lstShopTransformsLandscape }) {
            GameObject* row = i < rows->size() ? (*rows)[i].Get(Owner()) : nullptr;
            if (!row)
                continue;
            // A row without an offer is not shown, rather than showing what lies past the list.
            row->SetActive(entry != nullptr);
            if (!entry)
                continue;
            // The reward text holds plain digits, so it is grouped for reading before it goes into
            // the "###" slot of the localized text.
            LocalizationExtention::setFormattedTextWithID(TextAt(row, "desc"), "txt_coinCount",
                TextFormation("###", GroupedWholeNumber(entry->rewardtext)));
            LocalizationExtention::setText(TextAt(row, "btn/value"), entry->price);
        }
    }
}

void CoinShopPopup::ApplyOrientation(ScreenOrientation orientation)
{
    // Only LandscapeLeft selects the landscape layout; any other value shows portrait. Exactly one
    // of the two is active afterwards, provided both links resolve.
    const bool landscape = orientation == ScreenOrientation::LandscapeLeft;
    if (GameObject* content = MainContentLandscape.Get(Owner()))
        content->SetActive(landscape);
    if (GameObject* content = MainContentPortrait.Get(Owner()))
        content->SetActive(!landscape);
    // The shadows are siblings of the scrolled content, hence the search from its parent. This
    // step only hides them; showing them is left to the scroll handler.
    if (HideShadows())
        if (RectTransform* content = contentTrans.Get(Owner()); content && content->Owner().Parent())
            for (const char* name : { "topshadow", "bottomshadow" })
                ShowChild(content->Owner().Parent(), name, false);
}

bool CoinShopPopup::HideShadows() const
{
    const OrientationDetector* detector = OrientationDetector::Instance();
    return Locator::Get<Settings>().Get(setting::RemoveAds) == 1 || (detector && detector->isExtraTallResolutionDetected);
}

// Sets the portrait shadows from the content's vertical position. On an extra tall screen both
// stay hidden wherever the list stands; without a detector the screen counts as a normal one.
void CoinShopPopup::OnScrollValueChanged(RectTransform& content)
{
    GameObject* holder = content.Owner().Parent();
    const OrientationDetector* detector = OrientationDetector::Instance();
    const bool extraTall = detector && detector->isExtraTallResolutionDetected;
    const float y = content.AnchoredPosition().y;
    ShowChild(holder, "topshadow", !extraTall && TopShadowShown(y));
    ShowChild(holder, "bottomshadow", !extraTall && BottomShadowShown(y));
}

// The landscape counterpart works on the horizontal position and makes no exception for extra tall
// screens.
void CoinShopPopup::OnScrollValueChangedLandscape(RectTransform& content)
{
    GameObject* holder = content.Owner().Parent();
    const float x = content.AnchoredPosition().x;
    ShowChild(holder, "leftshadow", LeftShadowShown(x));
    ShowChild(holder, "rightshadow", RightShadowShown(x));
}

// Buttons.

void CoinShopPopup::OnFreeVideoButton() { AskForOwnVideo(Placement, m_videoAsked); }

void CoinShopPopup::OnCloseButton() { ButtonPair::CloseTop(); }

void CoinShopPopup::OnMoreDealButtonClick(Button*)
{
    // No store on this platform: the tap is answered, nothing is bought.
    Run(*this, "OnMoreDealButton", [] {}, { 0.5f, Sound::Tap, 0 });
}

// The free video.

void CoinShopPopup::OnAdVideoCompleted(AdPlacement placement)
{
    Log::Info("coin shop: video completed for placement ", static_cast<int>(placement));
    // The event carries a placement because other screens' videos are announced through it too, so
    // both the placement and this shop's own request must match before anything is paid.
    if (placement != Placement || !m_videoAsked)
        return;
    // Cleared before the payout is scheduled, so a repeated completion event cannot pay twice for
    // one request.
    m_videoAsked = false;
    // Input is blocked first, so taps are held off while the payout below waits out its delay.
    if (auto* gate = InputController::Instance())
        gate->DisableInputForDelay(2);
    Invoke("OnVideoAdCompleted", 0.5, [this] { OnVideoAdCompleted(); });
    // Find is used with a null test, so the reward does not depend on analytics being present.
    if (auto* analytics = Locator::Find<AnalyticsLink>())
        analytics->LogWatchVideoOtherLocationEvent("free_coin_purchasescreen");
}

// Credits the coins and then opens the thanks popup. Without a profile neither happens, so the
// player is not thanked for coins that were not added.
void CoinShopPopup::OnVideoAdCompleted()
{
    UserProfile* profile = UserProfile::Instance();
    if (!profile)
        return;
    // Read once, so the amount credited and the amount shown in the popup agree.
    const int coins = VideoCoins();
    profile->UpdateTotalCoin(coins, CoinType::freeCoins, false);
    OpenThanksForWatchingPopup(coins);
}

// Reports what the scene objects hold rather than what the catalogue says, so a row that was not
// filled shows up as such. Row texts come from the portrait list, whichever layout is active, and
// missing objects give empty texts instead of failing.
nlohmann::json CoinShopPopup::DumpState()
{
    nlohmann::json rows = nlohmann::json::array();
    for (std::size_t i = 0; i < lstShopTransforms.size(); ++i) {
        GameObject* row = lstShopTransforms[i].Get(Owner());
        const Text* desc = TextAt(row, "desc");
        const Text* price = TextAt(row, "btn/value");
        rows.push_back({ { "row", i }, { "catalogue", CataloguePositionOfRow(static_cast<int>(i)) },
            { "shown", row && row->ActiveSelf() }, { "desc", desc ? desc->GetText() : "" }, { "price", price ? price->GetText() : "" } });
    }
    const Text* video = videoText.Get(Owner());
    const GameObject* landscape = MainContentLandscape.Get(Owner());
    // A shadow pair is listed only if its content link resolves, so an absent key means a missing
    // link, while false means a hidden or missing shadow.
    nlohmann::json shadows = nlohmann::json::object();
    if (RectTransform* content = contentTrans.Get(Owner()))
        for (const char* name : { "topshadow", "bottomshadow" })
            shadows[name] = ChildShown(content->Owner().Parent(), name);
    if (RectTransform* content = contentTransLandscape.Get(Owner()))
        for (const char* name : { "leftshadow", "rightshadow" })
            shadows[name] = ChildShown(content->Owner().Parent(), name);
    return { { "rows", rows }, { "video", video ? video->GetText() : "" }, { "layout", landscape && landscape->ActiveSelf() ? "landscape" : "portrait" },
        { "shadows", shadows }, { "videoAsked", m_videoAsked } };
}

// Ties property names to the links the methods above resolve through Owner(). The table is built
// on the first call and shared by all instances, since it holds member pointers and no object's
// data.
const PropertyTable& CoinShopPopup::Properties()
{
    using P = PropertyOf<CoinShopPopup>;
    using C = CoinShopPopup;
    static const PropertyTable table {
        P::PathList("shopRow", &C::lstShopTransforms),
        P::PathList("shopRowLandscape", &C::lstShopTransformsLandscape),
        P::Path("videoText", &C::videoText),
        P::Path("videoTextLandscape", &C::videoTextLandscape),
        P::Path("MainContentPortrait", &C::MainContentPortrait),
        P::Path("MainContentLandscape", &C::MainContentLandscape),
        P::Path("contentTrans", &C::contentTrans),
        P::Path("contentTransLandscape", &C::contentTransLandscape),
        P::Path("scrollRect", &C::scrollRect),
        P::Path("scrollRectLandscape", &C::scrollRectLandscape),
    };
    return table;
}

} // namespace tessivo
