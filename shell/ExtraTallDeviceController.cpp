/*
 * Measures the screen once in Start and, on a tall portrait one, sets the canvas scaler's match
 * value to 0. A ratio of 2.0 passes the 1.8 limit and 1.775 does not.
 */
#include "shell/ExtraTallDeviceController.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Screen.h"
#include "shell/OrientationDetector.h"

namespace tessivo {

void ExtraTallDeviceController::Start()
{
    screenAspectRatio = Screen::AspectRatio();
    const OrientationDetector* detector = OrientationDetector::Instance();
    // Without a detector the screen counts as portrait.
    const bool portrait = !detector || detector->currentOrientation == ScreenOrientation::Portrait;
    if (screenAspectRatio > kTallRatio && portrait)
        if (auto* scaler = Owner().GetComponent<CanvasScaler>())
            scaler->SetMatchWidthOrHeight(0);
}

} // namespace tessivo
