/*
 * Ties the UI component classes to the names templates use for them. RegisterUiComponents hands
 * each class to the ComponentRegistry under its name, UiComponentNames lists the same names in the
 * same order, and UiBaseTables gives the property tables of shared base classes that are not
 * registered here themselves. The three lists are kept by hand, so a new component has to be added
 * to both of the first two.
 */
#include "engine/ComponentRegistry.h"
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
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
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
#include "engine/ui/VerticalLayoutGroup.h"

namespace tessivo {

void RegisterUiComponents()
{
    // A template configures the one an object has already rather than adding a second.
    constexpr bool onePerObject = true;
    // Nothing ties the string to the type in front of it: a wrong pair still compiles and would
    // give templates another class under that name.
    ComponentRegistry::Register<RectTransform>("RectTransform", onePerObject);
    ComponentRegistry::Register<Canvas>("Canvas", onePerObject);
    ComponentRegistry::Register<CanvasScaler>("CanvasScaler", onePerObject);
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup", onePerObject);
    ComponentRegistry::Register<GraphicRaycaster>("GraphicRaycaster", onePerObject);
    // From here on the flag is left at its default, so the rule of one per object is asked for
    // only by the five registrations above.
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<RawImage>("RawImage");
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<Button>("Button");
    ComponentRegistry::Register<Toggle>("Toggle");
    ComponentRegistry::Register<ToggleGroup>("ToggleGroup");
    ComponentRegistry::Register<Slider>("Slider");
    ComponentRegistry::Register<ScrollRect>("ScrollRect");
    ComponentRegistry::Register<InputField>("InputField");
    ComponentRegistry::Register<Dropdown>("Dropdown");
    ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup");
    ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter");
    ComponentRegistry::Register<LayoutElement>("LayoutElement");
    ComponentRegistry::Register<Mask>("Mask");
    ComponentRegistry::Register<RectMask2D>("RectMask2D");
    ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D");
    ComponentRegistry::Register<Animator>("Animator");
    ComponentRegistry::Register<ParticleEmitter>("ParticleEmitter");
    ComponentRegistry::Register<EventSystem>("EventSystem");
}

// Has to match the registrations above name for name. A name missing here leaves the component
// registered but unknown to whoever goes by this list.
const std::vector<std::string>& UiComponentNames()
{
    // Built on the first call and returned by reference, so callers may hold on to it without
    // copying.
    static const std::vector<std::string> names { "RectTransform", "Canvas", "CanvasScaler", "CanvasGroup",
        "GraphicRaycaster", "Image", "RawImage", "Text", "Button", "Toggle", "ToggleGroup", "Slider", "ScrollRect",
        "InputField", "Dropdown", "HorizontalLayoutGroup", "VerticalLayoutGroup", "GridLayoutGroup",
        "ContentSizeFitter", "LayoutElement", "Mask", "RectMask2D", "BoxCollider2D", "Animator", "ParticleEmitter",
        "EventSystem" };
    return names;
}

const std::vector<ComponentRegistry::BaseTable>& UiBaseTables()
{
    // Holds the addresses of the tables, not copies, so each Properties() must return a table that
    // lasts as long as the program, as Toggle's does with its function-local static.
    static const std::vector<ComponentRegistry::BaseTable> bases { { "Graphic", &Graphic::Properties() },
        { "Selectable", &Selectable::Properties() }, { "HorizontalOrVerticalLayoutGroup", &HorizontalOrVerticalLayoutGroup::Properties() },
        { "LayoutGroup", &LayoutGroup::Properties() } };
    return bases;
}

} // namespace tessivo
