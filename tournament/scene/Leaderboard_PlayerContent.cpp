/*
 * Compares the heights of two linked objects once a frame and shows or hides a panel by the
 * result. Enabling the component starts the loop, and clearing doAnimation ends it at the next
 * check. Setting the flag again does not revive it; StartVisibility must be called.
 */
#include "tournament/scene/Leaderboard_PlayerContent.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace tessivo {

const PropertyTable& Leaderboard_PlayerContent::Properties()
{
    using P = PropertyOf<Leaderboard_PlayerContent>;
    using C = Leaderboard_PlayerContent;
    static const PropertyTable table {
        P::Path("objA", &C::objA), P::Path("objB", &C::objB), P::Path("BottomPanel", &C::BottomPanel),
        P::Field("disctance", &C::disctance), P::Field("doAnimation", &C::doAnimation),
    };
    return table;
}

void Leaderboard_PlayerContent::StartVisibility()
{
    // Stops a loop still running, so repeated enabling never leaves two.
    StopRoutine("CheckVisibility");
    StartRoutine("CheckVisibility", CheckVisibility());
}

bool Leaderboard_PlayerContent::CheckOnce()
{
    if (!doAnimation)
        return false;
    GameObject* a = objA.Get(Owner());
    GameObject* b = objB.Get(Owner());
    GameObject* panel = BottomPanel.Get(Owner());
    if (a && b && panel)
        panel->SetActive(RectOf(*a).WorldPosition().y <= RectOf(*b).WorldPosition().y + disctance);
    return true;
}

Routine Leaderboard_PlayerContent::CheckVisibility()
{
    while (CheckOnce())
        co_await Wait::NextFrame();
}

} // namespace tessivo
