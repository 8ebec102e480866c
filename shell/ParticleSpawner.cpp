/*
 * Lends out effect objects and takes them back into one free list per name. Spawn reuses a parked
 * object or builds one from its template, and Despawn parks it at once or after a delay. The lists
 * hold weak references, so an object destroyed elsewhere leaves an empty entry that Spawn later
 * skips.
 */
#include "shell/ParticleSpawner.h"

#include "core/Locator.h"
#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Templates.h"

namespace tessivo {

namespace {
// Marks an effect the pool made, with the name it goes back under.
class PooledEffect final : public Component {
public:
    explicit PooledEffect(std::string name) : poolName(std::move(name)) {}
    std::string poolName;
};
} // namespace

void ParticleSpawner::Awake() { Locator::Provide<ParticleSpawner>(this); }

void ParticleSpawner::OnDestroy() { Locator::Withdraw(this); }

GameObject* ParticleSpawner::Spawn(const std::string& name, GameObject& parent)
{
    GameObject* effect = nullptr;
    auto& free = m_free[name];
    // Takes the most recently parked object first and throws away entries whose object no longer
    // exists.
    while (!free.empty() && !effect) {
        effect = free.back().Get();
        free.pop_back();
    }
    if (effect) {
        effect->SetParent(&parent);
        // Its own layout as the template left it, at the parent's origin.
        if (auto* rect = effect->GetComponent<RectTransform>()) {
            rect->SetAnchoredPosition({ 0, 0 });
            rect->SetLocalScale({ 1, 1, 1 });
            rect->SetRotation(0);
        }
        effect->SetActive(true);
        return effect;
    }
    // A name that failed once is not tried again, which saves a template lookup on every later
    // request.
    if (m_missing[name])
        return nullptr;
    effect = Templates::Instantiate("effects/" + name, &parent);
    if (!effect) {
        m_missing[name] = true;
        Log::Warning("particles: no effect template '", name, "'");
        return nullptr;
    }
    effect->SetName(name);
    // Park files the effect by this tag and not by its object name, so renaming the object does
    // not send it to the wrong list.
    effect->AddComponent<PooledEffect>(name);
    return effect;
}

void ParticleSpawner::Despawn(GameObject& effect, float delay)
{
    if (delay <= 0) {
        Park(effect);
        return;
    }
    Ref<GameObject> ref(&effect);
    Invoke("Despawn", delay, [this, ref] {
        if (GameObject* e = ref.Get())
            Park(*e);
    });
}

void ParticleSpawner::Park(GameObject& effect)
{
    if (effect.IsDestroying())
        return;
    auto* pooled = effect.GetComponent<PooledEffect>();
    if (!pooled) {
        effect.Destroy(); // not one of ours
        return;
    }
    effect.SetActive(false);
    effect.SetParent(&Owner());
    auto& free = m_free[pooled->poolName];
    // Without this check an effect given back twice would be listed twice, and two later Spawn
    // calls would share one object.
    for (const Ref<GameObject>& f : free)
        if (f.Get() == &effect)
            return; // given back twice
    free.emplace_back(&effect);
}

std::size_t ParticleSpawner::FreeCount(const std::string& name) const
{
    auto it = m_free.find(name);
    // Counts entries, including those whose object has been destroyed since it was parked.
    return it == m_free.end() ? 0 : it->second.size();
}

} // namespace tessivo
