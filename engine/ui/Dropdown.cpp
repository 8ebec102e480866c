/*
 * Keeps a list of options, the index of the chosen one and a caption showing its text, and builds
 * the popup list in code each time it opens. Value changes go through Set, which clamps the index
 * and may raise the event. A tap runs OnPointerClick, which opens the list with Show; a tap on a
 * row then sets the value and calls Hide. The popup usually hangs from a canvas rather than from
 * the dropdown, so its callbacks hold a Ref and check it.
 */
#include "engine/ui/Dropdown.h"

#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace tessivo {

void Dropdown::SetOptions(std::vector<Option> options)
{
    m_options = std::move(options);
    // Pulls the kept index into the new range without an event: index 4 with three new options
    // becomes 2.
    Set(m_value, false);
    // Set returns early when the index did not move, yet the text behind that index may be new.
    RefreshCaption();
}

void Dropdown::AddOption(Option option)
{
    m_options.push_back(std::move(option));
    // The first option added to an empty list is at index 0, already the value, so the caption
    // must pick it up.
    RefreshCaption();
}

void Dropdown::ClearOptions()
{
    m_options.clear();
    m_value = 0;
    RefreshCaption();
}

void Dropdown::Set(int v, bool notify)
{
    const int count = int(m_options.size());
    // With no options the value rests at 0, and clamp is avoided because its upper bound would be
    // -1.
    v = count == 0 ? 0 : std::clamp(v, 0, count - 1);
    // Choosing the current option again raises no event.
    if (v == m_value)
        return;
    m_value = v;
    RefreshCaption();
    if (notify)
        OnValueChanged.Invoke(m_value);
}

void Dropdown::RefreshCaption()
{
    if (Text* caption = CaptionText())
        caption->SetText(m_value < int(m_options.size()) ? m_options[m_value].text : std::string {});
}

void Dropdown::Show()
{
    if (IsExpanded() || !IsActiveAndEnabled() || !IsInteractable())
        return;
    Scene& scene = GetScene();
    Canvas* canvas = nullptr;
    // Starts at the dropdown itself and stops at the nearest canvas that is a root or sorts on its
    // own; other nested canvases are passed over.
    for (GameObject* o = &Owner(); o && !canvas; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>(); c && (c->IsRootCanvas() || c->OverrideSorting()))
            canvas = c;
    // The blocker takes every tap outside the list and closes it.
    if (canvas) {
        GameObject* blocker = scene.CreateObject("Blocker", &canvas->Owner());
        RectTransform& rt = RectOf(*blocker);
        rt.SetAnchors({ 0, 0 }, { 1, 1 });
        rt.SetSizeDelta({ 0, 0 });
        // Fully transparent, but raycasts do not look at colour, so it still takes taps.
        blocker->AddComponent<Image>()->SetColor(Color::Clear());
        blocker->AddComponent<Button>()->OnClick.Add([self = Ref<Dropdown>(this)] {
            if (self)
                self->Hide();
        });
        m_blocker = blocker;
    }
    GameObject* list = scene.CreateObject("Dropdown List", canvas ? &canvas->Owner() : &Owner());
    RectTransform& own = RectOf(Owner());
    RectTransform& lrt = RectOf(*list);
    const float height = m_itemHeight * float(m_options.size());
    lrt.SetSizeDelta({ own.Size().x, height });
    lrt.SetPivot({ 0.5f, 1 });
    const Rect ownWorld = own.WorldRect();
    // The pivot is the middle of the list's top edge, so this hangs the list from the dropdown's
    // bottom edge.
    lrt.SetWorldPosition({ ownWorld.x + ownWorld.width / 2, ownWorld.y });
    Image* background = list->AddComponent<Image>();
    if (!listSprite.empty()) {
        background->SetSprite(listSprite);
        background->SetType(ImageType::Sliced);
    }
    for (std::size_t i = 0; i < m_options.size(); ++i) {
        GameObject* item = scene.CreateObject("Item " + std::to_string(i), list);
        RectTransform& irt = RectOf(*item);
        irt.SetAnchors({ 0, 1 }, { 1, 1 });
        irt.SetPivot({ 0.5f, 1 });
        irt.SetSizeDelta({ 0, m_itemHeight });
        // Rows stack downwards from the top: with a height of 60, row 2 sits at -120.
        irt.SetAnchoredPosition({ 0, -m_itemHeight * float(i) });
        item->AddComponent<Image>()->SetColor(listSprite.empty() ? Color::White() : Color::Clear()); // still takes the tap
        auto* label = scene.CreateObject("Item Label", item);
        RectTransform& trt = RectOf(*label);
        trt.SetAnchors({ 0, 0 }, { 1, 1 });
        trt.SetSizeDelta({ 0, 0 });
        Text* text = label->AddComponent<Text>();
        text->SetText(m_options[i].text);
        text->SetAlignment(TextAnchor::MiddleCenter);
        // The label fills its row, so it lets taps through to the row's image.
        text->SetRaycastTarget(false);
        if (Text* caption = CaptionText()) {
            text->SetFont(caption->Font());
            text->SetFontSize(caption->FontSize());
            text->SetColor(caption->GetColor());
        }
        if (itemColor.a > 0)
            text->SetColor(itemColor);
        item->AddComponent<Button>()->OnClick.Add([self = Ref<Dropdown>(this), i] {
            if (self) {
                // Listeners of OnValueChanged run before the list closes.
                self->SetValue(int(i));
                self->Hide();
            }
        });
    }
    m_list = list;
}

void Dropdown::Hide()
{
    if (GameObject* list = m_list.Get())
        list->Destroy();
    if (GameObject* blocker = m_blocker.Get())
        blocker->Destroy();
    // Clearing the refs makes IsExpanded false at once, whenever Destroy takes effect. Calling
    // Hide on a closed list does nothing.
    m_list.Reset();
    m_blocker.Reset();
}

void Dropdown::OnPointerClick(PointerEventData& e)
{
    if (!IsInteractable())
        return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

const PropertyTable& Dropdown::Properties()
{
    using P = PropertyOf<Dropdown>;
    // The options come before the value because Set clamps against them: a value of 2 set on an
    // empty list would become 0. The value is set without notifying, so applying properties raises
    // no event.
    static const PropertyTable table = Inherit(Selectable::Properties(), {
        P::Path("caption", &Dropdown::m_caption),
        P::Value("itemHeight", &Dropdown::ItemHeight, &Dropdown::SetItemHeight),
        P::Field("listSprite", &Dropdown::listSprite),
        P::Field("itemColor", &Dropdown::itemColor),
        P::Items("Option", { "text", "sprite" },
            [](const Dropdown& d) {
                std::vector<TemplateNode> items;
                for (const Option& o : d.Options())
                    items.push_back(Item("Option", { { "text", o.text }, { "sprite", o.sprite } }));
                return items;
            },
            [](Dropdown& d, const std::vector<TemplateNode>& items) {
                std::vector<Option> options;
                for (const TemplateNode& item : items)
                    options.push_back({ item.String("text"), item.String("sprite") });
                d.SetOptions(std::move(options));
            }),
        P::Value("value", &Dropdown::Value, &Dropdown::SetValueWithoutNotify), // one of the options above
    });
    return table;
}

} // namespace tessivo
