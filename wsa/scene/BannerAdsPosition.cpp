/*
 * Places the banner's panel whenever the controller raises its position event while this component
 * is enabled. Anchors and pivot go to one alignment point, an optional slide starts, the scale is
 * set, and a delayed call fixes the final position.
 */
#include "wsa/scene/BannerAdsPosition.h"

#include "engine/GameObject.h"
#include "engine/TweenManager.h"
#include "engine/ui/RectTransform.h"

namespace tessivo {

void BannerAdsPosition::OnEnable()
{
    m_connections.Add(StaticBannerAdsController::OnBannerPositionChange,
        [this](MyVerticalAlignment v, MyHorizontalAlignment h, BannerAdType shape, Vec2 position, float scale) { Place(v, h, shape, position, scale); });
}

void BannerAdsPosition::OnDisable() { m_connections.Clear(); }

void BannerAdsPosition::Place(MyVerticalAlignment vertical, MyHorizontalAlignment horizontal, BannerAdType shape, Vec2 position, float scale)
{
    RectTransform& rect = RectOf(Owner());
    const Vec2 point = AlignmentPoint(vertical, horizontal);
    rect.SetAnchors(point, point);
    rect.SetPivot(point);
    const BannerSlide slide = SlideFor(shape, vertical, horizontal, position);
    // The earlier slide must stop first, or it would go on driving the same position against the
    // new one.
    m_slide.Kill();
    if (slide.slides) {
        rect.SetAnchoredPosition(slide.from);
        m_slide = TweenTo(rect, "anchoredPosition", slide.to, 0.6f).SetEase(Ease::OutBack);
    }
    rect.SetLocalScale({ scale, scale, 1 });
    // Drops the previous request's pending end, which would otherwise pull the panel back to an
    // outdated place. The new end lands after 0.6 seconds, the slide's own length, and also when
    // there is no slide.
    CancelInvoke("Place");
    Invoke("Place", 0.6, [this, end = slide.end] { RectOf(Owner()).SetAnchoredPosition(end); });
}

const PropertyTable& BannerAdsPosition::Properties()
{
    static const PropertyTable table {};
    return table;
}

} // namespace tessivo
