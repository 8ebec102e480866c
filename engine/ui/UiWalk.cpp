/*
 * Flattens a scene's canvases into one list of visuals in draw order. WalkUi picks the root
 * canvases and sends a Walker down each one's object tree. Visit passes transform, alpha, raycast
 * blocking and clip from parent to child in a Context and puts each graphic or emitter it meets
 * into the current bucket. A nested canvas that overrides sorting opens a bucket of its own. At
 * the end the buckets are sorted and joined, so anything late in the list is drawn over what comes
 * before it.
 */
#include "engine/ui/UiWalk.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

#include <algorithm>

namespace tessivo {

namespace {

// What a class of component is to the walk, found once per class: the walk meets every component of every
// shown object twice a frame (hit testing and drawing), and asking each of its eight questions apart would
// look each class up eight times.
class Roles {
public:
    // The values index m_offset, and kRoles, being last, gives its size. A new role needs an entry
    // here and a line in Find.
    enum Role { Transform, CanvasRole, Raycaster, Group, MaskRole, RectMask, GraphicRole, Emitter, kRoles };

    // Gives the T part of the component, or null if its class has none. The stored offset is added
    // in bytes because a base class need not start at the same address as Component. Only valid
    // for a component of the class these roles were found for.
    template <typename T>
    T* As(Component* c, Role role) const
    {
        return m_offset[role] == kNot ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + m_offset[role]);
    }
    bool Shows() const { return m_offset[GraphicRole] != kNot || m_offset[Emitter] != kNot; }

    // Find sees one object, but its answer serves every object of that class, so it must depend on
    // the class alone and never on the object's state.
    static const Roles& Of(Component* c) { return PerClass<&Find>(c); }

private:
    static constexpr std::ptrdiff_t kNot = detail::kNotOne;
    std::ptrdiff_t m_offset[kRoles] {};

    static Roles Find(Component* c)
    {
        Roles r;
        r.m_offset[Transform] = detail::OffsetOf<RectTransform>(c);
        r.m_offset[CanvasRole] = detail::OffsetOf<Canvas>(c);
        r.m_offset[Raycaster] = detail::OffsetOf<GraphicRaycaster>(c);
        r.m_offset[Group] = detail::OffsetOf<CanvasGroup>(c);
        r.m_offset[MaskRole] = detail::OffsetOf<Mask>(c);
        r.m_offset[RectMask] = detail::OffsetOf<RectMask2D>(c);
        r.m_offset[GraphicRole] = detail::OffsetOf<Graphic>(c);
        r.m_offset[Emitter] = detail::OffsetOf<ParticleEmitter>(c);
        return r;
    }
};

// An object's first live component in each role, as GetComponent would find them.
struct ObjectRoles {
    RectTransform* rt = nullptr;
    Canvas* canvas = nullptr;
    GraphicRaycaster* raycaster = nullptr;
    CanvasGroup* group = nullptr;
    Mask* mask = nullptr;
    RectMask2D* rectMask = nullptr;
    bool shows = false;

    explicit ObjectRoles(const GameObject& object)
    {
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            Component* c = object.ComponentAt(i);
            // Disabled components are still taken, and Visit tests Enabled() afterwards. An object
            // whose first Mask is disabled is therefore not masked by a second one.
            if (!c || c->IsDestroying())
                continue;
            const Roles& r = Roles::Of(c);
            Take(rt, r.As<RectTransform>(c, Roles::Transform));
            Take(canvas, r.As<Canvas>(c, Roles::CanvasRole));
            Take(raycaster, r.As<GraphicRaycaster>(c, Roles::Raycaster));
            Take(group, r.As<CanvasGroup>(c, Roles::Group));
            Take(mask, r.As<Mask>(c, Roles::MaskRole));
            Take(rectMask, r.As<RectMask2D>(c, Roles::RectMask));
            shows = shows || r.Shows();
        }
    }
    template <typename T>
    static void Take(T*& first, T* t)
    {
        if (!first)
            first = t;
    }
};

