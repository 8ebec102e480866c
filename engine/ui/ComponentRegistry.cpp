/*
 * Lets templates create and configure components by class name. The table pairs each name with a
 * factory, used by Create, and a configurer, used by Configure on a component that already exists.
 * The toolkit's own classes are entered on the first lookup, and a class registered before that
 * under the same name keeps its place. For most attributes the component's current value is the
 * fallback, so an attribute missing from the template changes nothing. Where setters build on each
 * other, their order in the apply functions matters.
 */
#include "engine/ui/ComponentRegistry.h"

#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace tessivo {

std::map<std::string, ComponentRegistry::Entry>& ComponentRegistry::Table()
{
    // A local static is built on first use, so Register also works from another file's static
    // initialiser.
    static std::map<std::string, Entry> table;
    return table;
}

namespace {
bool g_builtins = false;

void EnsureBuiltins()
{
    if (!g_builtins) {
        // The flag goes up before the work, because Builtin calls Has, which comes back to this
        // function.
        g_builtins = true;
        RegisterUiComponents();
    }
}
} // namespace

// The last registration of a name wins. This does not bring in the built-ins: a class registered
// before the first lookup makes Builtin step back, and one registered later replaces the built-in
// entry.
void ComponentRegistry::Register(const std::string& className, Factory factory, Configurer configure)
{
    Table()[className] = { std::move(factory), std::move(configure) };
}

bool ComponentRegistry::Has(const std::string& className)
{
    EnsureBuiltins();
    return Table().count(className) > 0;
}

// Returns null for an unknown name, for an entry without a factory, or when the factory itself
// returns null.
Component* ComponentRegistry::Create(const std::string& className, GameObject& object, const TemplateNode& node)
{
    EnsureBuiltins();
    auto it = Table().find(className);
    if (it == Table().end() || !it->second.create)
        return nullptr;
    Component* c = it->second.create(object, node);
    // Applied after the factory, once the other attributes are in, and only when the template
    // names it; otherwise the component keeps its own state.
    if (c && node.Has("enabled"))
        c->SetEnabled(node.Bool("enabled", true));
    return c;
}

// False means nothing was configured: the name is unknown, the entry has no configurer, or the
// configurer refused, as the built-in ones do when the object lacks the component. The enabled
// attribute is left to the configurer.
bool ComponentRegistry::Configure(const std::string& className, GameObject& object, const TemplateNode& node)
{
    EnsureBuiltins();
    auto it = Table().find(className);
    if (it == Table().end() || !it->second.configure)
        return false;
    return it->second.configure(object, node);
}

// Once the built-ins are in, a removed one does not come back with the next lookup, since the flag
// stays up; a direct call to RegisterUiComponents would enter it again.
void ComponentRegistry::Unregister(const std::string& className) { Table().erase(className); }

