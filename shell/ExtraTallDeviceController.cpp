#include "shell/ExtraTallDeviceController.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Screen.h"
#include "shell/OrientationDetector.h"

#include <algorithm>

namespace tessivo {

void ExtraTallDeviceController::Start()
{
    const float longSide = float(std::max(Screen::Width(), Screen::Height()));
    const float shortSide = float(std::min(Screen::Width(), Screen::Height()));
    screenAspectRatio = longSide / shortSide;
    const OrientationDetector* detector = OrientationDetector::Instance();
    const bool portrait = !detector || detector->currentOrientation == ScreenOrientation::Portrait;
    if (screenAspectRatio > kTallRatio && portrait)
        if (auto* scaler = Owner().GetComponent<CanvasScaler>())
            scaler->SetMatchWidthOrHeight(0);
}

} // namespace tessivo
