/*
 * Shows static banner records one at a time and sends a tap to the store page of the record on
 * display. The list comes from the property table, OnEnable filters and sorts it, and ShowAds
 * starts a show that ChangeBannerAd keeps turning on a timer until HideBanner. The places of
 * banner and button are not applied here: two events carry shape and placement to their listeners,
 * and SlideFor and PlayButtonAnchored do the arithmetic.
 */
#include "wsa/scene/StaticBannerAdsController.h"

#include "core/AppServices.h"
#include "core/Locator.h"
#include "core/Log.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "shell/StackManager.h"
#include "wsa/scene/BannerAdsPosition.h"
#include "wsa/scene/PlayButtonPosition.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace tessivo {
namespace {

// The order has to match the enums, since ParseAlignment casts an index in these lists to an enum
// value.
const std::vector<std::string> kVertical { "TOP", "CENTER", "BOTTOM" };
const std::vector<std::string> kHorizontal { "LEFT", "CENTER", "RIGHT" };
const char* const kShapes[] = { "SquareBanner", "VerticalBanner", "HorizontalBanner" };

// "BOTTOM RIGHT 10 12": the two alignments and the position.
BannerButtonAlignment ParseAlignment(const TemplateNode& node, const std::string& name)
{
    BannerButtonAlignment a;
    const std::string* text = node.Find(name);
    if (!text)
        return a;
    std::istringstream in(*text);
    std::string vertical, horizontal;
    in >> vertical >> horizontal >> a.position.x >> a.position.y;
    // For "BOTTOM RIGHT 10 12" both words are found at index 2. An unknown word, a missing part or
    // a bad number turns the whole text down: a warning is logged and the default alignment comes
    // back, not a half-read one.
    const auto v = std::find(kVertical.begin(), kVertical.end(), vertical);
    const auto h = std::find(kHorizontal.begin(), kHorizontal.end(), horizontal);
    if (in.fail() || v == kVertical.end() || h == kHorizontal.end()) {
        Log::Warning(node.source, ": ", name, " \"", *text, "\" is not \"VERTICAL HORIZONTAL x y\"");
        return {};
    }
    a.verticalAlignment = static_cast<MyVerticalAlignment>(v - kVertical.begin());
    a.horizontalAlignment = static_cast<MyHorizontalAlignment>(h - kHorizontal.begin());
    return a;
}

BannerAdDetails ParseRecord(const TemplateNode& n)
{
    BannerAdDetails d;
    d.gameName = n.String("gameName");
    d.setPriority = n.Int("setPriority", 1);
    d.IsEnableForAd = n.Bool("IsEnableForAd", true);
    d.squareBannerImages = n.String("squareBannerImages");
    d.verticalBannerImages = n.String("verticalBannerImages");
    d.horizontalBannerImages = n.String("horizontalBannerImages");
    d.windowsUrl = n.String("windowsUrl");
    d.AndroidUrl = n.String("AndroidUrl");
    d.IosUrl = n.String("IosUrl");
    BannerAdButtonDetails& b = d.buttonProperties;
    b.spriteImages = n.String("spriteImages");
    b.fontType = n.String("fontType");
    b.fontSize = n.Int("fontSize", b.fontSize);
    b.fontColor = n.Colour("fontColor", b.fontColor);
    b.HasStrock = n.Bool("HasStrock");
    b.strockColor = n.Colour("strockColor", b.strockColor);
    b.strockSize = n.Vector2("strockSize");
    b.HasShadow = n.Bool("HasShadow");
    b.shadowColor = n.Colour("shadowColor", b.shadowColor);
    b.shadowSize = n.Vector2("shadowSize");
    b.squareBannerButtonAlignment = ParseAlignment(n, "squareBannerButtonAlignment");
    b.verticalBannerButtonAlignment = ParseAlignment(n, "verticalBannerButtonAlignment");
    b.horizontalBannerButtonAlignment = ParseAlignment(n, "horizontalBannerButtonAlignment");
    return d;
}

Settings& Stored() { return Locator::Get<Settings>(); }

} // namespace

