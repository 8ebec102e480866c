#include "shell/SampleScreen.h"

#include "core/Locator.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/audio/AudioDevice.h"
#include "platform/driver/DumpRegistry.h"

namespace tessivo {

void SampleScreen::Register()
{
    ComponentRegistry::Register("SampleScreen",
        [](GameObject& object, const TemplateNode&) -> Component* { return object.AddComponent<SampleScreen>(); });
}

void SampleScreen::DragBox::OnDrag(PointerEventData& e)
{
    auto& rect = RectOf(Owner());
    Canvas* nearest = Owner().GetComponentInParent<Canvas>();
    Canvas* canvas = nearest ? nearest->RootCanvas() : nullptr;
    const float scale = canvas && canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1.0f;
    // Screen pixels run down, canvas units up.
    rect.SetWorldPosition(rect.WorldPosition() + Vec2(e.delta.x / scale, -e.delta.y / scale));
}

void SampleScreen::Awake() {}

void SampleScreen::FindParts()
{
    // Templates build children after the root's components, so look them up once enabled.
    if (m_found)
        return;
    m_found = true;
    if (GameObject* label = Owner().Find("CountButton/Label"))
        m_label = label->GetComponent<Text>();
    if (GameObject* box = Owner().Find("DragBox"))
        m_dragBox = box->AddComponent<DragBox>();
    if (GameObject* box = Owner().Find("TargetBox"))
        m_targetBox = box->AddComponent<Box>();
}

void SampleScreen::OnEnable()
{
    FindParts();
    if (GameObject* button = Owner().Find("CountButton"))
        if (auto* b = button->GetComponent<Button>())
            m_connections.Add(b->OnClick, [this] { OnCountTapped(); });
    m_dumpId = DumpRegistry::Add(Owner().Name(), [this] {
        auto contacts = [](const Ref<Box>& box) {
            return box ? nlohmann::json { { "begin", box->begins }, { "end", box->ends } } : nlohmann::json();
        };
        return nlohmann::json { { "taps", m_taps }, { "dragBox", contacts(m_dragBox) }, { "targetBox", contacts(m_targetBox) } };
    });
}

void SampleScreen::OnDisable()
{
    m_connections.Clear();
    DumpRegistry::Remove(m_dumpId);
}

void SampleScreen::OnCountTapped()
{
    ++m_taps;
    if (Text* label = m_label.Get())
        label->SetText("Taps: " + std::to_string(m_taps));
    Locator::Get<AudioDevice>().PlayOneShot("tap");
}

} // namespace tessivo
