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

struct Bucket {
    int order;
    std::size_t sequence;
    std::vector<UiVisual> items;
};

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

    static Rect Intersect(Rect a, Rect b)
    {
        const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
        return { x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0) };
    }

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
        auto* rt = object.GetComponent<RectTransform>();
        Rect rect = ctx.parentRect;
        if (rt) {
            rect = rt->RectIn(ctx.parentRect);
            ctx.toWorld = ctx.toWorld * rt->LocalToParentIn(ctx.parentRect);
        }

        if (auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->Enabled()) {
            ctx.canvas = canvas;
            ctx.raycaster = object.GetComponent<GraphicRaycaster>();
            if (!isRoot && canvas->OverrideSorting())
                ctx.bucket = NewBucket(canvas->SortingOrder());
        }
        if (auto* group = object.GetComponent<CanvasGroup>(); group && group->Enabled()) {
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

        auto* mask = object.GetComponent<Mask>();
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            Component* c = object.ComponentAt(i);
            if (!c || c->IsDestroying() || !c->Enabled())
                continue;
            if (auto* g = ComponentCast<Graphic>(c)) {
                // A mask's own graphic still takes pointers when it is not shown.
                emit(g, nullptr);
                if (mask && mask->Enabled() && !mask->ShowMaskGraphic())
                    buckets[ctx.bucket].items.back().groupAlpha = -1; // drawn nowhere, hit-tested
            } else if (auto* e = ComponentCast<ParticleEmitter>(c)) {
                emit(nullptr, e);
            }
        }

        const bool clips = (mask && mask->Enabled()) || [&] {
            auto* m2 = object.GetComponent<RectMask2D>();
            return m2 && m2->Enabled();
        }();
        if (clips) {
            const Rect bounds = Bounds(ctx.toWorld, rect);
            ctx.clip = ctx.clipped ? Intersect(ctx.clip, bounds) : bounds;
            ctx.clipped = true;
        }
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
        canvas->Refresh();
        w.root = canvas;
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
    std::stable_sort(w.buckets.begin(), w.buckets.end(), [](const Bucket& a, const Bucket& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    std::vector<UiVisual> out;
    for (auto& b : w.buckets)
        out.insert(out.end(), b.items.begin(), b.items.end());
    return out;
}

} // namespace tessivo
