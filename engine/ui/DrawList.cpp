#include "engine/ui/DrawList.h"

#include "core/WordHash.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/SpriteInfo.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiWalk.h"


namespace tessivo {

namespace {

// The whole draw list is hashed every frame.
struct Hasher : WordHash {
    void F(float v) { Float(v); }
    void I(std::int64_t v) { Int(v); }
    void S(const std::string& s) { Text(s); }
    void V(Vec2 v) { Floats(v.x, v.y); }
    void C(Color c) { V({ c.r, c.g }); V({ c.b, c.a }); }
    void R(Rect r) { V({ r.x, r.y }); V({ r.width, r.height }); }
};

void HashItem(Hasher& h, const DrawItem& d)
{
    h.I(int(d.kind));
    h.I(d.source.index);
    h.I(d.sortingOrder);
    for (auto& p : d.screen)
        h.V(p);
    h.C(d.color);
    h.I(d.clipped);
    h.R(d.clipScreen);
    h.S(d.material);
    h.F(d.materialParam);
    h.S(d.sprite);
    h.I(int(d.imageType));
    h.I(int(d.fillMethod));
    h.F(d.fillAmount);
    h.I(d.fillOrigin);
    h.I(d.fillClockwise);
    h.I(d.preserveAspect);
    h.R(d.uv);
    h.S(d.font);
    h.I(d.fontSize);
    h.C(d.outlineColor);
    h.F(d.outlineWidth);
    h.C(d.shadowColor);
    h.V(d.shadowOffset);
    for (auto& l : d.lines) {
        h.S(l.text);
        h.R(l.box);
    }
}

Rect WorldBox(const Affine2D& m, Rect r)
{
    const Vec2 a = m.Apply(r.Min()), b = m.Apply(r.Max());
    return { std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y) };
}

} // namespace

DrawList BuildDrawList(const Scene& scene)
{
    DrawList list;
    BuildDrawList(scene, list);
    return list;
}

void BuildDrawList(const Scene& scene, DrawList& list)
{
    // Cleared, not freed: a frame's list is about as long as the last one's.
    list.items.clear();
    Hasher hash;
    for (const UiVisual& v : WalkUi(scene)) {
        if (v.groupAlpha < 0)
            continue;
        Canvas& root = *v.rootCanvas;
        DrawItem base;
        base.sortingOrder = v.sortingOrder;
        base.clipped = v.clipped;
        base.clipWorld = v.clip;
        if (v.clipped)
            base.clipScreen = root.CanvasToScreen(v.clip);
        base.scaleFactor = root.ScaleFactor();

        if (ParticleEmitter* e = v.emitter) {
            const Vec2 scale { Vec2 { v.toWorld.a, v.toWorld.b }.Length(), Vec2 { v.toWorld.c, v.toWorld.d }.Length() };
            const Affine2D toWorld = e->ParticlesToWorld();
            for (auto& p : e->Particles()) {
                DrawItem& d = list.items.emplace_back(base);
                d.kind = DrawItem::Kind::Particle;
                d.source = e->Id();
                const Vec2 c = toWorld.Apply(p.position);
                const Vec2 half = Vec2 { scale.x, scale.y } * (e->SizeOf(p) / 2);
                d.world = { Vec2 { c.x - half.x, c.y - half.y }, Vec2 { c.x - half.x, c.y + half.y },
                            Vec2 { c.x + half.x, c.y + half.y }, Vec2 { c.x + half.x, c.y - half.y } };
                Color col = e->ColorOf(p);
                col.a *= v.groupAlpha;
                d.color = col;
                d.sprite = e->sprite;
                for (int i = 0; i < 4; ++i)
                    d.screen[i] = root.CanvasToScreen(d.world[i]);
                HashItem(hash, d);
            }
            continue;
        }

        Graphic* g = v.graphic;
        Color col = g->DrawColor();
        col.a *= v.groupAlpha;
        if (col.a <= 0)
            continue;
        Text* text = nullptr;
        Image* img = ComponentCast<Image>(g);
        RawImage* raw = img ? nullptr : ComponentCast<RawImage>(g);
        if (!img && !raw) {
            text = ComponentCast<Text>(g);
            if (text && text->GetText().empty())
                continue;
        }
        DrawItem& d = list.items.emplace_back(base);
        d.source = g->Id();
        d.world = v.world;
        for (int i = 0; i < 4; ++i)
            d.screen[i] = root.CanvasToScreen(d.world[i]);
        d.color = col;
        d.material = g->Material();
        d.materialParam = g->MaterialParam();
        if (img) {
            d.kind = DrawItem::Kind::Image;
            d.sprite = img->Sprite();
            d.imageType = img->Type();
            if (const SpriteInfo* info = img->SpriteData()) {
                d.borderLeft = info->borderLeft;
                d.borderBottom = info->borderBottom;
                d.borderRight = info->borderRight;
                d.borderTop = info->borderTop;
            }
            d.fillMethod = img->GetFillMethod();
            d.fillAmount = img->FillAmount();
            d.fillOrigin = img->FillOrigin();
            d.fillClockwise = img->FillClockwise();
            d.preserveAspect = img->PreserveAspect();
        } else if (raw) {
            d.kind = DrawItem::Kind::RawImage;
            d.sprite = raw->Texture();
            d.uv = raw->UvRect();
        } else if (text) {
            d.kind = DrawItem::Kind::Text;
            d.font = text->Font();
            const float scaleY = Vec2 { v.toWorld.c, v.toWorld.d }.Length();
            d.fontSize = int(text->ResolvedFontSize() * scaleY + 0.5f);
            d.alignment = text->Alignment();
            d.outlineColor = text->OutlineColor();
            d.outlineColor.a *= v.groupAlpha * g->RenderAlpha();
            d.outlineWidth = text->OutlineWidth() * scaleY;
            d.shadowColor = text->ShadowColor();
            d.shadowColor.a *= v.groupAlpha * g->RenderAlpha();
            d.shadowOffset = text->ShadowOffset() * scaleY;
            for (const TextLine& l : text->Lines())
                d.lines.push_back({ l.text, WorldBox(v.toWorld, l.box) });
        } else {
            d.kind = DrawItem::Kind::Image; // a plain coloured quad
        }
        HashItem(hash, d);
    }
    hash.I(std::int64_t(list.items.size()));
    list.signature = hash.h;
}

} // namespace tessivo