// A run of visuals that sorts as one block. Items keep the order of the walk, and sequence, the
// bucket's place of creation, settles equal orders.
struct Bucket {
    int order;
    std::size_t sequence;
    std::vector<UiVisual> items;
};

// Holds what the whole walk shares. WalkUi sets root, scale and area before it visits each root,
// while buckets go on filling across all of them.
struct Walker {
    std::vector<Bucket> buckets;
    Canvas* root = nullptr;
    float scale = 1;
    Rect area {};

    std::size_t NewBucket(int order)
    {
        buckets.push_back({ order, buckets.size(), {} });
        return buckets.size() - 1;
    }

    // The smallest upright rect around the four transformed corners. A 10 by 10 rect turned by 45
    // degrees gives a box about 14.1 on each side, so a turned mask clips to that larger box and
    // not to its own outline.
    static Rect Bounds(const Affine2D& m, Rect r)
    {
        const Vec2 c[4] = { m.Apply(r.Min()), m.Apply({ r.x, r.y + r.height }), m.Apply(r.Max()), m.Apply({ r.x + r.width, r.y }) };
        Vec2 lo = c[0], hi = c[0];
        for (const Vec2& p : c) {
            lo = { std::min(lo.x, p.x), std::min(lo.y, p.y) };
            hi = { std::max(hi.x, p.x), std::max(hi.y, p.y) };
        }
        return { lo.x, lo.y, hi.x - lo.x, hi.y - lo.y };
    }

    // Rects that do not meet give a size of zero, never a negative one: spans 0 to 10 and 20 to 30
    // give x0 = 20 and x1 = 10, and the width of -10 becomes 0.
    static Rect Intersect(Rect a, Rect b)
    {
        const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
        return { x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0) };
    }

    // What an object inherits from its ancestors. Visit takes it by value, so what an object
    // changes reaches its children but not its siblings.
    struct Context {
        Affine2D toWorld;
        Rect parentRect;
        float alpha = 1;
        bool blocks = true;
        bool clipped = false;
        Rect clip {};
        Canvas* canvas = nullptr;
        const Component* raycaster = nullptr;
        std::size_t bucket = 0;
    };

    void Visit(GameObject& object, Context ctx, bool isRoot)
    {
        if (!object.ActiveInHierarchy() || object.IsDestroying())
            return;
        const ObjectRoles roles(object);
        RectTransform* rt = roles.rt;
        Rect rect = ctx.parentRect;
        if (rt) {
            // Both calls need the parent's rect, so ctx.parentRect may be replaced only after
            // them, just before the children.
            rect = rt->RectIn(ctx.parentRect);
            ctx.toWorld = ctx.toWorld * rt->LocalToParentIn(ctx.parentRect);
        }

        if (Canvas* canvas = roles.canvas; canvas && canvas->Enabled()) {
            ctx.canvas = canvas;
            ctx.raycaster = roles.raycaster;
            // The root has its bucket from WalkUi already. A nested canvas that does not override
            // sorting stays in its parent's bucket and changes only the canvas and raycaster noted
            // on its visuals.
            if (!isRoot && canvas->OverrideSorting())
                ctx.bucket = NewBucket(canvas->SortingOrder());
        }
        if (CanvasGroup* group = roles.group; group && group->Enabled()) {
            // The reset comes before the group's own values are applied. Under a parent alpha of
            // 0.5, a group with alpha 0.8 gives 0.4, or 0.8 if it ignores its parents.
            if (group->IgnoreParentGroups()) {
                ctx.alpha = 1;
                ctx.blocks = true;
            }
            ctx.alpha *= group->Alpha();
            ctx.blocks = ctx.blocks && group->BlocksRaycasts();
        }

        const auto emit = [&](Graphic* g, ParticleEmitter* e) {
            UiVisual v;
            v.graphic = g;
            v.emitter = e;
            v.canvas = ctx.canvas;
            v.raycaster = ctx.raycaster;
            v.rootCanvas = root;
            v.scale = scale;
            v.area = area;
            v.sortingOrder = buckets[ctx.bucket].order;
            v.toWorld = ctx.toWorld;
            v.rect = rect;
            v.world = { ctx.toWorld.Apply(rect.Min()), ctx.toWorld.Apply({ rect.x, rect.y + rect.height }),
                        ctx.toWorld.Apply(rect.Max()), ctx.toWorld.Apply({ rect.x + rect.width, rect.y }) };
            v.groupAlpha = ctx.alpha;
            v.blocksRaycasts = ctx.blocks;
            v.clipped = ctx.clipped;
            v.clip = ctx.clip;
            buckets[ctx.bucket].items.push_back(v);
        };

        Mask* mask = roles.mask;
        // Objects with nothing to show skip this second pass over their components.
        for (std::size_t i = 0; roles.shows && i < object.ComponentCount(); ++i) {
            Component* c = object.ComponentAt(i);
            if (!c || c->IsDestroying() || !c->Enabled())
                continue;
            const Roles& r = Roles::Of(c);
            if (auto* g = r.As<Graphic>(c, Roles::GraphicRole)) {
                // A mask's own graphic still takes pointers when it is not shown.
                emit(g, nullptr);
                if (mask && mask->Enabled() && !mask->ShowMaskGraphic())
                    buckets[ctx.bucket].items.back().groupAlpha = -1; // drawn nowhere, hit-tested
            } else if (auto* e = r.As<ParticleEmitter>(c, Roles::Emitter)) {
                emit(nullptr, e);
            }
        }

        // Worked out after the object's own visuals are emitted, so a mask cuts its children but
        // not its own graphic. Nested clips can only shrink the area.
        const bool clips = (mask && mask->Enabled()) || (roles.rectMask && roles.rectMask->Enabled());
        if (clips) {
            const Rect bounds = Bounds(ctx.toWorld, rect);
            ctx.clip = ctx.clipped ? Intersect(ctx.clip, bounds) : bounds;
            ctx.clipped = true;
        }
        // An object without a RectTransform hands its parent's rect on, so its children are placed
        // as if it were not there.
        ctx.parentRect = rt ? rect : ctx.parentRect;
        for (std::size_t i = 0; i < object.ChildCount(); ++i)
            Visit(*object.Child(i), ctx, false);
    }
};

} // namespace

