/*
 * Pulls live particles towards a target by shifting their positions directly. Start fills either
 * ps or psList, depending on AttractRecursive, and Update searches again if the one it needs is
 * still empty. Both ways lead to Attract, once per emitter, which adds to the numParticlesAlive
 * that Update has just set to 0.
 */
#include "shell/particleAttractorLinear_1.h"

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/RectTransform.h"

namespace tessivo {

namespace {
std::vector<Ref<ParticleEmitter>> EmittersUnder(GameObject& object)
{
    std::vector<ParticleEmitter*> found;
    object.GetComponentsInChildren<ParticleEmitter>(found, true);
    return { found.begin(), found.end() };
}
} // namespace

void particleAttractorLinear_1::Start()
{
    if (AttractRecursive)
        psList = EmittersUnder(Owner());
    else
        ps = Owner().GetComponent<ParticleEmitter>();
}

void particleAttractorLinear_1::Update()
{
    const float dt = static_cast<float>(Time().DeltaTime());
    numParticlesAlive = 0;
    if (!AttractRecursive) {
        // Also covers AttractRecursive being switched off after Start, which had then filled only
        // psList.
        if (!ps)
            ps = Owner().GetComponent<ParticleEmitter>();
        if (ps)
            Attract(*ps, dt);
        return;
    }
    // The search is repeated only while the list is empty, so an emitter added below after a
    // successful search is not picked up.
    if (psList.empty())
        psList = EmittersUnder(Owner());
    for (auto& emitter : psList)
        if (emitter)
            Attract(*emitter, dt);
}

void particleAttractorLinear_1::Attract(ParticleEmitter& emitter, float dt)
{
    // Without a target the particles are neither moved nor counted.
    RectTransform* goal = target.Get(Owner());
    if (!goal)
        return;
    // Particle positions are in the emitter's own space, so the target has to be brought there
    // before the two can be subtracted.
    const Vec2 to = emitter.ParticleSpaceOf(goal->WorldPosition());
    auto& particles = emitter.LiveParticles();
    numParticlesAlive += static_cast<int>(particles.size());
    // At speed 5 and a frame of 0.02 s the factor is 0.1: a particle 50 units away moves 5, then
    // 4.5. At 0.2 s the factor is 1 and it lands on the target; beyond that it overshoots.
    for (auto& p : particles)
        p.position = p.position + (to - p.position) * (speed * dt);
}

const PropertyTable& particleAttractorLinear_1::Properties()
{
    using P = PropertyOf<particleAttractorLinear_1>;
    static const PropertyTable table {
        P::Path("target", &particleAttractorLinear_1::target),
        P::Field("speed", &particleAttractorLinear_1::speed),
        P::Field("AttractRecursive", &particleAttractorLinear_1::AttractRecursive),
    };
    return table;
}

} // namespace tessivo
