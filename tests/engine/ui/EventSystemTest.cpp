/*
 * Feeds taps, drags, keys and text into a scene and checks which object receives which event, and
 * in what order. Down, Move and Up only queue input; handlers run when Frame is called, so events
 * queued before one Frame are dispatched together in order. RaycastTop answers at once from the
 * current scene and shows who would take a tap. Small recording components and counters stand in
 * for real handlers, and the scroll tests read the content's position before and after a drag.
 */
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessivo {
namespace {

// Records every pointer event it is given, by kind.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    // Not owned, and Note uses it without a null check, so a test has to set it before the first
    // event is dispatched and keep the vector alive while events arrive.
    std::vector<std::string>* log = nullptr;
    void Note(const char* what) { log->push_back(Owner().Name() + ":" + what); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("end"); }
};

// Handles the press and nothing else, so that drags starting on its object have to find their
// handler further up the tree.
class DownOnly : public Component, public IPointerDownHandler {
public:
    int downs = 0;
    void OnPointerDown(PointerEventData&) override { ++downs; }
};

class Pointers : public UiFixture {};

TEST_F(Pointers, TheTopmostTargetInDrawOrderTakesTheTapAndABackdropBlocksWhatIsBehind)
{
    Picture("Back", nullptr, { 360, 640 }, { 200, 200 });
    Image* front = Picture("Front", nullptr, { 360, 640 }, { 100, 100 });
    EXPECT_EQ(events->RaycastTop(Px({ 360, 640 })), &front->Owner());
    // x = 300 is left of Front, which spans 310 to 410, but inside Back, which spans 260 to 460.
    EXPECT_EQ(events->RaycastTop(Px({ 300, 640 }))->Name(), "Back");
    EXPECT_EQ(events->RaycastTop(Px({ 10, 10 })), nullptr);

    // A later sibling draws on top: a full-screen backdrop takes everything.
    GameObject* screen = scene.CreateObject("Popup", canvasObject);
    RectTransform& srt = RectOf(*screen);
    // Anchors at opposite corners with a size delta of zero stretch the rect over its whole
    // parent.
    srt.SetAnchors({ 0, 0 }, { 1, 1 });
    srt.SetSizeDelta({ 0, 0 });
    Image* backdrop = screen->AddComponent<Image>();
    backdrop->SetColor(Color::Black().WithAlpha(0.5f));
    EXPECT_EQ(events->RaycastTop(Px({ 360, 640 })), screen);

    // Not a raycast target: taps fall through again.
    backdrop->SetRaycastTarget(false);
    EXPECT_EQ(events->RaycastTop(Px({ 360, 640 })), &front->Owner());
    // A CanvasGroup that does not block raycasts hides a whole subtree from taps.
    backdrop->SetRaycastTarget(true);
    screen->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    EXPECT_EQ(events->RaycastTop(Px({ 360, 640 })), &front->Owner());
    // Shrunk to nothing (a panel about to grow in), a picture takes no tap, here or anywhere.
    Image* shrunk = Picture("Shrunk", nullptr, { 100, 100 }, { 100, 100 });
    // A zero scale leaves the rect without area. The two checks rule out both ways of getting this
    // wrong: taking taps far from the picture, and taking one exactly at its centre.
    RectOf(shrunk->Owner()).SetLocalScale({ 0, 0, 1 });
    EXPECT_EQ(events->RaycastTop(Px({ 360, 640 })), &front->Owner());
    EXPECT_EQ(events->RaycastTop(Px({ 100, 100 })), nullptr);
}

TEST_F(Pointers, AScreenWhoseRaycasterIsOffTakesNoTapsAndLetsTheOneBelowTakeThem)
{
    // Two screens, each a nested canvas with its own raycaster; the upper one
    // is drawn later (last sibling).
    auto makeScreen = [&](const char* name) {
        GameObject* s = Box(name, nullptr, { 360, 640 }, { 720, 1280 });
        s->AddComponent<Canvas>();
        s->AddComponent<GraphicRaycaster>();
        s->AddComponent<Image>();
        return s;
    };
    GameObject* lower = makeScreen("Lower");
    GameObject* upper = makeScreen("Upper");
    EXPECT_EQ(events->RaycastTop(Px({ 360, 640 })), upper);
    upper->GetComponent<GraphicRaycaster>()->SetEnabled(false);
    EXPECT_EQ(events->RaycastTop(Px({ 360, 640 })), lower);
    lower->GetComponent<GraphicRaycaster>()->SetEnabled(false);
    // With both raycasters off nothing is hit, although both pictures are still drawn: the canvas
    // above does not take over the graphics of a nested canvas.
    EXPECT_EQ(events->RaycastTop(Px({ 360, 640 })), nullptr);
}

// One walk of the UI serves a frame's events; what a handler switches off or
// hides during the frame is passed over by the events after it.
TEST_F(Pointers, LaterEventsOfAFrameSeeWhatEarlierHandlersChanged)
{
    Image* under = Picture("Under", nullptr, { 360, 640 }, { 200, 200 });
    Image* over = Picture("Over", nullptr, { 360, 640 }, { 200, 200 });
    auto* lowerButton = under->Owner().AddComponent<Button>();
    auto* upperButton = over->Owner().AddComponent<Button>();
    int lower = 0, upper = 0;
    // The handler hides its own object while the frame's events are still being dispatched. The
    // first tap raises upper to 1; the second must then pass the hidden picture and raise lower to
    // 1.
    upperButton->OnClick.Add([&] {
        ++upper;
        over->Owner().SetActive(false); // the popup closes on its first tap
    });
    lowerButton->OnClick.Add([&] { ++lower; });
    // Different pointer ids keep the two taps apart, each with its own press and release.
    for (int pointer : { 0, 1 }) { // two taps in one frame
        Down({ 360, 640 }, pointer);
        Up({ 360, 640 }, pointer);
    }
    Frame();
    EXPECT_EQ(upper, 1);
    EXPECT_EQ(lower, 1) << "the second tap reaches what is under the hidden one";
}

// Typing, keys and taps arrive in one queue, in the order they came.
TEST_F(Pointers, TypingInOneFrameKeepsItsOrder)
{
    Image* face = Picture("Name", nullptr, { 360, 640 }, { 300, 80 });
    auto* field = face->Owner().AddComponent<InputField>();
    Down({ 360, 640 });
    Up({ 360, 640 });
    Frame();
    ASSERT_TRUE(field->IsFocused());
    // In queue order "ab" loses its b and gains c, giving "ac". If the text were gathered first
    // and the keys applied afterwards, the result would be "ab".
    Input::FeedText("ab");
    Input::FeedKey(Key::Backspace, true);
    Input::FeedKey(Key::Backspace, false);
    Input::FeedText("c");
    Frame();
    EXPECT_EQ(field->GetText(), "ac") << "the backspace takes the letter typed before it";

    // A tap elsewhere after the text: the text still lands first, then the field lets go.
    Input::FeedText("d");
    // The field spans x 210 to 510 and y 600 to 680, so this tap falls outside it and takes the
    // focus away.
    Down({ 100, 100 });
    Up({ 100, 100 });
    Frame();
    EXPECT_EQ(field->GetText(), "acd");
    EXPECT_FALSE(field->IsFocused());
}

TEST_F(Pointers, AShortMoveStillClicksAndALongOneDragsWithoutClicking)
{
    std::vector<std::string> log;
    Image* img = Picture("Card", nullptr, { 360, 640 }, { 300, 300 });
    img->Owner().AddComponent<Recorder>()->log = &log;

    Down({ 360, 640 });
    Frame();
    Move({ 365, 640 }); // 5 px: under the threshold
    Up({ 365, 640 });
    Frame();
    EXPECT_EQ(log, (std::vector<std::string> { "Card:down", "Card:up", "Card:click" }));

    log.clear();
    Down({ 360, 640 });
    Frame();
    // One move of 40 px passes the threshold, and the same frame delivers both the begin and the
    // first drag.
    Move({ 400, 640 });
    Frame();
    Move({ 420, 640 });
    // The move queued just before the release still yields its own drag. The up then comes before
    // the end, and no click follows because the press has become a drag.
    Up({ 420, 640 });
    Frame();
    EXPECT_EQ(log, (std::vector<std::string> { "Card:down", "Card:begin", "Card:drag", "Card:drag", "Card:up", "Card:end" }));
}

// Cell is hit but handles nothing, so each kind of event climbs from there on its own. The press
// stops at Block and does not go on to Board. Board could record an up as well but gets none,
// since the press was Block's.
TEST_F(Pointers, EventsBubbleToTheFirstAncestorThatHandlesThem)
{
    std::vector<std::string> log;
    GameObject* board = Box("Board", nullptr, { 360, 640 }, { 600, 600 });
    board->AddComponent<Recorder>()->log = &log;
    GameObject* block = Box("Block", board, { 360, 640 }, { 100, 100 });
    auto* blockDown = block->AddComponent<DownOnly>();
    Picture("Cell", block, { 360, 640 }, { 40, 40 });

    Down({ 360, 640 });
    Frame();
    Move({ 420, 700 });
    Up({ 420, 700 });
    Frame();
    // The block takes the down; the board, the first with the rest, takes the drag.
    EXPECT_EQ(blockDown->downs, 1);
    EXPECT_EQ(log, (std::vector<std::string> { "Board:begin", "Board:drag", "Board:end" }));
}

TEST_F(Pointers, AButtonInsideAScrollViewLosesItsClickWhenTheViewTakesTheDrag)
{
    GameObject* view = Box("View", nullptr, { 360, 640 }, { 400, 400 });
    view->AddComponent<Image>();
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = Box("Content", view, { 360, 640 }, { 400, 1200 });
    scroll->SetContent(&RectOf(*content));
    scroll->SetHorizontal(false);
    Image* face = Picture("Button", content, { 360, 640 }, { 200, 80 });
    auto* button = face->Owner().AddComponent<Button>();
    int clicks = 0;
    button->OnClick.Add([&] { ++clicks; });

    Down({ 360, 640 });
    // A shift of 2 and 1 px stays under the drag threshold, so the button keeps its click.
    Up({ 362, 641 });
    Frame();
    EXPECT_EQ(clicks, 1);

    // Read after the first tap, so that only the drag below can account for a difference.
    const float before = content->GetComponent<RectTransform>()->AnchoredPosition().y;
    Down({ 360, 640 });
    Frame();
    Move({ 360, 700 });
    Frame();
    Up({ 360, 700 });
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(content->GetComponent<RectTransform>()->AnchoredPosition().y, before);
}

// A vertical list that hands mostly-horizontal drags to the views above it.
class HandOffList : public ScrollRect {
public:
    // Chosen once at the start of a drag and kept to its end, so that begin, drag and end of one
    // gesture all go to the same receiver.
    bool routed = false;
    void OnBeginDrag(PointerEventData& e) override
    {
        // Routes the drag when its larger part lies along an axis this list does not scroll. With
        // horizontal off, a delta of (-60, 5) is routed because 60 > 5. Equal parts, or a list
        // that scrolls both ways, stay with the list.
        routed = (!Horizontal() && std::fabs(e.delta.x) > std::fabs(e.delta.y)) || (!Vertical() && std::fabs(e.delta.x) < std::fabs(e.delta.y));
        // The search has to begin above this object: if it found this list again, the call would
        // recurse without end.
        if (routed)
            EventHandlers::ForAncestors<IBeginDragHandler>(Owner(), [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
        else
            ScrollRect::OnBeginDrag(e);
    }
    void OnDrag(PointerEventData& e) override
    {
        if (routed)
            EventHandlers::ForAncestors<IDragHandler>(Owner(), [&](IDragHandler& h) { h.OnDrag(e); });
        else
            ScrollRect::OnDrag(e);
    }
    void OnEndDrag(PointerEventData& e) override
    {
        if (routed)
            EventHandlers::ForAncestors<IEndDragHandler>(Owner(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
        else
            ScrollRect::OnEndDrag(e);
        // Cleared only after the end has been passed on. Cleared sooner, the end would go to this
        // list's own ScrollRect, which never saw the begin.
        routed = false;
    }
};

TEST_F(Pointers, ANestedListHandsCrossAxisDragsToThePageAbove)
{
    GameObject* page = Box("Page", nullptr, { 360, 640 }, { 720, 1280 });
    page->AddComponent<Image>();
    auto* pageScroll = page->AddComponent<ScrollRect>();
    // The content spans x 0 to 1440 and the page 0 to 720, so their left edges meet and there is
    // room to drag left.
    GameObject* pageContent = Box("PageContent", page, { 720, 640 }, { 1440, 1280 });
    pageScroll->SetContent(&RectOf(*pageContent));
    pageScroll->SetVertical(false);
    GameObject* list = Box("List", pageContent, { 360, 640 }, { 400, 400 });
    list->AddComponent<Image>();
    auto* listScroll = list->AddComponent<HandOffList>();
    GameObject* listContent = Box("ListContent", list, { 360, 640 }, { 400, 1600 });
    listScroll->SetContent(&RectOf(*listContent));
    listScroll->SetHorizontal(false);

    const Vec2 pageStart = RectOf(*pageContent).AnchoredPosition();
    const Vec2 listStart = RectOf(*listContent).AnchoredPosition();
    Down({ 360, 640 });
    Frame();
    Move({ 300, 645 }); // mostly sideways
    Frame();
    // This step is (-50, 55), which taken alone would count as vertical. It still goes to the page
    // because the choice is not made again.
    Move({ 250, 700 }); // later steps stay with the page
    Up({ 250, 700 });
    Frame();
    EXPECT_LT(RectOf(*pageContent).AnchoredPosition().x, pageStart.x);
    EXPECT_FLOAT_EQ(RectOf(*listContent).AnchoredPosition().y, listStart.y);
    EXPECT_FALSE(listScroll->routed);
}

TEST_F(Pointers, EventSystemsThatGoTakeTheirInputHookWithThem)
{
    const std::size_t before = scene.PhaseHookCount(FramePhase::Input);
    // Five rounds make a hook that stays behind add up. The frame after Destroy lets the removal
    // take effect before the next round.
    for (int i = 0; i < 5; ++i) {
        GameObject* extra = scene.CreateObject("EventSystem2");
        extra->AddComponent<EventSystem>();
        Frame();
        extra->Destroy();
        Frame();
    }
    EXPECT_EQ(scene.PhaseHookCount(FramePhase::Input), before);
}

TEST_F(Pointers, BackKeyIsDownForOneFrame)
{
    Input::FeedKey(Key::Escape, true);
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    // NewFrame ends the "went down" state but not the held state, which lasts until the release is
    // fed.
    Input::NewFrame();
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Input::GetKey(Key::Escape));
    Input::FeedKey(Key::Escape, false);
    EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
}

} // namespace
} // namespace tessivo