// The anchor as fractions of the parent, with y growing upwards: TOP LEFT gives { 0, 1 }, BOTTOM
// RIGHT gives { 1, 0 }.
Vec2 AlignmentPoint(MyVerticalAlignment vertical, MyHorizontalAlignment horizontal)
{
    const float x = horizontal == MyHorizontalAlignment::LEFT ? 0 : horizontal == MyHorizontalAlignment::CENTER ? 0.5f : 1;
    const float y = vertical == MyVerticalAlignment::TOP ? 1 : vertical == MyVerticalAlignment::CENTER ? 0.5f : 0;
    return { x, y };
}

const std::string& BannerAdDetails::Picture(BannerAdType shape) const
{
    switch (shape) {
    case BannerAdType::SquareBanner: return squareBannerImages;
    case BannerAdType::VerticalBanner: return verticalBannerImages;
    default: return horizontalBannerImages;
    }
}

StaticBannerAdsController::StaticBannerAdsController()
{
    // Before any show the displayed record is empty: the link has no id.
    auto open = [this] { Locator::Get<AppServices>().OpenURL("market://details?id=" + m_displayed.AndroidUrl); };
    Action("OnPlayButton", open);
    Action("OnBannerButton", open);
    ReportState([this] {
        return nlohmann::json { { "showing", m_showing }, { "shape", kShapes[static_cast<int>(m_shape)] }, { "game", m_displayed.gameName },
                                { "picture", m_showing ? m_picture : "" } };
    });
}

// Pairs with Provide in Awake, so that the locator keeps no pointer to a deleted controller.
StaticBannerAdsController::~StaticBannerAdsController()
{
    Locator::Withdraw<StaticBannerAdsController>(this);
}

void StaticBannerAdsController::Awake() { Locator::Provide<StaticBannerAdsController>(this); }

void StaticBannerAdsController::OnEnable()
{
    ScreenBase::OnEnable();
    // Disabled records are taken out of the list itself, not just skipped. A lower setPriority
    // then comes first and equal ones keep their order: 2, 1, 1 becomes the two 1s as they stood,
    // then the 2.
    std::erase_if(_lstBannerAdsData, [](const BannerAdDetails& d) { return !d.IsEnableForAd; });
    std::stable_sort(_lstBannerAdsData.begin(), _lstBannerAdsData.end(),
        [](const BannerAdDetails& a, const BannerAdDetails& b) { return a.setPriority < b.setPriority; });
    // Square and vertical banners take turns from one enabling to the next.
    isSquareCalled = Stored().Get(setting::IsShowSquareAds) != 0;
    Stored().Set(setting::IsShowSquareAds, isSquareCalled ? 0 : 1);
}

void StaticBannerAdsController::OnDisable()
{
    ScreenBase::OnDisable();
    HideBanner();
}

void StaticBannerAdsController::ShowMainScreenAds()
{
    if (isSquareCalled)
        ShowAds(BannerAdType::SquareBanner, MyVerticalAlignment::BOTTOM, MyHorizontalAlignment::RIGHT, { 10, 10 }, 1);
    else
        ShowAds(BannerAdType::VerticalBanner, MyVerticalAlignment::BOTTOM, MyHorizontalAlignment::LEFT, { 10, 10 }, 1);
}

void StaticBannerAdsController::ShowAds(BannerAdType shape, MyVerticalAlignment vertical, MyHorizontalAlignment horizontal, Vec2 position, float scale)
{
    // Nothing happens once ads are removed, or when this shape is already up: a repeated call
    // neither restarts the timer nor moves on to another record.
    if (Stored().Get(setting::RemoveAdsStatus) == 1 || (m_showing && m_shape == shape))
        return;
    if (IsRefreshOnLoad || !m_chosen)
        Choose();
    // Drops the turn still pending from an earlier show, so the new banner gets its full interval.
    CancelInvoke("ChangeBannerAd");
    if (m_chosen) {
        // The shape must be set before ChangeBannerAd, which picks the picture by it.
        m_shape = shape;
        m_showing = true;
        ChangeBannerAd(true);
        s_bannerPositionChange.Invoke(vertical, horizontal, shape, position, scale);
    } else {
        HideBanner();
    }
    Fit();
}

