#pragma once

#include "engine/Component.h"
#include "engine/Property.h"
#include "engine/ui/Input.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiWalk.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace tessivo {

class Graphic;

struct RaycastResult {
    Ref<GameObject> object;
    Ref<Graphic> graphic;
    Vec2 worldPosition {};
};

// Turns the platform's input into UI events once a frame (in the input phase):
// takes the input queue in arrival order, raycasts each pointer event once for
// the topmost target in draw order over the canvases whose GraphicRaycaster is
// on (over one walk of the UI for the whole frame), then delivers down, up,
// click, drag and scroll, and typing to the focused input field.
class EventSystem final : public Component {
public:
    // Pixels a pointer must move from where it went down before a drag begins.
    float DragThreshold() const { return m_dragThreshold; }
    void SetDragThreshold(float px) { m_dragThreshold = px; }

    static const PropertyTable& Properties();

    GameObject* Selected() const { return m_selected.Get(); }
    void SetSelected(GameObject* object);

    // Topmost first; empty when nothing takes pointers there.
    std::vector<RaycastResult> RaycastAll(Vec2 screen) const;
    GameObject* RaycastTop(Vec2 screen) const;
    // The same over a walk made earlier, for many taps over a scene that does not change between them.
    static GameObject* RaycastTopOver(const std::vector<UiVisual>& walk, Vec2 screen);
    bool IsPointerOverGameObject(int pointerId) const;
    const PointerEventData* Pointer(int pointerId) const;

    // Runs one frame's worth of queued input now (the phase hook calls it).
    void Process();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Pointer(const InputEvent& in);
    void PointerDown(PointerEventData& e, GameObject* hit);
    void PointerMove(PointerEventData& e, GameObject* hit);
    void PointerUp(PointerEventData& e, GameObject* hit, bool cancelled);
    void Scroll(Vec2 screen, Vec2 delta);
    void Type(const InputEvent& in);
    void UpdateHover(PointerEventData& e);
    // The topmost target over this frame's walk of the UI.
    GameObject* FrameHit(Vec2 screen);

    std::optional<std::vector<UiVisual>> m_frameWalk;

    float m_dragThreshold = 10;
    std::uint64_t m_hook = 0;
    Ref<GameObject> m_selected;
    std::map<int, PointerEventData> m_pointers;
    std::map<int, Ref<GameObject>> m_hovered;
};

} // namespace tessivo
