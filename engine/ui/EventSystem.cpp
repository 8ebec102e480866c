/*
 * Takes the queued input, finds what lies under each pointer and calls the matching handlers on
 * the objects there. Process hands pointer events to Pointer, which updates that pointer's record
 * in m_pointers and goes on to PointerDown, PointerMove or PointerUp; scrolling and typing have
 * their own paths. The record carries the press, drag target and click eligibility from one event
 * to the next, so the order of steps within each handler matters. Hits within one Process call
 * share a single walk of the UI, made on first need.
 */
#include "engine/ui/EventSystem.h"

#include "core/Locator.h"
#include "engine/Scene.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/SwipeGesture.h"
#include "engine/ui/UiWalk.h"

namespace tessivo {

void EventSystem::Awake()
{
    Locator::Provide<EventSystem>(this);
    // The hook holds a Ref, so it does nothing once the system is gone. While the system is
    // disabled, the hook takes nothing from the input queue.
    m_hook = GetScene().AddPhaseHook(FramePhase::Input, [self = Ref<EventSystem>(this)] {
        if (EventSystem* es = self.Get(); es && es->IsActiveAndEnabled())
            es->Process();
    });
}

void EventSystem::OnDestroy()
{
    GetScene().RemovePhaseHook(m_hook);
    Locator::Withdraw(this);
}

void EventSystem::SetSelected(GameObject* object)
{
    GameObject* old = m_selected.Get();
    if (old == object)
        return;
    // Stored before Blur, so code that Blur reaches already sees the new selection.
    m_selected = object;
    if (old)
        if (auto* field = old->GetComponent<InputField>(); field && field->IsFocused())
            field->Blur();
}

namespace {
// Topmost first, over a walk made earlier in the frame: what has gone or been
// switched off since is passed over.
std::vector<RaycastResult> RaycastOver(const std::vector<UiVisual>& visuals, Vec2 screen)
{
    std::vector<RaycastResult> out;
    // The walk is in draw order, so going backwards puts the topmost graphic first.
    for (auto it = visuals.rbegin(); it != visuals.rend(); ++it) {
        const UiVisual& v = *it;
        Graphic* g = v.graphic;
        if (!g || !g->RaycastTarget() || !v.blocksRaycasts || !v.raycaster || !v.raycaster->IsActiveAndEnabled())
            continue;
        // Shrunk to nothing it covers no point; its inverse would map every tap onto it.
        if (!g->IsActiveAndEnabled() || g->IsDestroying() || !v.toWorld.Invertible())
            continue;
        const Vec2 world = v.FromScreen(screen);
        // The clip is tested in world space, while the rect below needs the point brought into the
        // graphic's own space.
        if (v.clipped && !v.clip.Contains(world))
            continue;
        if (!v.rect.Contains(v.toWorld.Inverse().Apply(world)))
            continue;
        out.push_back({ &g->Owner(), g, world });
    }
    return out;
}
} // namespace

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screen) const { return RaycastOver(WalkUi(GetScene()), screen); }

// Handlers may change the scene between two events of one batch. Objects switched off since are
// skipped by RaycastOver, but newly made ones cannot be hit until the next Process call walks the
// UI again.
GameObject* EventSystem::FrameHit(Vec2 screen)
{
    if (!m_frameWalk)
        m_frameWalk = WalkUi(GetScene());
    return RaycastTopOver(*m_frameWalk, screen);
}

GameObject* EventSystem::RaycastTopOver(const std::vector<UiVisual>& walk, Vec2 screen)
{
    auto hits = RaycastOver(walk, screen);
    return hits.empty() ? nullptr : hits.front().object.Get();
}

GameObject* EventSystem::RaycastTop(Vec2 screen) const { return RaycastTopOver(WalkUi(GetScene()), screen); }

// Answers from the pointer's last event, without a new raycast; a pointer not seen yet gives
// false.
bool EventSystem::IsPointerOverGameObject(int pointerId) const
{
    auto it = m_pointers.find(pointerId);
    return it != m_pointers.end() && it->second.pointerCurrent.Get() != nullptr;
}

