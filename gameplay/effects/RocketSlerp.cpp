/*
 * Moves the owner along a straight line plus a sine-shaped offset and turns it to face the way it
 * has just moved. startAnimation stores the end points and starts MoveToPosition, which writes the
 * world position. Update reads that position back and compares it with oldX and oldY to get the
 * heading.
 */
#include "gameplay/effects/RocketSlerp.h"

#include "core/Locator.h"
#include "core/Random.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessivo {

namespace {
constexpr float kMaxBend = 2.3f;

float Bend()
{
    static Random own;
    Random* random = Locator::Find<Random>();
    return (random ? *random : own).Range(-kMaxBend, kMaxBend);
}
} // namespace

// Scales the travel time once: the defaults 1 and 0.65 give 0.65 s.
void RocketSlerp::Start() { timeToTravel *= TimeDecreaseFactor; }

void RocketSlerp::startAnimation(Vec3 sPos, Vec3 ePos, GameObject* bm)
{
    // Seeds the last position, so that the next Update measures from here and not from 0, 0.
    if (auto* rect = Owner().GetComponent<RectTransform>()) {
        const Vec2 at = rect->WorldPosition();
        oldX = at.x;
        oldY = at.y;
    }
    startPos = sPos;
    endPos = ePos;
    StartRoutine("MoveToPosition", MoveToPosition());
    BM = bm;
}

Routine RocketSlerp::MoveToPosition()
{
    co_await Wait::Seconds(TimeDecreaseFactor * 0);
    startPosition = startPos;
    bending = { Bend(), Bend(), 0 };
    endPosition = endPos;
    const double start = Time().Time();
    auto* rect = Owner().GetComponent<RectTransform>();
    while (rect && Time().Time() < start + timeToTravel) {
        const float t = std::clamp(static_cast<float>((Time().Time() - start) / timeToTravel), 0.0f, 1.0f);
        // Zero at both ends and 1 at t = 0.5: with bending.x = 2 the path is 2 units off the line
        // halfway.
        const float arc = std::sin(std::numbers::pi_v<float> * t);
        rect->SetWorldPosition({ startPosition.x + (endPosition.x - startPosition.x) * t + bending.x * arc,
                                 startPosition.y + (endPosition.y - startPosition.y) * t + bending.y * arc });
        co_await Wait::Seconds(TimeDecreaseFactor * 0.0001);
    }
}

void RocketSlerp::Update()
{
    auto* rect = Owner().GetComponent<RectTransform>();
    if (!rect)
        return;
    const Vec2 at = rect->WorldPosition();
    angle = std::atan2(at.y - oldY, at.x - oldX) * 180 / std::numbers::pi_v<float>;
    // A move to the right gives 0 degrees, straight up gives 90; taking 90 off leaves an upward
    // flight unrotated.
    rect->SetRotation(angle - 90);
    oldX = at.x;
    oldY = at.y;
}

const PropertyTable& RocketSlerp::Properties()
{
    using P = PropertyOf<RocketSlerp>;
    static const PropertyTable table { P::Field("timeToTravel", &RocketSlerp::timeToTravel),
                                       P::Field("TimeDecreaseFactor", &RocketSlerp::TimeDecreaseFactor) };
    return table;
}

} // namespace tessivo
