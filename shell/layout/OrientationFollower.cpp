/*
 * Subscribes a component to the detector's orientation event while it is enabled, and gives
 * subclasses the current orientation and their own rectangle.
 */
#include "shell/layout/OrientationFollower.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "shell/OrientationDetector.h"

namespace tessivo {

ScreenOrientation OrientationFollower::CurrentOrientation()
{
    const OrientationDetector* detector = OrientationDetector::Instance();
    return detector ? detector->currentOrientation : ScreenOrientation::Portrait;
}

void OrientationFollower::OnEnable()
{
    // The lambda captures this, so OnDisable must clear the connection; overrides have to call the
    // base.
    m_connections.Add(OrientationDetector::OnOrientationChanged, [this](ScreenOrientation o) { HandleOnOrientationChanged(o); });
    ApplyOnEnable();
}

void OrientationFollower::OnDisable() { m_connections.Clear(); }

RectTransform& OrientationFollower::OwnRect() const { return RectOf(Owner()); }

} // namespace tessivo