// Copies the next record in a round: with three records the turns go 0, 1, 2, 0. For an empty list
// it returns false, and m_record keeps its old content.
bool StaticBannerAdsController::Choose()
{
    m_chosen = !_lstBannerAdsData.empty();
    if (!m_chosen)
        return false;
    // The list may have become shorter since the last turn, as OnEnable removes records and the
    // property table can refill it.
    if (m_position >= _lstBannerAdsData.size())
        m_position = 0;
    m_record = _lstBannerAdsData[m_position];
    m_position = (m_position + 1) % _lstBannerAdsData.size();
    return true;
}

void StaticBannerAdsController::ChangeBannerAd(bool firstShow)
{
    // The first show uses the record ShowAds has already settled on; choosing again would skip
    // one. A later turn takes the next record, or hides the banner if there is none.
    if (!(firstShow && m_chosen) && !Choose()) {
        HideBanner();
        return;
    }
    GameObject* panel = AdViewPanel.Get(Owner());
    if (panel)
        panel->SetActive(true);
    m_picture = m_record.Picture(m_shape);
    Image* banner = BannerAdsObject.Get(Owner());
    Image* dummy = BannerAdsObjectDummy.Get(Owner());
    if (dummy)
        dummy->SetAlpha(0);
    Button* play = btnPlay.Get(Owner());
    // The tween callbacks run later, so they get copies: m_record and m_shape may have changed by
    // then.
    const BannerAdDetails record = m_record;
    const BannerAdType shape = m_shape;
    if (firstShow) {
        if (banner) {
            banner->SetSprite(m_picture);
            banner->SetNativeSize();
        }
        if (OnButtonPositionChange.HasListeners())
            s_buttonPositionChange.Invoke(record, shape);
        else
            Log::Info("OnButtonPositionChange is Null");
    } else {
        const std::string picture = m_picture;
        if (dummy)
            dummy->SetSprite(picture);
        // The button shrinks to nothing first, and listeners move it to its new place while it
        // can't be seen.
        if (play)
            TweenTo(RectOf(play->Owner()), "scale", Vec3 { 0, 0, 0 }, 0.3f).OnComplete([record, shape] { s_buttonPositionChange.Invoke(record, shape); });
        // The new picture fades in on the dummy for 0.6 seconds. Then the real banner takes it
        // over, the dummy turns clear again and the button grows back after a pause of 0.3
        // seconds, reaching full size about 1.3 seconds after the turn began.
        if (dummy)
            TweenTo(*dummy, "alpha", 1.0f, 0.6f).OnComplete([this, picture] {
                Image* shown = BannerAdsObject.Get(Owner());
                if (shown)
                    shown->SetSprite(picture);
                if (Image* fade = BannerAdsObjectDummy.Get(Owner()))
                    fade->SetAlpha(0);
                if (Button* button = btnPlay.Get(Owner()))
                    TweenTo(RectOf(button->Owner()), "scale", Vec3 { 1, 1, 1 }, 0.4f).SetDelay(0.3f).SetEase(Ease::OutBack);
                if (shown)
                    shown->SetNativeSize();
            });
    }
    // The panel is the banner's size plus 25 in height: 300 x 250 gives 300 x 275.
    if (panel && banner)
        RectOf(*panel).SetSizeDelta(RectOf(banner->Owner()).Size() + Vec2 { 0, 25 });
    m_displayed = m_record;
    // Each turn arms the next. With an interval of zero or less no turn follows.
    if (RefreshInterval > 0)
        Invoke("ChangeBannerAd", RefreshInterval, [this] { ChangeBannerAd(false); });
}

// The timer has to stop, since ChangeBannerAd would switch the panel on again. Clearing m_showing
// also lets the next ShowAds for the same shape through.
void StaticBannerAdsController::HideBanner()
{
    CancelInvoke("ChangeBannerAd");
    m_showing = false;
    if (GameObject* panel = AdViewPanel.Get(Owner()))
        panel->SetActive(false);
}

