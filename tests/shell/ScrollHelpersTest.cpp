/*
 * Exercises the scrolling helpers of the shell: which view a drag belongs to, when a list item
 * hides its selection, and how a template configures a list. The routing tests work at two levels.
 * One calls the drag handlers directly and reads what the recorders on an ancestor wrote; the
 * other sends real pointer input through frames and compares content positions before and after.
 * In both, the first movement of a drag decides its owner, so each drag has to run from start to
 * end before the next begins.
 */
#include "engine/ui/UiFixture.h"

#include "engine/ui/BoxCollider2D.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Templates.h"
#include "shell/ShellComponents.h"
#include "shell/ScrollHandler.h"
#include "shell/Visibility.h"

#include <string>
#include <vector>

namespace tessivo {
namespace {

// Writes every drag step it is handed into a shared log.
class DragRecorder : public Component, public IInitializePotentialDragHandler, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    // Borrowed, not owned. It has to be set before the first drag step arrives, because the
    // handlers use it without a check.
    std::vector<std::string>* log = nullptr;
    void OnInitializePotentialDrag(PointerEventData&) override { log->push_back("init"); }
    void OnBeginDrag(PointerEventData&) override { log->push_back("begin"); }
    void OnDrag(PointerEventData&) override { log->push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { log->push_back("end"); }
};

class ScrollHelpersTest : public UiFixture {
protected:
    // A page whose object carries two recorders, a plain object between, and the list.
    ScrollHandler& List(bool horizontal, bool vertical)
    {
        // The list sits two levels below the page, with an object in between that has no handlers,
        // so a routed step must climb past it to reach the recorders.
        GameObject* page = Box("Page", nullptr, { 360, 640 }, { 720, 1280 });
        // Two recorders on one object make each delivered step appear twice in page_, which shows
        // that all handlers of the ancestor are called and not just the first.
        for (int i = 0; i < 2; ++i)
            page->AddComponent<DragRecorder>()->log = &page_;
        GameObject* plain = Box("Plain", page, { 360, 640 }, { 600, 600 });
        GameObject* list = Box("List", plain, { 360, 640 }, { 400, 400 });
        auto& scroll = *list->AddComponent<ScrollHandler>();
        scroll.SetContent(&RectOf(*Box("Content", list, { 360, 640 }, { 400, 1600 })));
        scroll.SetHorizontal(horizontal);
        scroll.SetVertical(vertical);
        return scroll;
    }
    static PointerEventData Step(Vec2 delta)
    {
        PointerEventData e;
        e.delta = delta;
        return e;
    }

