#pragma once

#include "engine/Component.h"

#include <map>
#include <string>
#include <vector>

namespace tessivo {

class GameObject;

// The pool of effect objects by name: each is built once from the template
// "effects/NAME" and handed out again after it is given back, so a busy board
// does not build and free dozens of objects a second.
class ParticleSpawner final : public Component {
public:
    // The effect under parent, active, at its parent's origin; null when no
    // such template exists (logged once per name).
    GameObject* Spawn(const std::string& name, GameObject& parent);
    // Takes it back after delay seconds (0: at once): deactivated and parked
    // under the pool. An effect freed meanwhile with its parent is just forgotten.
    void Despawn(GameObject& effect, float delay = 0);

    std::size_t FreeCount(const std::string& name) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Park(GameObject& effect);

    std::map<std::string, std::vector<Ref<GameObject>>> m_free;
    std::map<std::string, bool> m_missing;
};

} // namespace tessivo
