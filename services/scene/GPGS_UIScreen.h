#pragma once

#include "engine/Link.h"
#include "engine/Property.h"
#include "engine/Routine.h"
#include "shell/ScreenBase.h"

namespace tessivo {

class GameObject;

// A panel of the game services: sign in while signed out, the achievements
// list either way (while signed out it waits for a sign-in first).
class GPGS_UIScreen final : public ScreenBase {
public:
    GPGS_UIScreen();

    void SetButtons();
    static const PropertyTable& Properties();

protected:
    void OnEnable() override;

private:
    Routine ShowAchievements();
    Link<GameObject> Btn_SignIn, Btn_SignOut, Btn_Achievement;
};

} // namespace tessivo
