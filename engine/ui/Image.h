#pragma once

#include "engine/Property.h"
#include "engine/ui/Graphic.h"

#include <cstdint>

namespace tessivo {

struct SpriteInfo;

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A sprite drawn into the rect: stretched, nine-sliced by the sprite's border,
// or partly filled (a progress bar or a radial timer).
class Image final : public Graphic {
public:
    const std::string& Sprite() const { return m_sprite; }
    void SetSprite(std::string name);
    const SpriteInfo* SpriteData() const; // none when the sprite is unknown

    ImageType Type() const { return m_type; }
    void SetType(ImageType t) { m_type = t; UiChanges::Mark(); }
    FillMethod GetFillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod m) { m_fillMethod = m; UiChanges::Mark(); }
    float FillAmount() const { return m_fillAmount; }
    void SetFillAmount(float v);
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom,
    // 1 right, 2 top, 3 left.
    int FillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(int o) { m_fillOrigin = o; UiChanges::Mark(); }
    bool FillClockwise() const { return m_fillClockwise; }
    void SetFillClockwise(bool on) { m_fillClockwise = on; UiChanges::Mark(); }
    bool PreserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool on) { m_preserveAspect = on; UiChanges::Mark(); }
    bool FillCenter() const { return m_fillCenter; }
    void SetFillCenter(bool on) { m_fillCenter = on; UiChanges::Mark(); }

    // Sizes the rect to the sprite's native size (nothing without a known sprite).
    void SetNativeSize();
    Vec2 PreferredSize() const override;

    static const PropertyTable& Properties();

private:
    std::string m_sprite;
    mutable const SpriteInfo* m_info = nullptr;
    mutable std::uint64_t m_infoGeneration = 0; // of the sprites table when m_info was found; 0: not found
    ImageType m_type = ImageType::Simple;
    FillMethod m_fillMethod = FillMethod::Radial360;
    float m_fillAmount = 1;
    int m_fillOrigin = 0;
    bool m_fillClockwise = true;
    bool m_preserveAspect = false;
    bool m_fillCenter = true;
};

} // namespace tessivo
