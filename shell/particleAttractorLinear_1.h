#pragma once

#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"

#include <vector>

namespace tessivo {

class ParticleEmitter;
class RectTransform;

// Pulls its particles towards a target: each frame every living particle
// moves by (target - particle) x speed x frame time, unclamped, so a long
// frame overshoots. With AttractRecursive it pulls the particles of every
// emitter on its object and below.
class particleAttractorLinear_1 final : public Component {
public:
    Link<RectTransform> target;
    float speed = 5;
    bool AttractRecursive = false;
    int numParticlesAlive = 0;

    static const PropertyTable& Properties();

protected:
    void Start() override;
    void Update() override;

private:
    void Attract(ParticleEmitter& emitter, float dt);

    Ref<ParticleEmitter> ps;
    std::vector<Ref<ParticleEmitter>> psList;
};

} // namespace tessivo
