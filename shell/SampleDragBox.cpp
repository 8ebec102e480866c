/*
 * Moves the box by the pointer's movement, converted from screen pixels to canvas units.
 */
#include "shell/SampleDragBox.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace tessivo {

void SampleDragBox::OnDrag(PointerEventData& e)
{
    auto& rect = RectOf(Owner());
    Canvas* nearest = Owner().GetComponentInParent<Canvas>();
    Canvas* canvas = nearest ? nearest->RootCanvas() : nullptr;
    // At a scale of 2, a delta of (10, 6) moves the box by (5, -3). With no canvas or no positive
    // scale, pixels count one to one.
    const float scale = canvas && canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1.0f;
    // Screen pixels run down, canvas units up.
    rect.SetWorldPosition(rect.WorldPosition() + Vec2(e.delta.x / scale, -e.delta.y / scale));
}

} // namespace tessivo