namespace {

// The position of a name in this list is cast to TextAnchor, so the order has to follow that enum.
const std::vector<std::string> kAnchors { "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight" };

// Registers a toolkit class: its factory adds the component and applies the
// attributes; its configurer applies them to the one already there.
template <typename T, typename Apply>
void Builtin(const std::string& name, Apply apply, bool reuse = false)
{
    if (ComponentRegistry::Has(name))
        return; // a game class of the same name was registered first
    // Both functions hold their own copy of apply, so creating and configuring read the same
    // attributes in the same way.
    ComponentRegistry::Register(
        name,
        [apply, reuse](GameObject& o, const TemplateNode& n) -> Component* {
            // With reuse, a component already on the object is taken over; without it, every
            // creation adds another one.
            T* c = reuse ? o.GetComponent<T>() : nullptr;
            if (!c)
                c = o.AddComponent<T>();
            apply(*c, n);
            return c;
        },
        [apply](GameObject& o, const TemplateNode& n) {
            // Configuring never adds a component; a missing one is reported to the caller as
            // false.
            T* c = o.GetComponent<T>();
            if (!c)
                return false;
            apply(*c, n);
            // Needed here because Configure does not look at enabled itself. The factory above
            // leaves it out, as Create handles it.
            if (n.Has("enabled"))
                c->SetEnabled(n.Bool("enabled", true));
            return true;
        });
}

// Shared by Image, RawImage and Text. Each setter runs only when its attribute is present, so the
// defaults of the concrete class survive.
void ApplyGraphic(Graphic& g, const TemplateNode& n)
{
    if (n.Has("color"))
        g.SetColor(n.Colour("color"));
    // Comes after color, so when a template gives both, alpha is the later write.
    if (n.Has("alpha"))
        g.SetAlpha(n.Float("alpha", 1));
    if (n.Has("raycastTarget"))
        g.SetRaycastTarget(n.Bool("raycastTarget", true));
    if (n.Has("material"))
        g.SetMaterial(n.String("material"));
    if (n.Has("materialParam"))
        g.SetMaterialParam(n.Float("materialParam"));
}

// Shared by the clickable controls, and called first in their apply functions. The target is
// handed over as a path, not as an object.
void ApplySelectable(Selectable& s, const TemplateNode& n)
{
    if (n.Has("interactable"))
        s.SetInteractable(n.Bool("interactable", true));
    if (n.Has("target"))
        s.SetTargetGraphicPath(n.String("target"));
    // The trailing 1 is the index of ColorTint in this list; the resulting index is cast to the
    // enum, so the names must keep its order.
    if (n.Has("transition"))
        s.SetTransition(Selectable::Transition(n.Choice("transition", { "None", "ColorTint" }, 1)));
}

// Accepts four numbers, or a single one for all sides: padding="8" gives 8 four times. A missing
// attribute returns the fallback without a word, while text that fits neither form is logged with
// the template's source first.
Padding ReadPadding(const TemplateNode& n, Padding fallback)
{
    float v[4];
    const std::string* text = n.Find("padding");
    if (!text)
        return fallback;
    // Four values are tried before one, so a full list is not cut down to its first number.
    if (ParseVector(*text, v, 4))
        return { v[0], v[1], v[2], v[3] };
    if (ParseVector(*text, v, 1))
        return { v[0], v[0], v[0], v[0] };
    Log::Warning("template ", n.source, ": padding=\"", *text, "\" is not valid; using the default");
    return fallback;
}

// Rows and columns take the same attributes, so both register with this function.
void ApplyRow(HorizontalOrVerticalLayoutGroup& g, const TemplateNode& n)
{
    g.SetPadding(ReadPadding(n, g.GetPadding()));
    g.SetSpacing(n.Float("spacing", g.Spacing()));
    g.SetChildAlignment(TextAnchor(n.Choice("childAlignment", kAnchors, int(g.ChildAlignment()))));
    // Width and height share a setter but are read separately, each with its current value as
    // fallback: giving only controlWidth leaves the height setting alone.
    g.SetChildControlSize(n.Bool("controlWidth", g.ChildControlWidth()), n.Bool("controlHeight", g.ChildControlHeight()));
    g.SetChildForceExpand(n.Bool("expandWidth", g.ChildForceExpandWidth()), n.Bool("expandHeight", g.ChildForceExpandHeight()));
}

} // namespace

