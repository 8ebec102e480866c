/*
 * Gives the play button the picture, place and label look of a banner record. Apply runs whenever
 * the banner controller announces a record and shape, as long as this component is enabled.
 */
#include "wsa/scene/PlayButtonPosition.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace tessivo {

void PlayButtonPosition::OnEnable()
{
    m_connections.Add(StaticBannerAdsController::OnButtonPositionChange, [this](const BannerAdDetails& record, BannerAdType shape) { Apply(record, shape); });
}

void PlayButtonPosition::OnDisable() { m_connections.Clear(); }

void PlayButtonPosition::Apply(const BannerAdDetails& record, BannerAdType shape)
{
    const BannerAdButtonDetails& button = record.buttonProperties;
    RectTransform& rect = RectOf(Owner());
    if (auto* image = Owner().GetComponent<Image>()) {
        image->SetSprite(button.spriteImages);
        // The native size has to be set before SizeDelta is read below: PlayButtonAnchored uses
        // half of it, and would otherwise place the button for the former picture.
        image->SetNativeSize();
    }
    rect.SetPivot({ 0.5f, 0.5f });
    const BannerButtonAlignment a = button.AlignmentFor(shape);
    const Vec2 point = AlignmentPoint(a.verticalAlignment, a.horizontalAlignment);
    rect.SetAnchors(point, point);
    rect.SetAnchoredPosition(PlayButtonAnchored(button, shape, rect.SizeDelta()));
    GameObject* label = Owner().Find("Text");
    Text* text = label ? label->GetComponent<Text>() : nullptr;
    if (!text)
        return;
    if (!button.fontType.empty())
        text->SetFont(button.fontType);
    text->SetFontSize(button.fontSize);
    text->SetBestFitRange(text->MinSize(), button.fontSize);
    text->SetColor(button.fontColor);
    // The same label serves one record after another, so outline and shadow are cleared first; a
    // record without them would otherwise inherit the last one's.
    text->SetOutlineWidth(0);
    text->SetShadowOffset({});
    if (button.HasStrock) {
        text->SetOutlineColor(button.strockColor);
        // One width for both directions: the larger of the two distances.
        text->SetOutlineWidth(std::max(std::abs(button.strockSize.x), std::abs(button.strockSize.y)));
    }
    if (button.HasShadow) {
        text->SetShadowColor(button.shadowColor);
        text->SetShadowOffset(button.shadowSize);
    }
}

const PropertyTable& PlayButtonPosition::Properties()
{
    static const PropertyTable table {};
    return table;
}

} // namespace tessivo
