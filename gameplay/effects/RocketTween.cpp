/*
 * Start looks up a scene object by name and tweens the owner's world position to it along one
 * axis. The parent's rotation picks both the axis and the name to look for.
 */
#include "gameplay/effects/RocketTween.h"

#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/screen/Gameplay.h"
#include "gameplay/screen/RectTweens.h"

namespace tessivo {

namespace {
constexpr float kFlightSeconds = 0.7f;
constexpr float kDelaySeconds = 0.1f;
} // namespace

void RocketTween::Start()
{
    auto* rect = Owner().GetComponent<RectTransform>();
    if (!rect)
        return;
    const RectTransform* parent = rect->ParentTransform();
    const bool sideways = parent && parent->Rotation() == 90.0f;
    if (sideways)
        TargetName += "1";
    if (const Gameplay* game = Gameplay::Instance(); game && game->CurrentScale() > 0) {
        // Cancels the game's scale: at 0.8 the local scale becomes 1.25. The check above keeps
        // zero out of the division.
        const float s = 1 / game->CurrentScale();
        rect->SetLocalScale({ s, s, s });
    }
    GameObject* target = GetScene().FindByName(TargetName);
    auto* to = target ? target->GetComponent<RectTransform>() : nullptr;
    if (!to) {
        Log::Warning("rocket: no target '", TargetName, "'");
        return;
    }
    const Vec2 own = rect->WorldPosition();
    const Vec2 aim = to->WorldPosition();
    // One coordinate changes: from (100, 50) to a target at (400, 900), the upright rocket ends at
    // (100, 900) and the sideways one at (400, 50).
    RectTweens::WorldPosition(*rect, sideways ? Vec2 { aim.x, own.y } : Vec2 { own.x, aim.y }, kFlightSeconds).SetDelay(kDelaySeconds);
}

const PropertyTable& RocketTween::Properties()
{
    using P = PropertyOf<RocketTween>;
    static const PropertyTable table { P::Field("TargetName", &RocketTween::TargetName) };
    return table;
}

} // namespace tessivo
