#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/ui/Screen.h"

namespace tessivo {

class RectTransform;

// Base of the components that hold a portrait and a landscape set of values
// for their object: while enabled they follow the orientation detector's
// event, and each applies the current orientation when it is enabled (a
// screen opened after a turn is laid out for it).
class OrientationFollower : public Component {
public:
    // What the interface is laid out for now; portrait before a detector exists.
    static ScreenOrientation CurrentOrientation();
    static bool IsLandscape(ScreenOrientation o) { return o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight; }
    // The two values the detector decides; handlers that work from the event ignore any other.
    static bool Decided(ScreenOrientation o) { return o == ScreenOrientation::Portrait || o == ScreenOrientation::LandscapeLeft; }

protected:
    void OnEnable() override;
    void OnDisable() override;

    virtual void HandleOnOrientationChanged(ScreenOrientation orientation) = 0;
    // On enable: the handler with the current orientation, unless a class times it otherwise.
    virtual void ApplyOnEnable() { HandleOnOrientationChanged(CurrentOrientation()); }

    RectTransform& OwnRect() const;

private:
    Connections m_connections;
};

} // namespace tessivo
