/*
 * Start launches one routine that swaps the image's material, fades it in and out, and then
 * destroys the owning object, so the effect cleans up after itself.
 */
#include "gameplay/effects/BlockChangeParticle.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"

namespace tessivo {

namespace {
constexpr float kFadeSeconds = 0.3f;
} // namespace

void BlockChangeParticle::Start() { StartRoutine("Glow", Glow()); }

Routine BlockChangeParticle::Glow()
{
    co_await Wait::NextFrame();
    if (auto* image = Owner().GetComponent<Image>()) {
        image->SetMaterial(highlight);
        image->SetRenderAlpha(0);
        image->CrossFadeAlpha(1, kFadeSeconds);
        co_await Wait::Seconds(kFadeSeconds);
        image->CrossFadeAlpha(0, kFadeSeconds);
        co_await Wait::Seconds(kFadeSeconds);
    }
    // Outside the if, so an object without an Image is destroyed too, a frame after Start.
    Owner().Destroy();
}

const PropertyTable& BlockChangeParticle::Properties()
{
    using P = PropertyOf<BlockChangeParticle>;
    static const PropertyTable table { P::Field("highlight", &BlockChangeParticle::highlight) };
    return table;
}

} // namespace tessivo
