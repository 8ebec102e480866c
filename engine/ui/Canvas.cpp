/*
 * Places a root canvas on the screen and converts between screen pixels and canvas units. Refresh
 * does the main work on enabling, on every Update and after a change of camera or wide area: it
 * picks the pixel area, gets the scale, places the root rectangle and lays out the tree if needed.
 * The conversions read the area and scale stored by the root's last Refresh, also when called on a
 * nested canvas. Enabled canvases are kept in one shared list, and changes to sorting or area mark
 * the UI as changed.
 */
#include "engine/ui/Canvas.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiChanges.h"

#include <algorithm>
#include <cmath>

namespace tessivo {

namespace {
std::vector<Canvas*>& EnabledCanvases()
{
    // Built on first use, so it does not depend on the order in which files are initialised. The
    // pointers do not own the canvases; OnDisable has to take each one out.
    static std::vector<Canvas*> list;
    return list;
}
} // namespace

const std::vector<Canvas*>& Canvas::All() { return EnabledCanvases(); }

void Canvas::Awake() { RectOf(Owner()); }

void Canvas::OnEnable()
{
    EnabledCanvases().push_back(this);
    UiChanges::Mark();
    Refresh();
}

void Canvas::OnDisable()
{
    auto& list = EnabledCanvases();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    UiChanges::Mark();
}

void Canvas::SetSortingOrder(int order)
{
    if (order != m_sortingOrder) {
        m_sortingOrder = order;
        UiChanges::Mark();
    }
}

void Canvas::SetOverrideSorting(bool on)
{
    if (on != m_overrideSorting) {
        m_overrideSorting = on;
        UiChanges::Mark();
    }
}

// Disabled canvases further up do not count, so a nested canvas becomes a root when every canvas
// above it is disabled.
bool Canvas::IsRootCanvas() const
{
    for (GameObject* o = Owner().Parent(); o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>(); c && c->Enabled())
            return false;
    return true;
}

Canvas* Canvas::RootCanvas()
{
    Canvas* root = this;
    // The walk goes on to the top of the tree, so the outermost enabled canvas is the one that
    // remains.
    for (GameObject* o = Owner().Parent(); o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>(); c && c->Enabled())
            root = c;
    return root;
}

// Climbs from canvas to canvas until one overrides sorting or has no enabled canvas above it.
const Canvas& Canvas::SortingCanvas() const
{
    if (m_overrideSorting)
        return *this;
    for (GameObject* o = Owner().Parent(); o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>(); c && c->Enabled())
            return c->SortingCanvas();
    return *this;
}

// The y axis flips at the lower edge of the area. With an area of 1000 by 2000 at the screen's
// corner and scale 2, pixel (100, 500) becomes (50, 750), since (2000 - 500) / 2 = 750.
Vec2 Canvas::ScreenToCanvas(Vec2 screen) const
{
    const Canvas& root = *const_cast<Canvas*>(this)->RootCanvas();
    const float s = root.m_scaleFactor > 0 ? root.m_scaleFactor : 1;
    return { (screen.x - root.m_area.x) / s, (root.m_area.y + root.m_area.height - screen.y) / s };
}

Vec2 Canvas::CanvasToScreen(Vec2 canvas) const
{
    const Canvas& root = *const_cast<Canvas*>(this)->RootCanvas();
    const float s = root.m_scaleFactor;
    return { root.m_area.x + canvas.x * s, root.m_area.y + root.m_area.height - canvas.y * s };
}

Rect Canvas::CanvasToScreen(Rect canvas) const
{
    // A canvas rectangle's y is its bottom edge and a screen rectangle's y its top, so the upper
    // edge is the one converted.
    const Vec2 topLeft = CanvasToScreen(Vec2 { canvas.x, canvas.y + canvas.height });
    const Canvas& root = *const_cast<Canvas*>(this)->RootCanvas();
    return { topLeft.x, topLeft.y, canvas.width * root.m_scaleFactor, canvas.height * root.m_scaleFactor };
}

void Canvas::SetWideArea(float above, float aspect)
{
    m_wideAbove = above;
    m_wideAspect = aspect;
    Refresh();
}

void Canvas::SetWorldCamera(Camera* camera)
{
    m_camera = camera;
    Refresh();
}

void Canvas::Refresh()
{
    // Nested canvases keep no area, size or scale of their own up to date; the root's are used.
    if (!IsRootCanvas())
        return;
    const float W = float(Screen::Width()), H = float(Screen::Height());
    Rect area { 0, 0, W, H };
    if (const Camera* camera = m_camera.Get()) {
        // The viewport is normalised with its origin bottom-left; the area is in pixels from the top-left.
        const Rect v = camera->rect;
        // The edges are rounded rather than the width, so two viewports that share an edge meet on
        // the same pixel.
        const float left = std::round(std::clamp(v.x, 0.f, 1.f) * W);
        const float right = std::round(std::clamp(v.x + v.width, 0.f, 1.f) * W);
        const float bottom = std::round(std::clamp(v.y, 0.f, 1.f) * H);
        const float top = std::round(std::clamp(v.y + v.height, 0.f, 1.f) * H);
        // A viewport with no pixels on the screen is ignored, and the canvas keeps the full
        // screen.
        if (right > left && top > bottom)
            area = { left, H - top, right - left, top - bottom };
    }
    // Comparing with the larger of the two ratios means the area can only get narrower. With above
    // 1.5 and aspect 0.6, a 2000 by 1000 area has ratio 2, so it becomes 600 wide and starts at x
    // = 700.
    if (m_wideAspect > 0 && area.height > 0 && area.width / area.height > std::max(m_wideAbove, m_wideAspect)) {
        const float width = std::round(area.height * m_wideAspect);
        area.x += std::floor((area.width - width) / 2);
        area.width = width;
    }
    const bool moved = !(area == m_area);
    m_area = area;
    m_narrowed = area.width < W || area.height < H;
    if (moved)
        UiChanges::Mark();
    const Vec2 screen { area.width, area.height };
    float scale = 1;
    if (auto* scaler = Owner().GetComponent<CanvasScaler>(); scaler && scaler->Enabled())
        scale = scaler->ScaleFactorFor(screen);
    // Written as a negation so that NaN is caught along with zero and negative scales; the
    // division below needs a positive number.
    if (!(scale > 0) || !std::isfinite(scale))
        scale = 1;
    // An area of 1080 by 1920 pixels at scale 1.5 is 720 by 1280 canvas units.
    const Vec2 size = screen / scale;
    const bool resized = !(size == m_size) || scale != m_scaleFactor;
    m_scaleFactor = scale;
    m_size = size;

    // The root rectangle covers the canvas with its lower-left corner at the world origin.
    RectTransform& rt = RectOf(Owner());
    rt.SetAnchors({ 0, 0 }, { 0, 0 });
    rt.SetPivot({ 0.5f, 0.5f });
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(size / 2);
    rt.SetLocalScale({ 1, 1, 1 });
    rt.SetRotation(0);

    // Raised after the root rectangle is in place but before the layout check, so what listeners
    // change can still be laid out in this pass.
    if (resized)
        OnResized.Invoke();
    // Layout only when something in the UI changed since the last pass.
    if (UiChanges::Version() != m_layoutVersion) {
        Layout::Rebuild(Owner());
        // Read after the rebuild, so marks made by the layout itself do not cause another pass on
        // the next frame.
        m_layoutVersion = UiChanges::Version();
    }
}

const PropertyTable& Canvas::Properties()
{
    using P = PropertyOf<Canvas>;
    static const PropertyTable table {
        P::Value("sortingOrder", &Canvas::SortingOrder, &Canvas::SetSortingOrder),
        P::Value("overrideSorting", &Canvas::OverrideSorting, &Canvas::SetOverrideSorting),
    };
    return table;
}

} // namespace tessivo
