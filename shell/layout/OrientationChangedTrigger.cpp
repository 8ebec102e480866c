#include "shell/layout/OrientationChangedTrigger.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "shell/OrientationDetector.h"
#include "shell/StackManager.h"

namespace tessivo {

void OrientationChangedTrigger::ApplyOnEnable()
{
    screenAspectRatio = Screen::AspectRatio();
    SetMatch(screenAspectRatio > kTallRatio ? 0 : 1);
    if (auto* canvas = Owner().GetComponent<Canvas>())
        m_resized.Add(canvas->OnResized, [this] { WindowReshaped(); });
}

void OrientationChangedTrigger::OnDisable()
{
    m_resized.Clear();
    OrientationFollower::OnDisable();
}

// A window that turns is decided a moment later, and the game is told before this canvas: the canvas takes the
// new shape's set at once, so the board is never laid out on the other orientation's canvas.
void OrientationChangedTrigger::WindowReshaped()
{
    const ScreenOrientation shape = Screen::Width() > Screen::Height() ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
    if (m_applied != ScreenOrientation::AutoRotation && shape != m_applied)
        HandleOnOrientationChanged(shape);
}

void OrientationChangedTrigger::Start() { HandleOnOrientationChanged(CurrentOrientation()); }

void OrientationChangedTrigger::HandleOnOrientationChanged(ScreenOrientation orientation)
{
    if (Decided(orientation))
        m_applied = orientation;
    const OrientationDetector* detector = OrientationDetector::Instance();
    const GameOrientation policy = detector ? detector->gameOrientation() : GameOrientation::Portrait;
    const bool tall = detector && detector->isExtraTallResolutionDetected;
    if (orientation == ScreenOrientation::LandscapeLeft) {
        // Under auto-rotation the portrait reference stays and the match leans to the height.
        // A desktop window turns with its shape whatever the policy says, so a portrait game
        // seen wider than tall takes the landscape canvas rather than keep the portrait match.
        if (policy == GameOrientation::AutoRotation)
            SetMatch(tall ? 0.77f : 0.7f);
        else {
            SetStackReference(kLandscapeReference);
            SetMatch(1);
        }
    } else if (orientation == ScreenOrientation::Portrait && policy != GameOrientation::Landscape) {
        SetStackReference(kPortraitReference);
        SetMatch(tall ? 0 : 1);
    }
}

void OrientationChangedTrigger::SetMatch(float match)
{
    if (auto* scaler = Owner().GetComponent<CanvasScaler>())
        scaler->SetMatchWidthOrHeight(match);
}

void OrientationChangedTrigger::SetStackReference(Vec2 reference)
{
    // Only once the stack and its canvas exist; before, there is nothing to set.
    const StackManager* stack = StackManager::Instance();
    GameObject* canvas = stack ? stack->UICanvas() : nullptr;
    if (auto* scaler = canvas ? canvas->GetComponent<CanvasScaler>() : nullptr)
        scaler->SetReferenceResolution(reference);
}

const PropertyTable& OrientationChangedTrigger::Properties()
{
    static const PropertyTable none; // its values come from its parent and the screen
    return none;
}

} // namespace tessivo