void StaticBannerAdsController::Fit()
{
    GameObject* panel = AdViewPanel.Get(Owner());
    if (!panel || Screen::Height() <= 0)
        return;
    const float r = static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
    float scale = 0.9f;
    // A square banner follows the aspect ratio: 4:3 gives about 1.333 * 0.64 / 1.33 = 0.64, while
    // 16:9, about 1.778, is past the limit and gives 1. Other shapes stay at 0.9.
    if (m_shape == BannerAdType::SquareBanner)
        scale = r < 1.775f ? std::min(r * 0.64f / 1.33f, 1.0f) : 1.0f;
    RectOf(*panel).SetLocalScale({ scale, scale, 1 });
}

void StaticBannerAdsController::OnScreenSizeChanged()
{
    if (Screen::Height() <= 0)
        return;
    const float r = static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
    // The ratio counts, not the size: once fitted at 1280 x 720, a change to 1920 x 1080 does
    // nothing.
    if (r != oldAspect) {
        Fit();
        oldAspect = r;
    }
}

void StaticBannerAdsController::SetMainContentScale(float scale)
{
    if (GameObject* content = Owner().Find("MainContent"))
        RectOf(*content).SetLocalScale({ scale, scale, scale });
}

// Hides by scaling to zero: m_showing and the timer are untouched, so the records keep turning
// unseen.
void StaticBannerAdsController::TemporaryDisableAds() { SetMainContentScale(0); }

void StaticBannerAdsController::TemporaryEnableAds()
{
    // These screens cover the corner the banner sits in.
    static const char* const kCovering[] = { "MoreGames", "PersonalizeDataDeleteInfo", "PersonalizeDataDeleteRequest", "CustomizeShopPopup",
                                             "MoreGamesMainMenu", "MoreGamesOfflineFinal", "CustomizeGameplay", "CoinShopPopup" };
    // Under one of these screens the scale stays as it is, so after TemporaryDisableAds another
    // call is needed once that screen has gone. Without a stack the banner comes back at once.
    if (StackManager* stack = StackManager::Instance()) {
        const std::string top = stack->PeekScreenName();
        if (std::any_of(std::begin(kCovering), std::end(kCovering), [&](const char* name) { return top == name; }))
            return;
    }
    SetMainContentScale(1);
}

const PropertyTable& StaticBannerAdsController::Properties()
{
    using P = PropertyOf<StaticBannerAdsController>;
    using S = StaticBannerAdsController;
    static const PropertyTable table {
        P::Field("RefreshInterval", &S::RefreshInterval),
        P::Field("IsRefreshOnLoad", &S::IsRefreshOnLoad),
        P::Path("BannerAdsObject", &S::BannerAdsObject),
        P::Path("BannerAdsObjectDummy", &S::BannerAdsObjectDummy),
        P::Path("AdViewPanel", &S::AdViewPanel),
        P::Path("btnPlay", &S::btnPlay),
        P::Items("Banner",
            { "gameName", "setPriority", "IsEnableForAd", "squareBannerImages", "verticalBannerImages", "horizontalBannerImages", "windowsUrl",
              "AndroidUrl", "IosUrl", "spriteImages", "fontType", "fontSize", "fontColor", "HasStrock", "strockColor", "strockSize", "HasShadow",
              "shadowColor", "shadowSize", "squareBannerButtonAlignment", "verticalBannerButtonAlignment", "horizontalBannerButtonAlignment" },
            [](const S& s) { return s.m_recordNodes; },
            [](S& s, const std::vector<TemplateNode>& items) {
                // The raw nodes are kept so that the getter can hand them back. The list is
                // rebuilt from them, not added to, and stays unfiltered and unsorted until
                // OnEnable.
                s.m_recordNodes = items;
                s._lstBannerAdsData.clear();
                for (const TemplateNode& item : items)
                    s._lstBannerAdsData.push_back(ParseRecord(item));
            }),
    };
    return table;
}

