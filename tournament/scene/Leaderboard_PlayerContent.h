#pragma once

#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"
#include "engine/Routine.h"

namespace tessivo {

class GameObject;

// On the leaderboard's own row: while switched on, shows the bottom panel with
// the pinned copy of the row whenever the row has scrolled below the list's
// lower edge, and hides it while the row is in view.
class Leaderboard_PlayerContent final : public Component {
public:
    static const PropertyTable& Properties();

    Link<GameObject> objA;        // moves with the row
    Link<GameObject> objB;        // at the lower edge of the visible list
    Link<GameObject> BottomPanel; // the panel of the pinned copy
    float disctance = 1;
    bool doAnimation = false;

    void StartVisibility();
    // One check of the loop; false once the loop is switched off.
    bool CheckOnce();

protected:
    void OnEnable() override { StartVisibility(); }

private:
    Routine CheckVisibility();
};

} // namespace tessivo
