#pragma once

#include "core/Handle.h"
#include "core/Math.h"
#include "engine/Component.h"

#include <cstdint>
#include <vector>

namespace tessivo {

class BoxCollider2D;
class Scene;

// The contact pass of one scene: after Update each frame it finds which boxes
// overlap and tells begin and end once each. It lives on a hidden root object
// that the first collider of a scene creates.
class Contacts final : public Component {
public:
    static Contacts& For(Scene& scene);
    // The scene's pass if it has one already.
    static Contacts* Find(Scene& scene);

    // Runs the pass now (the frame hook calls it).
    void Step();

    void Add(BoxCollider2D& collider);
    // Ends every contact of the collider at once (disable, destroy).
    void Remove(BoxCollider2D& collider);
    bool Touching(const BoxCollider2D& a, const BoxCollider2D& b) const;
    std::size_t ContactCount(const BoxCollider2D& collider) const;
    std::size_t ColliderCount() const { return m_colliders.size(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Pair {
        ObjectId a, b; // a.index < b.index
        friend bool operator==(const Pair&, const Pair&) = default;
    };
    static Pair MakePair(ObjectId x, ObjectId y);
    void Tell(BoxCollider2D& self, BoxCollider2D& other, bool enter);

    std::uint64_t m_hook = 0;
    std::vector<Ref<BoxCollider2D>> m_colliders;
    std::vector<Pair> m_contacts; // sorted
};

} // namespace tessivo
