/*
 * Holds the state shared by drawn UI elements and marks the UI as changed when a setter alters
 * what is drawn. Setting an equal value marks nothing. CrossFadeAlpha runs Fade as a routine,
 * which writes the render alpha through the same setter.
 */
#include "engine/ui/Graphic.h"

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace tessivo {

namespace {
Routine Fade(Graphic& g, float from, float to, float duration, bool unscaled)
{
    const Clock& clock = g.GetScene().GetClock();
    double elapsed = 0;
    while (elapsed < duration) {
        co_await Wait::NextFrame();
        elapsed += unscaled ? clock.UnscaledDeltaTime() : clock.DeltaTime();
        // The clamp makes the last step land on the end value: over 0.5 seconds with 0.2 second
        // frames, the fractions are 0.4, 0.8 and 1.
        g.SetRenderAlpha(Lerp(from, to, Clamp01(float(elapsed / duration))));
    }
}
} // namespace

void Graphic::SetColor(Color c)
{
    if (!(c == m_color)) {
        m_color = c;
        UiChanges::Mark();
    }
}

void Graphic::SetMaterial(std::string name)
{
    if (name != m_material) {
        m_material = std::move(name);
        UiChanges::Mark();
    }
}

void Graphic::SetMaterialParam(float v)
{
    if (v != m_materialParam) {
        m_materialParam = v;
        UiChanges::Mark();
    }
}

void Graphic::SetRenderAlpha(float a)
{
    if (a != m_renderAlpha) {
        m_renderAlpha = a;
        UiChanges::Mark();
    }
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale)
{
    // Stopped even when the value is set at once below, or the old fade would overwrite it.
    StopRoutine("CrossFadeAlpha");
    // A routine only runs on an active object; an inactive one takes the end value.
    if (duration <= 0 || !Owner().ActiveInHierarchy()) {
        SetRenderAlpha(alpha);
        return;
    }
    // Starts from the current alpha, so a fade-out interrupted at 0.4 turns back from there
    // without a jump.
    StartRoutine("CrossFadeAlpha", Fade(*this, m_renderAlpha, alpha, duration, ignoreTimeScale));
}

RectTransform& Graphic::Rect() const { return RectOf(Owner()); }

Canvas* Graphic::GetCanvas() const
{
    // Disabled canvases are skipped, and the result is null when no enabled one is found.
    for (GameObject* o = &Owner(); o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>(); c && c->Enabled())
            return c;
    return nullptr;
}

const PropertyTable& Graphic::Properties()
{
    using P = PropertyOf<Graphic>;
    static const PropertyTable table {
        P::Value("color", &Graphic::GetColor, &Graphic::SetColor),
        P::Derived(P::Value("alpha", &Graphic::Alpha, &Graphic::SetAlpha)), // the colour's alpha
        P::Value("raycastTarget", &Graphic::RaycastTarget, &Graphic::SetRaycastTarget),
        P::Value("material", &Graphic::Material, &Graphic::SetMaterial),
        P::Value("materialParam", &Graphic::MaterialParam, &Graphic::SetMaterialParam),
    };
    return table;
}

} // namespace tessivo