BannerSlide SlideFor(BannerAdType shape, MyVerticalAlignment vertical, MyHorizontalAlignment horizontal, Vec2 position)
{
    using V = MyVerticalAlignment;
    using H = MyHorizontalAlignment;
    const float x = position.x, y = position.y;
    BannerSlide s;
    // The right-hand corners turn the offsets inwards: BOTTOM RIGHT with { 10, 10 } ends at { -10,
    // 10 }, TOP RIGHT at { -10, -10 }. Other alignments keep the values as given.
    s.end = { x, y };
    if (vertical == V::BOTTOM && horizontal == H::RIGHT)
        s.end = { -x, y };
    else if (vertical == V::TOP && horizontal == H::RIGHT)
        s.end = { -x, -y };
    const bool right = horizontal == H::RIGHT;
    if (shape == BannerAdType::SquareBanner) {
        const float startX = right ? -x : x;
        // Square banners move vertically. With y = 10, BOTTOM goes from -270 to -270 + 280 = 10,
        // TOP from 270 to 270 - 280 = -10, and CENTER from 525 to 10.
        const float startY = vertical == V::TOP ? 270.0f : vertical == V::CENTER ? 525.0f : -270.0f;
        s.slides = true;
        s.from = { startX, startY };
        s.to = { startX, vertical == V::TOP ? startY - (270 + y) : vertical == V::CENTER ? y : startY + (y + 270) };
        return s;
    }
    // A horizontal banner slides in only from the top left corner, as a vertical one does.
    if (shape == BannerAdType::HorizontalBanner && !(vertical == V::TOP && horizontal == H::LEFT))
        return s;
    const float startY = vertical == V::BOTTOM ? y : -y;
    s.slides = true;
    // Here the movement is sideways. With x = 10, LEFT goes from -180 to -180 + 190 = 10 and RIGHT
    // from 180 to 180 - 190 = -10; CENTER comes in from -785 and stops at x.
    if (horizontal == H::LEFT)
        s.from = { -180, startY }, s.to = { -180 + (x + 180), startY };
    else if (horizontal == H::CENTER)
        s.from = { -785, startY }, s.to = { x, startY };
    else
        s.from = { 180, startY }, s.to = { 180 - (x + 180), startY };
    return s;
}

BannerButtonAlignment BannerAdButtonDetails::AlignmentFor(BannerAdType shape) const
{
    switch (shape) {
    case BannerAdType::SquareBanner: return squareBannerButtonAlignment;
    case BannerAdType::VerticalBanner: return verticalBannerButtonAlignment;
    case BannerAdType::HorizontalBanner: return horizontalBannerButtonAlignment;
    }
    return { MyVerticalAlignment::BOTTOM, MyHorizontalAlignment::CENTER, {} };
}

// The result is meant for a centre pivot, so an edge alignment adds half the size. A 100 x 40
// button at BOTTOM RIGHT 10 12 gets { -(50 + 10), 20 + 12 } = { -60, 32 }; CENTER uses the offset
// alone.
Vec2 PlayButtonAnchored(const BannerAdButtonDetails& button, BannerAdType shape, Vec2 size)
{
    const BannerButtonAlignment a = button.AlignmentFor(shape);
    const float px = a.position.x, py = a.position.y;
    const float x = a.horizontalAlignment == MyHorizontalAlignment::LEFT ? size.x / 2 + px
        : a.horizontalAlignment == MyHorizontalAlignment::CENTER         ? px
                                                                         : -(size.x / 2 + px);
    const float y = a.verticalAlignment == MyVerticalAlignment::TOP ? -(size.y / 2 + py) : a.verticalAlignment == MyVerticalAlignment::CENTER ? py : size.y / 2 + py;
    return { x, y };
}

void RegisterStaticBannerComponents()
{
    ComponentRegistry::Register<StaticBannerAdsController>("StaticBannerAdsController");
    ComponentRegistry::Register<BannerAdsPosition>("BannerAdsPosition");
    ComponentRegistry::Register<PlayButtonPosition>("PlayButtonPosition");
}

} // namespace tessivo
