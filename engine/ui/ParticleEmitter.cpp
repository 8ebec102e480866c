/*
 * Simulates particles step by step. Update passes the frame time to Step, which ages, moves and
 * removes living particles and then, while playing, turns bursts and rate into calls to Emit. Play
 * resets the clock, the burst cursor and the random seed, so each run starts from the same random
 * sequence. Particles are kept in world space or in the emitter's own space, depending on
 * worldSpace, and ParticlesToWorld leads from there to the world.
 */
#include "engine/ui/ParticleEmitter.h"

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiChanges.h"

#include <cmath>

namespace tessivo {

// Living particles stay; only the emission state restarts.
void ParticleEmitter::Play()
{
    m_random.Seed(seed);
    m_playing = true;
    m_time = 0;
    m_emitDebt = 0;
    m_nextBurst = 0;
}

void ParticleEmitter::Stop(bool clear)
{
    m_playing = false;
    if (clear)
        m_particles.clear();
    UiChanges::Mark();
}

Vec2 ParticleEmitter::Origin() const
{
    auto* rt = Owner().GetComponent<RectTransform>();
    return rt ? rt->WorldPosition() : Vec2 {};
}

void ParticleEmitter::Emit(int count)
{
    const Vec2 origin = worldSpace ? Origin() : Vec2 {};
    // Births beyond maxParticles are dropped, not queued.
    for (int i = 0; i < count && int(m_particles.size()) < maxParticles; ++i) {
        Particle p;
        // With direction 90 and spread 30 the angle falls between 75 and 105 degrees.
        const float angle = (direction + m_random.Range(-spread / 2, spread / 2)) * 3.14159265f / 180.f;
        const float speed = startSpeed + (speedVariation > 0 ? m_random.Range(-speedVariation, speedVariation) : 0.f);
        p.position = origin;
        p.velocity = { std::cos(angle) * speed, std::sin(angle) * speed };
        // Kept above zero because ColorOf and SizeOf divide by it.
        p.lifetime = lifetime > 0 ? lifetime : 0.0001f;
        p.size = startSize;
        m_particles.push_back(p);
    }
    UiChanges::Mark();
}

void ParticleEmitter::Step(float dt)
{
    if (dt <= 0)
        return;
    // Age and move the living ones first, so a particle born this step starts at the origin.
    for (auto& p : m_particles) {
        p.age += dt;
        // Velocity changes before position, so gravity already acts on this step's move.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (m_playing) {
        const float before = m_time;
        m_time += dt;
        const float end = duration > 0 ? duration : 0;
        // The cursor stops at the first burst not yet due, so bursts must be listed in time order.
        // With a duration of 0, a burst at time 0 still fires.
        while (m_nextBurst < bursts.size() && bursts[m_nextBurst].time <= std::min(m_time, end)) {
            Emit(bursts[m_nextBurst].count);
            ++m_nextBurst;
        }
        // Only time inside the duration emits: going from 0.95 to 1.05 with duration 1 counts
        // 0.05.
        const float emitting = std::min(m_time, end) - std::min(before, end);
        m_emitDebt += rate * std::max(0.f, emitting);
        // The fraction is carried over: at rate 10 and steps of 0.016 the debt grows by 0.16, and
        // the seventh step reaches 1.12, emits one and keeps 0.12.
        const int whole = int(m_emitDebt);
        if (whole > 0) {
            Emit(whole);
            m_emitDebt -= float(whole);
        }
        if (m_time >= end) {
            if (loop && end > 0) {
                // Keeps the overshoot, so 1.05 in a cycle of 1 restarts at 0.05.
                m_time = std::fmod(m_time, end);
                m_nextBurst = 0;
            } else {
                m_playing = false;
            }
        }
    }
    if (!m_particles.empty())
        UiChanges::Mark();
}

Color ParticleEmitter::ColorOf(const Particle& p) const { return Color::Lerp(startColor, endColor, Clamp01(p.age / p.lifetime)); }

float ParticleEmitter::SizeOf(const Particle& p) const
{
    return endSize < 0 ? p.size : Lerp(p.size, endSize, Clamp01(p.age / p.lifetime));
}

Vec2 ParticleEmitter::WorldPositionOf(const Particle& p) const { return ParticlesToWorld().Apply(p.position); }

// Gives the identity for world-space particles and for an owner without a rect.
Affine2D ParticleEmitter::ParticlesToWorld() const
{
    if (worldSpace)
        return {};
    auto* rt = Owner().GetComponent<RectTransform>();
    return rt ? rt->LocalToWorld() : Affine2D {};
}

// Goes the opposite way to ParticlesToWorld, with the same two cases that leave the point as it
// is.
Vec2 ParticleEmitter::ParticleSpaceOf(Vec2 world) const
{
    if (worldSpace)
        return world;
    auto* rt = Owner().GetComponent<RectTransform>();
    return rt ? rt->InverseTransformPoint(world) : world;
}

void ParticleEmitter::OnEnable()
{
    if (playOnEnable)
        Play();
}

void ParticleEmitter::Update()
{
    if (m_playing || !m_particles.empty())
        GetScene().KeepAwake(); // a burst may be due before anything shows
    Step(float(unscaledTime ? Time().UnscaledDeltaTime() : Time().DeltaTime()));
}

const PropertyTable& ParticleEmitter::Properties()
{
    using P = PropertyOf<ParticleEmitter>;
    using E = ParticleEmitter;
    static const PropertyTable table {
        P::Field("duration", &E::duration),
        P::Field("loop", &E::loop),
        P::Field("playOnEnable", &E::playOnEnable),
        P::Field("rate", &E::rate),
        P::Items("Burst", { "time", "count" },
            [](const E& e) {
                std::vector<TemplateNode> items;
                for (const Burst& b : e.bursts)
                    items.push_back(Item("Burst", { { "time", FormatNumber(b.time) }, { "count", std::to_string(b.count) } }));
                return items;
            },
            [](E& e, const std::vector<TemplateNode>& items) {
                // The list is replaced as a whole; an item without a count gets 10.
                e.bursts.clear();
                for (const TemplateNode& i : items)
                    e.bursts.push_back({ i.Float("time", 0), i.Int("count", 10) });
            }),
        P::Field("lifetime", &E::lifetime),
        P::Field("startSpeed", &E::startSpeed),
        P::Field("speedVariation", &E::speedVariation),
        P::Field("direction", &E::direction),
        P::Field("spread", &E::spread),
        P::Field("startSize", &E::startSize),
        P::Field("endSize", &E::endSize),
        P::Field("startColor", &E::startColor),
        P::Field("endColor", &E::endColor),
        P::Field("gravity", &E::gravity),
        P::Field("worldSpace", &E::worldSpace),
        P::Field("maxParticles", &E::maxParticles),
        P::Field("sprite", &E::sprite),
        P::Value("seed", [](const E& e) { return static_cast<int>(e.seed); }, [](E& e, int seed) { e.seed = static_cast<std::uint64_t>(seed); }),
        P::Field("unscaledTime", &E::unscaledTime),
    };
    return table;
}

} // namespace tessivo
