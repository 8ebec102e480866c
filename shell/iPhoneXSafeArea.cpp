/*
 * Compares the safe area on every update but recomputes the camera's rect only when it has
 * changed.
 */
#include "shell/iPhoneXSafeArea.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ui/Screen.h"
#include "shell/ScreenManager.h"

namespace tessivo {

void iPhoneXSafeArea::Awake() { thisCamera = Owner().GetComponent<Camera>(); }

void iPhoneXSafeArea::OnEnable() { Apply(); }

void iPhoneXSafeArea::Update()
{
    if (!(Screen::SafeArea() == safeArea))
        Apply();
}

void iPhoneXSafeArea::Apply()
{
    // Stored even without a camera, otherwise Update would call Apply again every time.
    safeArea = Screen::SafeArea();
    if (thisCamera)
        thisCamera->rect = ScreenManager::GetSafeAreaCameraRect();
}

} // namespace tessivo