const PointerEventData* EventSystem::Pointer(int pointerId) const
{
    auto it = m_pointers.find(pointerId);
    // std::map keeps its elements in place, so this address stays good when other pointers are
    // added.
    return it == m_pointers.end() ? nullptr : &it->second;
}

void EventSystem::Process()
{
    // A local list, so input queued by a handler is not added to the loop that is running.
    const std::vector<InputEvent> events = Input::TakeEvents();
    m_frameWalk.reset(); // walked once, when the first pointer needs it
    for (const InputEvent& in : events) {
        switch (in.kind) {
        case InputEvent::Kind::Pointer: Pointer(in); break;
        case InputEvent::Kind::Scroll: Scroll(in.position, in.delta); break;
        case InputEvent::Kind::Text:
        case InputEvent::Kind::Composition:
        case InputEvent::Kind::Key: Type(in); break;
        }
    }
    m_frameWalk.reset();
}

void EventSystem::Pointer(const InputEvent& in)
{
    PointerEventData& e = m_pointers[in.pointerId];
    e.pointerId = in.pointerId;
    e.used = false;
    switch (in.action) {
    case PointerAction::Down:
        if (e.pressed)
            PointerUp(e, FrameHit(e.position), true); // a lost release; never click on it
        // The jump from the last known position to a new press is not movement: last at (50, 50)
        // and down at (400, 300) still gives a zero delta.
        e.delta = {};
        e.position = in.position;
        PointerDown(e, FrameHit(e.position));
        if (in.pointerId == 0)
            SwipeGesture::s_start.Invoke(in.position);
        break;
    case PointerAction::Move:
        e.delta = in.position - e.position;
        e.position = in.position;
        PointerMove(e, FrameHit(e.position));
        break;
    case PointerAction::Up:
    case PointerAction::Cancel: {
        e.delta = in.position - e.position;
        e.position = in.position;
        // Looked up once: the move to the release point and the release share it.
        GameObject* hit = FrameHit(e.position);
        // Movement that arrives with the release is delivered first. It can pass the drag
        // threshold here, which turns the release into the end of a drag instead of a click.
        if (e.delta.x != 0 || e.delta.y != 0)
            PointerMove(e, hit);
        e.delta = {};
        // PointerUp clears the flag, and the swipe's end is only told for a press that was under
        // way. A cancelled press ends without it.
        const bool wasPressed = e.pressed;
        if (e.pressed)
            PointerUp(e, hit, in.action == PointerAction::Cancel);
        if (wasPressed && in.pointerId == 0 && in.action == PointerAction::Up)
            SwipeGesture::s_end.Invoke(in.position);
        break;
    }
    }
}

// Typing goes to the focused input field, in the order it came.
void EventSystem::Type(const InputEvent& in)
{
    InputField* field = InputField::Focused();
    if (!field)
        return;
    if (in.kind == InputEvent::Kind::Text && !in.text.empty())
        field->InsertText(in.text);
    else if (in.kind == InputEvent::Kind::Composition)
        field->SetComposition(in.text);
    else if (in.kind == InputEvent::Kind::Key && in.down && in.key == Key::Backspace)
        field->Backspace();
    else if (in.kind == InputEvent::Kind::Key && in.down && in.key == Key::Return)
        field->Submit();
}

