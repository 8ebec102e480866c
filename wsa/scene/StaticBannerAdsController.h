#pragma once

#include "core/Event.h"
#include "core/Math.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"
#include "shell/ScreenBase.h"

#include <string>
#include <vector>

namespace tessivo {

class Button;
class GameObject;
class Image;
class RectTransform;

enum class BannerAdType { SquareBanner, VerticalBanner, HorizontalBanner };
enum class MyVerticalAlignment { TOP, CENTER, BOTTOM };
enum class MyHorizontalAlignment { LEFT, CENTER, RIGHT };

// The point of a rectangle the two alignments name, as an anchor or pivot.
Vec2 AlignmentPoint(MyVerticalAlignment vertical, MyHorizontalAlignment horizontal);

// Where the play button sits on one shape of banner.
struct BannerButtonAlignment {
    MyVerticalAlignment verticalAlignment = MyVerticalAlignment::TOP;
    MyHorizontalAlignment horizontalAlignment = MyHorizontalAlignment::LEFT;
    Vec2 position {};
};

struct BannerAdButtonDetails {
    std::string spriteImages; // the play button's picture
    std::string fontType;     // none: the label keeps its font
    int fontSize = 30;
    Color fontColor = Color::White();
    bool HasStrock = false;
    Color strockColor = Color::Black();
    Vec2 strockSize {};
    bool HasShadow = false;
    Color shadowColor = Color::Black();
    Vec2 shadowSize {};
    BannerButtonAlignment squareBannerButtonAlignment, verticalBannerButtonAlignment, horizontalBannerButtonAlignment;

    BannerButtonAlignment AlignmentFor(BannerAdType shape) const;
};

// One of our games as the static banner shows it: a picture per shape and its store id.
struct BannerAdDetails {
    std::string gameName;
    int setPriority = 1; // lower shows first
    bool IsEnableForAd = true;
    std::string squareBannerImages, verticalBannerImages, horizontalBannerImages;
    std::string windowsUrl, AndroidUrl, IosUrl;
    BannerAdButtonDetails buttonProperties;

    const std::string& Picture(BannerAdType shape) const;
};

// A house banner of our games whose records the template holds: one after
// another, every RefreshInterval seconds with a cross-fade, in a corner or
// edge panel with a play button that opens the game's store page. Square and
// vertical banners take turns from one enabling to the next. Nothing shows it
// until ShowMainScreenAds or ShowAds is called.
class StaticBannerAdsController final : public ScreenBase {
    static inline Event<MyVerticalAlignment, MyHorizontalAlignment, BannerAdType, Vec2, float> s_bannerPositionChange;
    static inline Event<const BannerAdDetails&, BannerAdType> s_buttonPositionChange;

public:
    // (vertical, horizontal, shape, position, scale): where the panel goes.
    static inline Sink<MyVerticalAlignment, MyHorizontalAlignment, BannerAdType, Vec2, float> OnBannerPositionChange { s_bannerPositionChange };
    // (record, shape): the play button takes the record's look.
    static inline Sink<const BannerAdDetails&, BannerAdType> OnButtonPositionChange { s_buttonPositionChange };

    StaticBannerAdsController();
    ~StaticBannerAdsController() override;
    static StaticBannerAdsController* Instance() { return Locator::Find<StaticBannerAdsController>(); } // the last one made

    void ShowMainScreenAds();
    void ShowAds(BannerAdType shape, MyVerticalAlignment vertical, MyHorizontalAlignment horizontal, Vec2 position, float scale);
    // The banner itself is silent; its play button taps.
    void OnBannerAdClicked(bool isBannerAdClick) { Run(isBannerAdClick ? "OnBannerButton" : "OnPlayButton"); }
    // Around a video: the banner's "MainContent" shrinks to nothing and comes back.
    void TemporaryDisableAds();
    void TemporaryEnableAds();
    void OnScreenSizeChanged();

    bool IsShowing() const { return m_showing; }
    BannerAdType Shape() const { return m_shape; }
    const BannerAdDetails& Displayed() const { return m_displayed; }
    bool IsSquareCalled() const { return isSquareCalled; }
    const std::vector<BannerAdDetails>& Records() const { return _lstBannerAdsData; }
    static const PropertyTable& Properties();

    float RefreshInterval = 4;
    bool IsRefreshOnLoad = false;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool Choose();
    void ChangeBannerAd(bool firstShow);
    void HideBanner();
    void Fit();
    void SetMainContentScale(float scale);

    std::vector<TemplateNode> m_recordNodes; // as the template wrote them, for clones
    std::vector<BannerAdDetails> _lstBannerAdsData;
    Link<Image> BannerAdsObject, BannerAdsObjectDummy;
    Link<GameObject> AdViewPanel;
    Link<Button> btnPlay; // scaled out and in as the banner changes
    bool isSquareCalled = false;
    float oldAspect = 1;
    BannerAdType m_shape = BannerAdType::SquareBanner;
    bool m_showing = false;
    bool m_chosen = false;
    BannerAdDetails m_record, m_displayed;
    std::string m_picture;
    std::size_t m_position = 0;
};

// How the panel comes in: from where along which axis, and where it is put
// once the slide is over.
struct BannerSlide {
    bool slides = false;
    Vec2 from {}, to {}, end {};
};
BannerSlide SlideFor(BannerAdType shape, MyVerticalAlignment vertical, MyHorizontalAlignment horizontal, Vec2 position);

// The anchored position of a play button of native size `size` on a shape.
Vec2 PlayButtonAnchored(const BannerAdButtonDetails& button, BannerAdType shape, Vec2 size);

void RegisterStaticBannerComponents();

} // namespace tessivo
