/*
 * Sizes its object to a square with the canvas height as its side. Start takes the height cached
 * in the orientation detector, or else begins a chain of timed Measure calls that ends by filling
 * that cache. A resize of the root canvas skips the chain and writes both cache and size directly.
 */
#include "shell/GDPR_BG.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "shell/OrientationDetector.h"

namespace tessivo {

namespace {
constexpr double kMeasureStep = 0.01;
}

void GDPR_BG::OnEnable()
{
    // The window turned: what was cached belongs to the other shape.
    if (Canvas* canvas = Owner().GetComponentInParent<Canvas>())
        if (Canvas* root = canvas->RootCanvas())
            m_connections.Add(root->OnResized, [this] {
                const float height = CanvasHeight();
                if (OrientationDetector* detector = OrientationDetector::Instance())
                    detector->SetCanvasHeight(height);
                SizeTo(height);
            });
}

void GDPR_BG::OnDisable() { m_connections.Clear(); }

void GDPR_BG::Start()
{
    if (!SizeFromCache())
        Invoke("Measure", kMeasureStep, [this] { Measure(); });
}

bool GDPR_BG::SizeFromCache()
{
    OrientationDetector* detector = OrientationDetector::Instance();
    if (!detector || detector->GetCanvasHeight() <= 0)
        return false;
    SizeTo(detector->GetCanvasHeight());
    return true;
}

void GDPR_BG::Measure()
{
    if (SizeFromCache())
        return;
    const float height = CanvasHeight();
    SizeTo(height);
    // The count ends the chain even when nothing can be cached. Runs at count 0, 1 and 2 each size
    // the backdrop and schedule another; the one at 2 also caches. The fourth run normally returns
    // at SizeFromCache, and without a detector or a positive height it stops here at 3.
    if (count > 2)
        return;
    Invoke("Measure", kMeasureStep, [this] { Measure(); });
    if (count == 2)
        if (OrientationDetector* detector = OrientationDetector::Instance())
            detector->SetCanvasHeight(height);
    ++count;
}

float GDPR_BG::CanvasHeight()
{
    Canvas* canvas = mCanvas.Get(Owner());
    // The linked canvas wins over the root canvas above the object. With neither the height is 0,
    // which SizeTo ignores, so the backdrop keeps its size.
    if (!canvas)
        if (Canvas* own = Owner().GetComponentInParent<Canvas>())
            canvas = own->RootCanvas();
    return canvas ? canvas->Size().y : 0;
}

void GDPR_BG::SizeTo(float height)
{
    if (height > 0)
        RectOf(Owner()).SetSizeDelta({ height, height });
}

const PropertyTable& GDPR_BG::Properties()
{
    using P = PropertyOf<GDPR_BG>;
    static const PropertyTable table { P::Path("mCanvas", &GDPR_BG::mCanvas) };
    return table;
}

} // namespace tessivo
