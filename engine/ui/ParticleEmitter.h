#pragma once

#include "core/Math.h"
#include "core/Random.h"
#include "engine/Component.h"
#include "engine/Property.h"
#include "engine/ui/Affine2D.h"

#include <string>
#include <vector>

namespace tessivo {

// A simulated particle effect: emission by rate and bursts, lifetime, start
// speed within a spread cone, start size, colour over life and gravity. The
// simulation is deterministic for a seed; the draw list carries the particles.
class ParticleEmitter final : public Component {
public:
    struct Particle {
        Vec2 position;  // world, or emitter-local with local simulation
        Vec2 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 10;
    };
    struct Burst {
        float time = 0;
        int count = 10;
    };

    // Settings; change them before Play.
    float duration = 1;          // seconds of emission in one cycle
    bool loop = false;
    bool playOnEnable = true;
    float rate = 10;             // particles per second
    std::vector<Burst> bursts;
    float lifetime = 1;
    float startSpeed = 100;      // canvas units per second
    float speedVariation = 0;    // +/- this much
    float direction = 90;        // degrees, 90 is up
    float spread = 30;           // total cone angle in degrees
    float startSize = 10;
    float endSize = -1;          // < 0: keep the start size
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0);
    Vec2 gravity { 0, 0 };       // canvas units per second squared
    bool worldSpace = false;     // particles stay where they were born when the emitter moves
    int maxParticles = 500;
    std::string sprite;
    std::uint64_t seed = 1;
    bool unscaledTime = false;

    void Play();
    void Stop(bool clear = false); // stops emitting; clear also removes living particles
    void Clear() { m_particles.clear(); }
    bool IsPlaying() const { return m_playing; }
    bool IsAlive() const { return m_playing || !m_particles.empty(); }
    void Emit(int count);

    const std::vector<Particle>& Particles() const { return m_particles; }
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;
    // A particle's centre in world (canvas) units.
    Vec2 WorldPositionOf(const Particle& p) const;
    // From where particles are kept to the world: the same for all of them, so found once for a frame's.
    Affine2D ParticlesToWorld() const;
    // For a component that moves the living particles: they keep their
    // positions in the space ParticleSpaceOf converts a world point to.
    std::vector<Particle>& LiveParticles() { return m_particles; }
    Vec2 ParticleSpaceOf(Vec2 world) const;

    void Step(float dt);

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void Update() override;

private:
    Vec2 Origin() const;

    std::vector<Particle> m_particles;
    Random m_random;
    bool m_playing = false;
    float m_time = 0;
    float m_emitDebt = 0;
    std::size_t m_nextBurst = 0;
};

} // namespace tessivo
