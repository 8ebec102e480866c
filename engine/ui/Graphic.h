#pragma once

#include "core/Math.h"
#include "engine/Component.h"
#include "engine/Property.h"
#include "engine/ui/UiChanges.h"

#include <string>

namespace tessivo {

class Canvas;
class RectTransform;

// Base of everything the UI draws. The colour is the object's own; the render
// alpha is a separate multiplier that cross-fades animate, so a fade never
// loses the colour set on the template.
class Graphic : public Component {
public:
    Color GetColor() const { return m_color; }
    void SetColor(Color c);
    float Alpha() const { return m_color.a; }
    void SetAlpha(float a) { SetColor(m_color.WithAlpha(a)); }

    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool on) { m_raycastTarget = on; }

    // A named material with one float parameter (say "Grey" and its amount);
    // empty means the default look.
    const std::string& Material() const { return m_material; }
    void SetMaterial(std::string name);
    float MaterialParam() const { return m_materialParam; }
    void SetMaterialParam(float v);

    // The pressed/disabled tint of a widget; multiplies the colour when drawn.
    Color Tint() const { return m_tint; }
    void SetTint(Color c) { if (!(c == m_tint)) { m_tint = c; UiChanges::Mark(); } }
    // What the renderer draws: colour times tint, alpha times render alpha.
    Color DrawColor() const { return { m_color.r * m_tint.r, m_color.g * m_tint.g, m_color.b * m_tint.b, m_color.a * m_tint.a * m_renderAlpha }; }

    float RenderAlpha() const { return m_renderAlpha; }
    void SetRenderAlpha(float a);
    // Animates the render alpha to alpha over duration seconds (game time unless
    // ignoreTimeScale). A new fade replaces a running one.
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale = false);

    RectTransform& Rect() const;
    Canvas* GetCanvas() const; // the nearest canvas up the tree

    // Whether a point in world space hits this graphic; the rect by default.
    // Natural size for layout and SetNativeSize; (-1, -1) when it has none.
    virtual Vec2 PreferredSize() const { return { -1, -1 }; }

    static const PropertyTable& Properties();

protected:
    void OnEnable() override { UiChanges::Mark(); }
    void OnDisable() override { UiChanges::Mark(); }

private:
    Color m_color = Color::White();
    bool m_raycastTarget = true;
    std::string m_material;
    float m_materialParam = 0;
    float m_renderAlpha = 1;
    Color m_tint = Color::White();
};

} // namespace tessivo
