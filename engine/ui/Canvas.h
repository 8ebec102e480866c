#pragma once

#include "core/Event.h"
#include "core/Handle.h"
#include "core/Math.h"
#include "engine/Component.h"
#include "engine/Property.h"

#include <cstdint>
#include <vector>

namespace tessivo {

class Camera;
class RectTransform;

// Root of a UI tree. A root canvas covers the screen: its rectangle is the
// screen divided by the scale factor (from a CanvasScaler on the same object),
// lower-left corner at the world origin. A nested canvas only changes the draw
// order when it overrides sorting.
class Canvas final : public Component {
public:
    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order);
    bool OverrideSorting() const { return m_overrideSorting; }
    void SetOverrideSorting(bool on);

    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    // The canvas whose sorting order this one is drawn with.
    const Canvas& SortingCanvas() const;

    float ScaleFactor() const { return m_scaleFactor; }
    Vec2 Size() const { return m_size; } // canvas units

    // A root canvas on a screen wider than `above` (width over height) keeps
    // to a centred area `aspect` wide, the full height; the rest of the screen
    // is left to others and nothing of this canvas draws or takes taps there.
    // A zero aspect turns it off.
    void SetWideArea(float above, float aspect);
    // A root canvas drawn through a camera keeps to the camera's viewport
    // (a safe area inside a notch); without one it covers the screen.
    void SetWorldCamera(Camera* camera);
    // The part of the screen the canvas covers: pixels, origin top-left.
    Rect ScreenArea() const { return m_area; }
    bool CoversScreen() const { return !m_narrowed; }

    // Screen pixels (origin top-left, y down) to canvas units (origin bottom-left, y up).
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvas) const;
    Rect CanvasToScreen(Rect canvas) const;

    // Re-reads the screen and the scaler and re-places the root rectangle;
    // raises OnResized when the size in canvas units changed.
    void Refresh();
    Event<> OnResized;

    // Enabled canvases, in the order they were enabled.
    static const std::vector<Canvas*>& All();

    static const PropertyTable& Properties();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override { Refresh(); }

private:
    int m_sortingOrder = 0;
    bool m_overrideSorting = false;
    float m_scaleFactor = 1;
    Vec2 m_size {};
    float m_wideAbove = 0, m_wideAspect = 0;
    Ref<Camera> m_camera;
    Rect m_area {};
    bool m_narrowed = false;
    std::uint64_t m_layoutVersion = 0;
};

} // namespace tessivo
