/*
 * Plays one animator's show-and-hide sequence from a routine begun at each enable. Without an
 * Animator on the object the routine ends after its first second.
 */
#include "shell/AnimatorControllerTest.h"

#include "engine/GameObject.h"
#include "engine/ui/Animator.h"

namespace tessivo {

void AnimatorControllerTest::OnEnable() { StartRoutine("EnableAnimation", EnableAnimation()); }

Routine AnimatorControllerTest::EnableAnimation()
{
    co_await Wait::Seconds(1);
    Animator* animator = Owner().GetComponent<Animator>();
    if (!animator)
        co_return;
    animator->SetBool("OnlyReach", OnlyReach);
    animator->SetEnabled(true);
    co_await Wait::Seconds(0.4);
    co_await Wait::Seconds(15);
    // The flag is read again here, 15.4 seconds after the animator got it. True gives "Reach_Hide"
    // at 1 + 0.4 + 15 = 16.4 seconds; false gives "Achive_Hide" then and "Reach_Hide" at 32.2.
    if (OnlyReach) {
        animator->SetBool("Reach_Hide", true);
        co_return;
    }
    animator->SetBool("Achive_Hide", true);
    co_await Wait::Seconds(0.8);
    co_await Wait::Seconds(15);
    animator->SetBool("Reach_Hide", true);
}

void AnimatorControllerTest::ExitFromAnim() { Invoke("DisableAnimation", 0.2, [this] { DisableAnimation(); }); }

// As it always was: "disabling" switches the animator on.
void AnimatorControllerTest::DisableAnimation()
{
    if (auto* animator = Owner().GetComponent<Animator>())
        animator->SetEnabled(true);
}

const PropertyTable& AnimatorControllerTest::Properties()
{
    using P = PropertyOf<AnimatorControllerTest>;
    static const PropertyTable table { P::Field("OnlyReach", &AnimatorControllerTest::OnlyReach) };
    return table;
}

} // namespace tessivo
