/*
 * Finds which box colliders overlap once a frame and tells both sides when a contact begins or
 * ends. Colliders enter through Add, and the hook set in Awake runs Step, which builds a sorted
 * list of the pairs touching now, compares it with m_contacts and reports the differences through
 * Tell. Remove ends one collider's contacts outside that pass. Handlers may call back into this
 * object, so m_contacts is brought up to date before they run.
 */
#include "engine/ui/Contacts.h"

#include "core/Locator.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/EventHandlers.h"

#include <algorithm>

namespace tessivo {

namespace {
// Generation breaks the tie, so two ids that share an index still have a fixed order: (3, 1) comes
// before (3, 2), and both before (4, 0).
bool Less(ObjectId x, ObjectId y) { return x.index != y.index ? x.index < y.index : x.generation < y.generation; }
} // namespace

Contacts* Contacts::Find(Scene& scene)
{
    // The locator is asked by type alone, so the pass it holds may serve another scene or be on
    // its way out; both count as none.
    Contacts* c = Locator::Find<Contacts>();
    return c && &c->GetScene() == &scene && !c->IsDestroying() ? c : nullptr;
}

Contacts& Contacts::For(Scene& scene)
{
    if (Contacts* found = Find(scene))
        return *found;
    return *scene.CreateObject("[Contacts]")->AddComponent<Contacts>();
}

void Contacts::Awake()
{
    Locator::Provide<Contacts>(this);
    // After Update, before delayed calls and routines: handlers that wait for the
    // end of the frame see every contact of the frame.
    m_hook = GetScene().AddPhaseHook(FramePhase::Timers, [self = Ref<Contacts>(this)] {
        // The hook holds a Ref, not a bare pointer, so a call after the component is gone does
        // nothing.
        if (Contacts* c = self.Get())
            c->Step();
    });
}

void Contacts::OnDestroy() { GetScene().RemovePhaseHook(m_hook); }

// The smaller id goes first, so both ways of naming a contact give one pair: indices 7 and 4
// become (4, 7) whichever is passed first.
Contacts::Pair Contacts::MakePair(ObjectId x, ObjectId y) { return Less(x, y) ? Pair { x, y } : Pair { y, x }; }

void Contacts::Add(BoxCollider2D& collider)
{
    // A second entry would put the same box into Step twice and list each of its pairs twice.
    for (auto& ref : m_colliders)
        if (ref.Get() == &collider)
            return;
    m_colliders.push_back(&collider);
}

void Contacts::Remove(BoxCollider2D& collider)
{
    // Entries whose collider no longer exists are swept out on the way.
    m_colliders.erase(std::remove_if(m_colliders.begin(), m_colliders.end(),
                                     [&](const Ref<BoxCollider2D>& r) { return !r || r.Get() == &collider; }),
                      m_colliders.end());
    // Partners are gathered first and told after the erase, so a handler that asks Touching gets
    // false and a nested Remove cannot report the same contact again. Erasing keeps the remaining
    // pairs sorted.
    std::vector<ObjectId> others;
    m_contacts.erase(std::remove_if(m_contacts.begin(), m_contacts.end(),
                                    [&](const Pair& p) {
                                        if (p.a == collider.Id())
                                            others.push_back(p.b);
                                        else if (p.b == collider.Id())
                                            others.push_back(p.a);
                                        else
                                            return false;
                                        return true;
                                    }),
                     m_contacts.end());
    for (ObjectId id : others)
        if (auto* other = static_cast<BoxCollider2D*>(Registry::Resolve(id))) {
            Tell(collider, *other, false);
            Tell(*other, collider, false);
        }
}

bool Contacts::Touching(const BoxCollider2D& a, const BoxCollider2D& b) const
{
    const Pair p = MakePair(a.Id(), b.Id());
    return std::binary_search(m_contacts.begin(), m_contacts.end(), p,
                              [](const Pair& x, const Pair& y) { return Less(x.a, y.a) || (x.a == y.a && Less(x.b, y.b)); });
}

std::size_t Contacts::ContactCount(const BoxCollider2D& c) const
{
    // The collider can be either half of a pair, so the whole list is counted instead of searched.
    return std::size_t(std::count_if(m_contacts.begin(), m_contacts.end(), [&](const Pair& p) { return p.a == c.Id() || p.b == c.Id(); }));
}

void Contacts::Tell(BoxCollider2D& self, BoxCollider2D& other, bool enter)
{
    EventHandlers::Execute<IContactHandler>(&self.Owner(), [&](IContactHandler& h) {
        if (enter)
            h.OnContactEnter(other);
        else
            h.OnContactExit(other);
    });
}

void Contacts::Step()
{
    struct Box {
        Rect r;
        BoxCollider2D* c;
    };
    std::vector<Box> boxes;
    boxes.reserve(m_colliders.size());
    // A collider that is switched off gets no box, so any pair it still had is missing from the
    // new list and counts as ended.
    for (auto& ref : m_colliders)
        if (BoxCollider2D* c = ref.Get(); c && c->IsActiveAndEnabled() && !c->IsDestroying())
            boxes.push_back({ c->WorldBounds(), c });
    // Sweep along x: only boxes whose x ranges overlap are compared.
    std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.r.x < b.r.x; });

    const auto order = [](const Pair& x, const Pair& y) { return Less(x.a, y.a) || (x.a == y.a && Less(x.b, y.b)); };
    std::vector<Pair> now;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Box& a = boxes[i];
        const float right = a.r.x + a.r.width;
        // Boxes are sorted by left edge, so the first one starting at or past the right edge ends
        // the search. With a box from 0 to 10 and others starting at 8, 10 and 15, only the one at
        // 8 is compared.
        for (std::size_t j = i + 1; j < boxes.size() && boxes[j].r.x < right; ++j) {
            const Box& b = boxes[j];
            if (a.c->IsStatic() && b.c->IsStatic())
                continue;
            if (&a.c->Owner() == &b.c->Owner() || !a.r.Overlaps(b.r) || a.c->IgnoresContactsWith(*b.c))
                continue;
            now.push_back(MakePair(a.c->Id(), b.c->Id()));
        }
    }
    // Pairs come out in sweep order, but set_difference and the binary searches need them in id
    // order.
    std::sort(now.begin(), now.end(), order);

    std::vector<Pair> ended, begun;
    // With old pairs (1, 2), (2, 3) and new pairs (2, 3), (3, 4), (1, 2) has ended and (3, 4) has
    // begun; (2, 3) is in both and nobody is told.
    std::set_difference(m_contacts.begin(), m_contacts.end(), now.begin(), now.end(), std::back_inserter(ended), order);
    std::set_difference(now.begin(), now.end(), m_contacts.begin(), m_contacts.end(), std::back_inserter(begun), order);
    // Stored before any handler runs: Touching then answers for this frame, and Remove can edit
    // m_contacts while the loops below walk their own lists.
    m_contacts = std::move(now);

    const auto resolve = [](ObjectId id) { return static_cast<BoxCollider2D*>(Registry::Resolve(id)); };
    for (const Pair& p : ended) {
        BoxCollider2D *a = resolve(p.a), *b = resolve(p.b);
        if (!a || !b)
            continue;
        Tell(*a, *b, false);
        Tell(*b, *a, false);
    }
    for (const Pair& p : begun) {
        // A handler above may have switched a collider off, ending this contact already.
        if (!std::binary_search(m_contacts.begin(), m_contacts.end(), p, order))
            continue;
        BoxCollider2D *a = resolve(p.a), *b = resolve(p.b);
        if (!a || !b)
            continue;
        Tell(*a, *b, true);
        // The first handler may have ended the contact through Remove, which has then told both
        // sides of the exit. An enter sent after that would have no exit to match it.
        if (std::binary_search(m_contacts.begin(), m_contacts.end(), p, order))
            Tell(*b, *a, true);
    }
}

} // namespace tessivo