void EventSystem::UpdateHover(PointerEventData& e)
{
    // Hover belongs to the nearest object up the tree with an enter handler, so moving between two
    // children of one button sends neither exit nor enter.
    GameObject* now = EventHandlers::Find<IPointerEnterHandler>(e.pointerCurrent.Get());
    Ref<GameObject>& was = m_hovered[e.pointerId];
    if (was.Get() == now)
        return;
    EventHandlers::Execute<IPointerExitHandler>(was.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
    was = now;
    EventHandlers::Execute<IPointerEnterHandler>(now, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
}

void EventSystem::PointerDown(PointerEventData& e, GameObject* hit)
{
    using namespace EventHandlers;
    e.pointerCurrent = hit;
    e.pointerPressRaycast = hit;
    e.pressPosition = e.position;
    e.pressed = true;
    e.dragging = false;
    e.eligibleForClick = true;
    UpdateHover(e);

    GameObject* press = ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    // An object that handles only clicks still counts as pressed. If a child takes the down event,
    // the child is the pressed object, and a click handler on its parent gets no click.
    if (!press)
        press = Find<IPointerClickHandler>(hit);
    const double now = GetScene().GetClock().UnscaledTime();
    e.clickCount = (press && press == e.pointerPress.Get() && now - e.clickTime < 0.3) ? e.clickCount + 1 : 1;
    e.clickTime = now;
    e.pointerPress = press;
    e.rawPointerPress = hit;
    // Pressing anywhere but the selected object deselects it, which also blurs a focused input
    // field.
    if (m_selected.Get() && m_selected.Get() != press)
        SetSelected(nullptr);

    GameObject* drag = Find<IDragHandler>(hit);
    e.pointerDrag = drag;
    // The drag target hears of the press at once, before any movement shows whether a drag will
    // follow.
    Execute<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
}

void EventSystem::PointerMove(PointerEventData& e, GameObject* hit)
{
    using namespace EventHandlers;
    e.pointerCurrent = hit;
    UpdateHover(e);
    if (!e.pressed)
        return;
    GameObject* drag = e.pointerDrag.Get();
    // Measured from the press point, not from the last event: with a threshold of 10, two moves of
    // 6 pixels the same way begin a drag on the second.
    if (drag && !e.dragging && Vec2::Distance(e.position, e.pressPosition) >= m_dragThreshold) {
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
        e.dragging = true;
        e.eligibleForClick = false; // a drag is never a tap
        // A drag taken by something else than the pressed object ends the press without a click.
        if (GameObject* press = e.pointerPress.Get(); press != drag) {
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
            e.eligibleForClick = false;
            // Without this, PointerUp would send the same object a second OnPointerUp.
            e.pointerPress.Reset();
        }
    }
    // The move that begins a drag also delivers its first OnDrag. The target is read again because
    // OnBeginDrag may have changed or destroyed it.
    if (e.dragging)
        if (GameObject* d = e.pointerDrag.Get())
            Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(e); });
}

// The order is up, then click or drop, then end of drag. A cancelled pointer still gets the up and
// the end of drag, so widgets can restore themselves, but neither click nor drop.
void EventSystem::PointerUp(PointerEventData& e, GameObject* hit, bool cancelled)
{
    using namespace EventHandlers;
    e.pointerCurrent = hit;
    GameObject* press = e.pointerPress.Get();
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    // A click needs the release to land on the object that was pressed; sliding off a button
    // before letting go gives none.
    GameObject* clickTarget = Find<IPointerClickHandler>(hit);
    if (!cancelled && press && press == clickTarget && e.eligibleForClick)
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    else if (!cancelled && e.dragging)
        ExecuteHierarchy<IDropHandler>(hit, [&](IDropHandler& h) { h.OnDrop(e); });
    if (e.dragging)
        Execute<IEndDragHandler>(e.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    // Cleared last, because the handlers above read these fields from the event.
    e.pressed = false;
    e.dragging = false;
    e.eligibleForClick = false;
    e.pointerPress.Reset();
    e.pointerDrag.Reset();
    e.rawPointerPress.Reset();
}

void EventSystem::Scroll(Vec2 screen, Vec2 delta)
{
    // A throwaway record with id -1, so scrolling leaves the pressed and hovered state of real
    // pointers alone.
    PointerEventData e;
    e.pointerId = -1;
    e.position = screen;
    e.scrollDelta = delta;
    e.pointerCurrent = FrameHit(screen);
    EventHandlers::ExecuteHierarchy<IScrollHandler>(e.pointerCurrent.Get(), [&](IScrollHandler& h) { h.OnScroll(e); });
}

const PropertyTable& EventSystem::Properties()
{
    using P = PropertyOf<EventSystem>;
    static const PropertyTable table {
        P::Value("dragThreshold", &EventSystem::DragThreshold, &EventSystem::SetDragThreshold),
    };
    return table;
}

} // namespace tessivo
