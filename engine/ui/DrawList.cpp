/*
 * Turns the UI of a scene into a flat list of draw items and a signature for comparing frames.
 * BuildDrawList takes the visuals in the order WalkUi gives them and fills the canvas and clip
 * fields first. An emitter then becomes one item per particle, while a graphic becomes at most one
 * item: image, raw image, text or plain quad. Each finished item is fed to one running hash, which
 * becomes the signature at the end.
 */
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
    void V(Vec2 v) { Floats(v.x, v.y); }
    void C(Color c) { Floats(c.r, c.g), Floats(c.b, c.a); }
    void R(Rect r) { Floats(r.x, r.y), Floats(r.width, r.height); }
};

void HashItem(Hasher& h, const DrawItem& d)
{
    h.Int(int(d.kind));
    h.Int(d.source.index);
    h.Int(d.sortingOrder);
    // Pixel corners are hashed rather than canvas ones, so a changed canvas-to-screen mapping
    // counts even when the layout stays put.
    for (auto& p : d.screen)
        h.V(p);
    h.C(d.color);
    h.Int(d.clipped);
    h.R(d.clipScreen);
    h.Text(d.material);
    h.Float(d.materialParam);
    h.Text(d.sprite);
    h.Int(int(d.imageType));
    h.Int(int(d.fillMethod));
    h.Float(d.fillAmount);
    h.Int(d.fillOrigin);
    h.Int(d.fillClockwise);
    h.Int(d.preserveAspect);
    h.R(d.uv);
    h.Text(d.font);
    h.Int(d.fontSize);
    h.C(d.outlineColor);
    h.Float(d.outlineWidth);
    h.C(d.shadowColor);
    h.V(d.shadowOffset);
    for (auto& l : d.lines) {
        h.Text(l.text);
        h.R(l.box);
    }
}

// Maps two opposite corners and sorts them out again, so a mirrored transform still gives a
// positive size: x from 2 to 6 under a flip lands on -2 and -6, which gives x = -6 and width 4.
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
        // A negative alpha drops the visual here, zero does not; a graphic at zero falls out below
        // once its colour is known.
        if (v.groupAlpha < 0)
            continue;
        Canvas& root = *v.rootCanvas;
        // Holds what all items of this visual share; each item starts as a copy of it.
        DrawItem base;
        base.sortingOrder = v.sortingOrder;
        base.clipped = v.clipped;
        base.clipWorld = v.clip;
        if (v.clipped)
            base.clipScreen = root.CanvasToScreen(v.clip);
        base.scaleFactor = root.ScaleFactor();

        if (ParticleEmitter* e = v.emitter) {
            // The lengths of (a, b) and (c, d) give the scale without the rotation: a = 0, b = 2
            // still yields 2.
            const Vec2 scale { Vec2 { v.toWorld.a, v.toWorld.b }.Length(), Vec2 { v.toWorld.c, v.toWorld.d }.Length() };
            const Affine2D toWorld = e->ParticlesToWorld();
            for (auto& p : e->Particles()) {
                // The reference is good only until the next emplace_back, which may move the
                // items.
                DrawItem& d = list.items.emplace_back(base);
                d.kind = DrawItem::Kind::Particle;
                d.source = e->Id();
                const Vec2 c = toWorld.Apply(p.position);
                // The particle's centre goes through the transform but its quad stays upright.
                // Size 10 at scale (2, 1) gives half extents (10, 5), a quad of 20 by 10.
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
        // A fully transparent graphic leaves no item, so a text's outline and shadow go with it.
        if (col.a <= 0)
            continue;
        Text* text = nullptr;
        Image* img = ComponentCast<Image>(g);
        RawImage* raw = img ? nullptr : ComponentCast<RawImage>(g);
        // Empty text is dropped before an item is added; a graphic that matches none of the three
        // casts goes on to the plain quad.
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
            // Adding 0.5 before the cut to int rounds to nearest: size 20 at scale 1.28 is 25.6
            // and becomes 26.
            d.fontSize = int(text->ResolvedFontSize() * scaleY + 0.5f);
            d.alignment = text->Alignment();
            d.outlineColor = text->OutlineColor();
            // Outline and shadow have colours of their own, so both fades are applied here:
            // outline alpha 0.8 with group 0.5 and render 0.5 ends at 0.2.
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
        // Hashing has to come after the branches above, since a field set later would not reach
        // the signature.
        HashItem(hash, d);
    }
    hash.Int(std::int64_t(list.items.size()));
    list.signature = hash.h;
}

} // namespace tessivo