// May be called directly or through the first lookup. A second call does no harm, because Builtin
// skips names that are already in the table.
void RegisterUiComponents()
{
    // Also set here for a direct call; without it the first Has inside Builtin would start the
    // registration again from within.
    g_builtins = true;
    // The closing true turns on reuse: an object that already has a RectTransform gets that one
    // configured instead of a second. The canvas classes and the raycaster below do the same.
    Builtin<RectTransform>("RectTransform", [](RectTransform& rt, const TemplateNode& n) {
        rt.SetAnchorMin(n.Vector2("anchorMin", rt.AnchorMin()));
        rt.SetAnchorMax(n.Vector2("anchorMax", rt.AnchorMax()));
        rt.SetPivot(n.Vector2("pivot", rt.Pivot()));
        rt.SetSizeDelta(n.Vector2("sizeDelta", rt.SizeDelta()));
        rt.SetAnchoredPosition(n.Vector2("anchoredPosition", rt.AnchoredPosition()));
        // The offsets follow the anchors, pivot, size and position, so they are the last word on
        // the rectangle when a template gives both forms. They are touched only when named.
        if (n.Has("offsetMin"))
            rt.SetOffsetMin(n.Vector2("offsetMin"));
        if (n.Has("offsetMax"))
            rt.SetOffsetMax(n.Vector2("offsetMax"));
        rt.SetLocalScale(n.Vector3("scale", rt.LocalScale()));
        rt.SetRotation(n.Float("rotation", rt.Rotation()));
    }, true);
    Builtin<Canvas>("Canvas", [](Canvas& c, const TemplateNode& n) {
        c.SetSortingOrder(n.Int("sortingOrder", c.SortingOrder()));
        c.SetOverrideSorting(n.Bool("overrideSorting", c.OverrideSorting()));
    }, true);
    Builtin<CanvasScaler>("CanvasScaler", [](CanvasScaler& s, const TemplateNode& n) {
        s.SetReferenceResolution(n.Vector2("referenceResolution", s.ReferenceResolution()));
        s.SetMatchWidthOrHeight(n.Float("match", s.MatchWidthOrHeight()));
        // The names stand in the order of CanvasScaler::Mode, as the index is cast to it; the same
        // holds for the other choice lists here and their enums.
        s.SetScaleMode(CanvasScaler::Mode(n.Choice("mode", { "ConstantPixelSize", "ScaleWithScreenSize" }, int(s.ScaleMode()))));
        s.SetConstantScale(n.Float("scale", s.ConstantScale()));
    }, true);
    Builtin<CanvasGroup>("CanvasGroup", [](CanvasGroup& g, const TemplateNode& n) {
        g.SetAlpha(n.Float("alpha", g.Alpha()));
        g.SetInteractable(n.Bool("interactable", g.Interactable()));
        g.SetBlocksRaycasts(n.Bool("blocksRaycasts", g.BlocksRaycasts()));
        g.SetIgnoreParentGroups(n.Bool("ignoreParentGroups", g.IgnoreParentGroups()));
    }, true);
    // There are no attributes to apply, but the entry is still needed for templates to create one
    // by name.
    Builtin<GraphicRaycaster>("GraphicRaycaster", [](GraphicRaycaster&, const TemplateNode&) {}, true);
    Builtin<Image>("Image", [](Image& i, const TemplateNode& n) {
        ApplyGraphic(i, n);
        i.SetSprite(n.String("sprite", i.Sprite()));
        i.SetType(ImageType(n.Choice("type", { "Simple", "Sliced", "Tiled", "Filled" }, int(i.Type()))));
        i.SetFillMethod(FillMethod(n.Choice("fillMethod", { "Horizontal", "Vertical", "Radial90", "Radial180", "Radial360" }, int(i.GetFillMethod()))));
        i.SetFillAmount(n.Float("fillAmount", i.FillAmount()));
        i.SetFillOrigin(n.Int("fillOrigin", i.FillOrigin()));
        i.SetFillClockwise(n.Bool("clockwise", i.FillClockwise()));
        i.SetPreserveAspect(n.Bool("preserveAspect", i.PreserveAspect()));
        // A request rather than a stored setting: nothing is read back as a fallback, and it runs
        // again with each configure that carries it. It comes last, when the sprite and image type
        // are already set.
        if (n.Bool("nativeSize", false))
            i.SetNativeSize();
    });
    Builtin<RawImage>("RawImage", [](RawImage& r, const TemplateNode& n) {
        ApplyGraphic(r, n);
        r.SetTexture(n.String("texture", r.Texture()));
        float uv[4];
        // Only a full set of four numbers replaces the rectangle; anything else leaves the current
        // one without a warning.
        if (const std::string* t = n.Find("uv"); t && ParseVector(*t, uv, 4))
            r.SetUvRect({ uv[0], uv[1], uv[2], uv[3] });
    });
    Builtin<Text>("Text", [](Text& t, const TemplateNode& n) {
        ApplyGraphic(t, n);
        t.SetText(n.String("text", t.GetText()));
        t.SetFont(n.String("font", t.Font()));
        t.SetFontSize(n.Int("fontSize", t.FontSize()));
        t.SetAlignment(TextAnchor(n.Choice("alignment", kAnchors, int(t.Alignment()))));
        t.SetLineSpacing(n.Float("lineSpacing", t.LineSpacing()));
        t.SetOutlineColor(n.Colour("outlineColor", t.OutlineColor()));
        t.SetOutlineWidth(n.Float("outlineWidth", t.OutlineWidth()));
        t.SetWrap(n.Bool("wrap", t.Wrap()));
        t.SetBestFit(n.Bool("bestFit", t.BestFit()));
        // Both ends go in with one call, and a template that names only one keeps the other as it
        // was.
        t.SetBestFitRange(n.Int("minSize", t.MinSize()), n.Int("maxSize", t.MaxSize()));
    });
    Builtin<Button>("Button", [](Button& b, const TemplateNode& n) { ApplySelectable(b, n); });
    Builtin<ToggleGroup>("ToggleGroup", [](ToggleGroup& g, const TemplateNode& n) { g.SetAllowSwitchOff(n.Bool("allowSwitchOff", g.AllowSwitchOff())); });
    Builtin<Toggle>("Toggle", [](Toggle& t, const TemplateNode& n) {
        ApplySelectable(t, n);
        // Group and check graphic are passed on as paths, and only when named, so configuring does
        // not wipe links set earlier.
        if (n.Has("group"))
            t.SetGroupPath(n.String("group"));
        if (n.Has("graphic"))
            t.SetCheckGraphicPath(n.String("graphic"));
        // Set without notifying, so building a screen from a template does not look like a user's
        // tap to listeners. Slider, InputField and Dropdown load their values in the same way.
        t.SetIsOnWithoutNotify(n.Bool("isOn", t.IsOn()));
    });
    Builtin<Slider>("Slider", [](Slider& s, const TemplateNode& n) {
        ApplySelectable(s, n);
        if (n.Has("fill"))
            s.SetFillRectPath(n.String("fill"));
        if (n.Has("handle"))
            s.SetHandleRectPath(n.String("handle"));
        s.SetDirection(Slider::Direction(n.Choice("direction", { "LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom" }, int(s.GetDirection()))));
        // Range and whole-number mode go in before the value, so that the value meets its final
        // limits: with min 0, max 10 and value 7, the 7 is set when the range is already 0 to 10.
        s.SetRange(n.Float("min", s.MinValue()), n.Float("max", s.MaxValue()));
        s.SetWholeNumbers(n.Bool("wholeNumbers", s.WholeNumbers()));
        s.SetValueWithoutNotify(n.Float("value", s.Value()));
    });
    Builtin<ScrollRect>("ScrollRect", [](ScrollRect& s, const TemplateNode& n) {
        // Content and viewport are paths, handed over only when the template names them; the
        // settings after them fall back to what the component has.
        if (n.Has("content"))
            s.SetContentPath(n.String("content"));
        if (n.Has("viewport"))
            s.SetViewportPath(n.String("viewport"));
        s.SetHorizontal(n.Bool("horizontal", s.Horizontal()));
        s.SetVertical(n.Bool("vertical", s.Vertical()));
        s.SetMovementType(ScrollRect::Movement(n.Choice("movement", { "Unrestricted", "Elastic", "Clamped" }, int(s.MovementType()))));
        s.SetElasticity(n.Float("elasticity", s.Elasticity()));
        s.SetInertia(n.Bool("inertia", s.Inertia()));
        s.SetDecelerationRate(n.Float("decelerationRate", s.DecelerationRate()));
        s.SetScrollSensitivity(n.Float("scrollSensitivity", s.ScrollSensitivity()));
    });
    Builtin<InputField>("InputField", [](InputField& f, const TemplateNode& n) {
        ApplySelectable(f, n);
        if (n.Has("textComponent"))
            f.SetTextComponentPath(n.String("textComponent"));
        if (n.Has("placeholder"))
            f.SetPlaceholderPath(n.String("placeholder"));
        // The limit comes before the text, so the text from the template is set with the new limit
        // already in force.
        f.SetCharacterLimit(n.Int("characterLimit", f.CharacterLimit()));
        f.SetTextWithoutNotify(n.String("text", f.GetText()));
    });
    Builtin<Dropdown>("Dropdown", [](Dropdown& d, const TemplateNode& n) {
        ApplySelectable(d, n);
        if (n.Has("caption"))
            d.SetCaptionTextPath(n.String("caption"));
        d.SetItemHeight(n.Float("itemHeight", d.ItemHeight()));
        // Options are child elements rather than attributes. They are gathered in document order,
        // and children of other kinds are passed over.
        std::vector<Dropdown::Option> options;
        for (const TemplateNode& c : n.children)
            if (c.element == "Option")
                options.push_back({ c.String("text"), c.String("sprite") });
        // A template without Option children keeps the existing list instead of emptying it.
        if (!options.empty())
            d.SetOptions(std::move(options));
        // Follows the options, so the value is applied to the new list and not to the one it
        // replaces.
        d.SetValueWithoutNotify(n.Int("value", d.Value()));
    });
    Builtin<HorizontalLayoutGroup>("HorizontalLayoutGroup", [](HorizontalLayoutGroup& g, const TemplateNode& n) { ApplyRow(g, n); });
    Builtin<VerticalLayoutGroup>("VerticalLayoutGroup", [](VerticalLayoutGroup& g, const TemplateNode& n) { ApplyRow(g, n); });
    Builtin<GridLayoutGroup>("GridLayoutGroup", [](GridLayoutGroup& g, const TemplateNode& n) {
        g.SetPadding(ReadPadding(n, g.GetPadding()));
        g.SetChildAlignment(TextAnchor(n.Choice("childAlignment", kAnchors, int(g.ChildAlignment()))));
        g.SetCellSize(n.Vector2("cellSize", g.CellSize()));
        // Spacing is a pair here, one number per axis, unlike the single number that rows and
        // columns read from the same attribute.
        g.SetSpacing(n.Vector2("spacing", g.Spacing()));
        g.SetStartCorner(GridLayoutGroup::Corner(n.Choice("startCorner", { "UpperLeft", "UpperRight", "LowerLeft", "LowerRight" }, int(g.StartCorner()))));
        g.SetStartAxis(GridLayoutGroup::StartAxis(n.Choice("startAxis", { "Horizontal", "Vertical" }, int(g.GetStartAxis()))));
        // Constraint and count travel together, so a template that changes only the count passes
        // the current constraint along with it.
        g.SetConstraint(GridLayoutGroup::Constraint(n.Choice("constraint", { "Flexible", "FixedColumnCount", "FixedRowCount" }, int(g.GetConstraint()))),
                        n.Int("constraintCount", g.ConstraintCount()));
    });
    Builtin<ContentSizeFitter>("ContentSizeFitter", [](ContentSizeFitter& f, const TemplateNode& n) {
        // One list serves both axes, and its order has to match ContentSizeFitter::Fit.
        const std::vector<std::string> fits { "Unconstrained", "MinSize", "PreferredSize" };
        f.SetFit(ContentSizeFitter::Fit(n.Choice("horizontal", fits, int(f.HorizontalFit()))),
                 ContentSizeFitter::Fit(n.Choice("vertical", fits, int(f.VerticalFit()))));
    });
    // These are public fields, written directly; each keeps its value when the attribute is
    // absent.
    Builtin<LayoutElement>("LayoutElement", [](LayoutElement& e, const TemplateNode& n) {
        e.ignoreLayout = n.Bool("ignoreLayout", e.ignoreLayout);
        e.minWidth = n.Float("minWidth", e.minWidth);
        e.minHeight = n.Float("minHeight", e.minHeight);
        e.preferredWidth = n.Float("preferredWidth", e.preferredWidth);
        e.preferredHeight = n.Float("preferredHeight", e.preferredHeight);
        e.flexibleWidth = n.Float("flexibleWidth", e.flexibleWidth);
        e.flexibleHeight = n.Float("flexibleHeight", e.flexibleHeight);
    });
    Builtin<Mask>("Mask", [](Mask& m, const TemplateNode& n) { m.SetShowMaskGraphic(n.Bool("showMaskGraphic", m.ShowMaskGraphic())); });
    Builtin<RectMask2D>("RectMask2D", [](RectMask2D&, const TemplateNode&) {});
    Builtin<BoxCollider2D>("BoxCollider2D", [](BoxCollider2D& b, const TemplateNode& n) {
        b.SetSize(n.Vector2("size", b.Size()));
        b.SetOffset(n.Vector2("offset", b.Offset()));
        b.SetIsTrigger(n.Bool("isTrigger", b.IsTrigger()));
        b.SetStatic(n.Bool("static", b.IsStatic()));
    });
    Builtin<Animator>("Animator", [](Animator& a, const TemplateNode& n) {
        // Children are read in document order, which matters twice: the first state becomes the
        // default, and among transitions the earlier one is tried first.
        for (const TemplateNode& c : n.children) {
            if (c.element == "State")
                a.AddState({ c.String("name"), c.Float("duration", 0), c.Bool("loop", false) });
            else if (c.element == "Transition")
                a.AddTransition({ c.String("from"), c.String("to"), c.String("parameter"), c.Bool("value", true), c.Bool("onExit", false) });
        }
        // Read after the states, so a named default replaces the one AddState picked. Without the
        // attribute the first state stays the default.
        if (n.Has("default"))
            a.SetDefaultState(n.String("default"));
        a.SetSpeed(n.Float("speed", a.Speed()));
        a.SetUnscaledTime(n.Bool("unscaledTime", a.UnscaledTime()));
    });
    Builtin<ParticleEmitter>("ParticleEmitter", [](ParticleEmitter& p, const TemplateNode& n) {
        p.duration = n.Float("duration", p.duration);
        p.loop = n.Bool("loop", p.loop);
        p.playOnEnable = n.Bool("playOnEnable", p.playOnEnable);
        p.rate = n.Float("rate", p.rate);
        p.lifetime = n.Float("lifetime", p.lifetime);
        p.startSpeed = n.Float("startSpeed", p.startSpeed);
        p.speedVariation = n.Float("speedVariation", p.speedVariation);
        p.direction = n.Float("direction", p.direction);
        p.spread = n.Float("spread", p.spread);
        p.startSize = n.Float("startSize", p.startSize);
        p.endSize = n.Float("endSize", p.endSize);
        p.startColor = n.Colour("startColor", p.startColor);
        p.endColor = n.Colour("endColor", p.endColor);
        p.gravity = n.Vector2("gravity", p.gravity);
        p.worldSpace = n.Bool("worldSpace", p.worldSpace);
        p.maxParticles = n.Int("maxParticles", p.maxParticles);
        p.sprite = n.String("sprite", p.sprite);
        p.seed = std::uint64_t(n.Int("seed", int(p.seed)));
        // A Burst child without attributes stands for 10 particles at time 0.
        for (const TemplateNode& c : n.children)
            if (c.element == "Burst")
                p.bursts.push_back({ c.Float("time", 0), c.Int("count", 10) });
    });
    Builtin<EventSystem>("EventSystem", [](EventSystem& e, const TemplateNode& n) { e.SetDragThreshold(n.Float("dragThreshold", e.DragThreshold())); });
}

} // namespace tessivo