std::vector<UiVisual> WalkUi(const Scene& scene)
{
    std::vector<Canvas*> roots;
    for (Canvas* c : Canvas::All())
        if (&c->GetScene() == &scene && c->IsActiveAndEnabled() && !c->IsDestroying() && c->IsRootCanvas())
            roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });

    Walker w;
    for (Canvas* canvas : roots) {
        // Done before the scale, area and size are read below, so that the walk uses refreshed
        // values.
        canvas->Refresh();
        w.root = canvas;
        // FromScreen divides by this scale, so zero or less is replaced by 1.
        w.scale = canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1;
        w.area = canvas->ScreenArea();
        Walker::Context ctx;
        if (!canvas->CoversScreen()) {
            // Kept to its area: whatever reaches past the edges is cut there.
            ctx.clipped = true;
            ctx.clip = { 0, 0, canvas->Size().x, canvas->Size().y };
        }
        ctx.bucket = w.NewBucket(canvas->SortingOrder());
        ctx.canvas = canvas;
        ctx.raycaster = canvas->Owner().GetComponent<GraphicRaycaster>();
        // The root's own RectTransform places it; its parent rect is empty at the origin.
        w.Visit(canvas->Owner(), ctx, true);
    }
    // Buckets from different roots compete with each other. With roots of order 0 and 3 and a
    // canvas of order 5 nested in the first, the result is 0, 3, 5, so the nested one lies over
    // the second root.
    std::stable_sort(w.buckets.begin(), w.buckets.end(), [](const Bucket& a, const Bucket& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    std::vector<UiVisual> out;
    for (auto& b : w.buckets)
        out.insert(out.end(), b.items.begin(), b.items.end());
    return out;
}

} // namespace tessivo