    std::vector<std::string> page_;
};

TEST_F(ScrollHelpersTest, ADragMostlyAlongTheIdleAxisBelongsToTheViewsAbove)
{
    struct Case {
        bool horizontal, vertical;
        Vec2 firstDelta;
        bool routed;
    };
    const std::vector<std::string> routedSteps { "init", "init", "begin", "begin", "drag", "drag", "end", "end" };
    const std::vector<std::string> ownSteps { "init", "init" };
    // Worked cases: a vertical-only list given { 12, 5 } moves mostly sideways, its idle axis, so
    // the drag is routed. { 8, 8 } is a tie and stays with the list. With both axes idle, { 0, 3 }
    // is routed but the tie { -4, 4 } is not.
    for (const Case c : { Case { false, true, { 12, 5 }, true }, Case { false, true, { 5, 12 }, false }, Case { false, true, { 8, 8 }, false },
             Case { true, false, { 5, 12 }, true }, Case { true, true, { 12, 0 }, false }, Case { false, false, { 0, 3 }, true },
             Case { false, false, { -4, 4 }, false } }) {
        SCOPED_TRACE(std::to_string(c.horizontal) + std::to_string(c.vertical) + " " + std::to_string(c.firstDelta.x) + "," + std::to_string(c.firstDelta.y));
        ScrollHandler& list = List(c.horizontal, c.vertical);
        // The recorders of all cases write into the same vector, so it starts empty for each one.
        page_.clear();
        auto first = Step(c.firstDelta), along = Step({ 0, 40 });
        list.OnInitializePotentialDrag(first);
        list.OnBeginDrag(first);
        EXPECT_EQ(list.routeToParent, c.routed);
        list.OnDrag(along); // later steps follow the first decision, whatever their direction
        list.OnEndDrag(along);
        EXPECT_EQ(page_, c.routed ? routedSteps : ownSteps)
            << "the potential drag always reaches the ancestors, once per handler";
        EXPECT_FALSE(list.routeToParent) << "the next drag is decided afresh";
        EXPECT_EQ(list.IsDragging(), false);
        // Parent of the parent is the page, so the whole tree of this case goes before the next
        // case builds another one with the same names.
        list.Owner().Parent()->Parent()->Destroy();
        Frame();
    }
}

TEST_F(ScrollHelpersTest, AListInsideAPageHandsAVerticalDragToTheVerticalPage)
{
    GameObject* page = &Picture("Page", nullptr, { 360, 640 }, { 720, 1280 })->Owner();
    auto* pageScroll = page->AddComponent<ScrollRect>();
    GameObject* pageContent = Box("PageContent", page, { 360, 640 }, { 720, 2560 });
    pageScroll->SetContent(&RectOf(*pageContent));
    pageScroll->SetHorizontal(false);
    pageScroll->SetInertia(false);
    GameObject* list = &Picture("List", pageContent, { 360, 640 }, { 400, 300 })->Owner();
    auto* listScroll = list->AddComponent<ScrollHandler>();
    GameObject* listContent = Box("ListContent", list, { 360, 640 }, { 1600, 300 });
    listScroll->SetContent(&RectOf(*listContent));
    listScroll->SetVertical(false);
    // Inertia is off on both views, so the first drag leaves no glide that could shift a content
    // during the second.
    listScroll->SetInertia(false);

    // From the start at { 360, 640 }, the first target moves by { -5, -80 }, mostly vertical, and
    // the second by { -80, 5 }, mostly horizontal.
    for (Vec2 to : { Vec2 { 355, 560 }, Vec2 { 280, 645 } }) {
        // Read again for each drag, since the first one has already moved the page content.
        const Vec2 pageAt = RectOf(*pageContent).AnchoredPosition(), listAt = RectOf(*listContent).AnchoredPosition();
        Down({ 360, 640 });
        Frame();
        Move(to);
        Frame();
        Up(to);
        Frame(30);
        // Only the second target has y 645, so this is true for the vertical drag alone. Each
        // check then demands that one content moved and the other stayed.
        const bool vertical = to.y != 645;
        EXPECT_EQ(RectOf(*pageContent).AnchoredPosition().y != pageAt.y, vertical);
        EXPECT_EQ(RectOf(*listContent).AnchoredPosition().x != listAt.x, !vertical);
    }
}

TEST_F(ScrollHelpersTest, AnItemHidesItsSelectionWhileTouchingAnEdge)
{
    GameObject* item = Box("Item", nullptr, { 360, 640 }, { 100, 100 });
    GameObject* selected = Box("level_selected", item, { 360, 640 }, { 100, 100 });
    auto* visibility = item->AddComponent<Visibility>();
    // The two colliders differ only in the name of their object, so the name has to be what tells
    // an edge from a neighbouring item.
    auto* up = Box("UpCollider", nullptr, { 0, 0 }, { 10, 10 })->AddComponent<BoxCollider2D>();
    auto* other = Box("Neighbour", nullptr, { 0, 0 }, { 10, 10 })->AddComponent<BoxCollider2D>();
    visibility->OnContactEnter(*other);
    EXPECT_TRUE(selected->ActiveSelf());
    visibility->OnContactEnter(*up);
    EXPECT_FALSE(selected->ActiveSelf());
    // The neighbour leaves while the edge is still touched; the selection must not come back until
    // the edge contact itself ends.
    visibility->OnContactExit(*other);
    EXPECT_FALSE(selected->ActiveSelf());
    visibility->OnContactExit(*up);
    EXPECT_TRUE(selected->ActiveSelf());
}

TEST_F(ScrollHelpersTest, ATemplateSetsTheListAsAScrollView)
{
    // Makes the shell's component types known to the templates, so it comes before the
    // ScrollHandler element is parsed and built.
    RegisterShellComponents();
    auto node = Templates::Parse(R"(<Object name="Page"><Object name="List"><RectTransform/>
        <ScrollHandler content="Content" horizontal="false" inertia="false"/><Object name="Content"><RectTransform/></Object></Object></Object>)",
        "inline");
    ASSERT_TRUE(node);
    GameObject* page = Templates::Build(*node, scene, canvasObject);
    auto* list = page->Find("List")->GetComponent<ScrollHandler>();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->Horizontal());
    EXPECT_FALSE(list->Inertia());
    // Compares addresses: the content attribute has to resolve to the child built under this list,
    // not merely to some object of that name.
    EXPECT_EQ(list->Content(), &RectOf(*page->Find("List/Content")));
}

} // namespace
} // namespace tessivo
