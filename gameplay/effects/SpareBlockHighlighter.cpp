/*
 * Each enable starts a routine that shows the highlight object if the rules hold a spare block and
 * the Gameplay screen is on top of the stack, then hides it after a fixed time. Disabling stops
 * the routine and hides the object at once, so it does not stay lit until the next enable.
 */
#include "gameplay/effects/SpareBlockHighlighter.h"

#include "engine/GameObject.h"
#include "gameplay/rules/Game.h"
#include "gameplay/screen/Gameplay.h"
#include "shell/StackManager.h"

namespace tessivo {

namespace {
constexpr double kHighlightSeconds = 3;

bool BlockParkedOnTop()
{
    const Gameplay* game = Gameplay::Instance();
    const StackManager* stack = StackManager::Instance();
    return game && game->Rules() && !game->Rules()->Spare().Empty() && stack && stack->PeekScreenName() == "Gameplay";
}
} // namespace

void SpareBlockHighlighter::OnEnable() { StartRoutine("PowerHighlightAnim", PowerHighlightAnim()); }

void SpareBlockHighlighter::OnDisable()
{
    StopRoutine("PowerHighlightAnim");
    Show(false);
}

void SpareBlockHighlighter::Show(bool shown)
{
    if (GameObject* highlight = highlightObj.Get(Owner()))
        highlight->SetActive(shown);
}

Routine SpareBlockHighlighter::PowerHighlightAnim()
{
    co_await Wait::NextFrame(); // the screen that enabled us is on the stack by then
    // Checked once: a block parked during the wait is not lit until the next enable.
    if (BlockParkedOnTop())
        Show(true);
    co_await Wait::Seconds(kHighlightSeconds);
    Show(false);
}

const PropertyTable& SpareBlockHighlighter::Properties()
{
    using P = PropertyOf<SpareBlockHighlighter>;
    static const PropertyTable table { P::Path("highlightObj", &SpareBlockHighlighter::highlightObj) };
    return table;
}

} // namespace tessivo
