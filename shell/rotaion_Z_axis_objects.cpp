/*
 * Applies one rotation step per update to the linked objects and sets them to 0 on disable, both
 * through Turn.
 */
#include "shell/rotaion_Z_axis_objects.h"

#include "engine/ui/RectTransform.h"

namespace tessivo {

void rotaion_Z_axis_objects::Update() { Turn(inRotate, false); }

void rotaion_Z_axis_objects::OnDisable() { Turn(0, true); }

void rotaion_Z_axis_objects::Turn(float degrees, bool reset)
{
    // Links are resolved on each call; one that finds no object is skipped and the rest still
    // turn.
    for (auto& link : rotatingObjects)
        if (GameObject* object = link.Get(Owner())) {
            RectTransform& rect = RectOf(*object);
            // A reset ignores degrees and any angle the object had at first.
            rect.SetRotation(reset ? 0 : rect.Rotation() + degrees);
        }
}

const PropertyTable& rotaion_Z_axis_objects::Properties()
{
    using P = PropertyOf<rotaion_Z_axis_objects>;
    using R = rotaion_Z_axis_objects;
    static const PropertyTable table {
        P::Field("inRotate", &R::inRotate),
        P::PathList("Rotating", &R::rotatingObjects),
    };
    return table;
}

} // namespace tessivo
