/*
 * Checks that screens described in XML become the right object trees, and that faulty ones are
 * reported in the log. The first fixture reads a panel from the test folder and registers a probe
 * component that records what it sees when it is enabled. The second writes its own templates and
 * styles to a temporary folder, to try includes, overrides, styles and caching. Both must provide
 * their Resources through the Locator before a template is loaded, and withdraw them before the
 * base fixture is torn down. The component registry, the orientation and the template cache
 * outlive a single test, so the fixtures reset what they touch.
 */
#include "UiFixture.h"
#include "core/Files.h"
#include "core/Locator.h"
#include "core/LogCapture.h"
#include "BuildPaths.h"

#include "core/Log.h"
#include "core/Resources.h"
#include "engine/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/OrientationLayout.h"
#include "engine/ui/Templates.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace tessivo {
namespace {

// A game-side component: configured from its attributes, finds its children by path.
class UiTestProbe : public Component {
public:
    std::string note;
    // Recorded during OnEnable, because by the time Instantiate returns the tree is complete
    // either way and a check there would prove nothing about the order.
    bool sawWholeTree = false;
    std::string nameAtEnable;

    static const PropertyTable& Properties()
    {
        // Built on the first call and shared from then on; the entry ties the attribute name
        // "note" to the member it fills.
        static const PropertyTable table { PropertyOf<UiTestProbe>::Field("note", &UiTestProbe::note) };
        return table;
    }

protected:
    void OnEnable() override
    {
        GameObject* root = &Owner();
        // Climbs to the object just below the fixture's "Canvas", which is the screen's root.
        // Without such a parent it ends at the topmost object.
        while (root->Parent() && root->Parent()->Name() != "Canvas")
            root = root->Parent();
        nameAtEnable = root->Name();
        // Hidden is inactive in the template but must still be found, so this asks whether the
        // objects exist and not whether they are shown.
        sawWholeTree = root->Find("MainContent/Title") && root->Find("MainContent/Hidden");
    }
};

// The toolkit's own test screen, in tests/engine/ui/templates, with a test class of its own.
class TemplatesTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        // The name must be known before a template that uses the class is built, since unknown
        // classes are skipped with a warning.
        ComponentRegistry::Register<UiTestProbe>("UiTestProbe");
        m_provided.Provide<Resources>(m_resources);
        OrientationLayout::SetLandscape(false);
    }
    void TearDown() override
    {
        ComponentRegistry::Unregister("UiTestProbe");
        // The orientation is static, so a test that ends in landscape would otherwise pass it on
        // to the next one.
        OrientationLayout::SetLandscape(false);
        m_provided.Undo();
        UiFixture::TearDown();
    }

    // Declared before the scope that provides it, so it is destroyed after that scope.
    Resources m_resources { std::string(TESSIVO_DATA_SOURCE_DIR) + "/../tests/engine/ui" };
    Locator::Scope m_provided;
};

TEST_F(TemplatesTest, BuildsTheTreeWithItsValuesThenActivatesItWhole)
{
    GameObject* screen = Templates::Instantiate("UiTestPanel", canvasObject);
    // A fatal check, because the lines below dereference the screen.
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Name(), "UiTestPanel");
    EXPECT_EQ(screen->Parent(), canvasObject);
    EXPECT_TRUE(screen->ActiveInHierarchy());
    EXPECT_EQ(screen->GetComponent<Canvas>()->SortingOrder(), 5);

    GameObject* content = screen->Find("MainContent");
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(RectOf(*content).SizeDelta(), (Vec2 { 600, 800 }));
    EXPECT_EQ(content->GetComponent<Image>()->Type(), ImageType::Sliced);
    Text* title = screen->Find("MainContent/Title")->GetComponent<Text>();
    EXPECT_EQ(title->GetText(), "Paused");
    EXPECT_EQ(title->Alignment(), TextAnchor::MiddleCenter);
    EXPECT_EQ(title->GetColor(), Color::Rgba8(255, 215, 0));
    EXPECT_FALSE(screen->Find("MainContent/Hidden")->ActiveSelf());
    EXPECT_NE(screen->Find("MainContent/Resume")->GetComponent<Button>(), nullptr);

    auto* probe = screen->Find("MainContent/Resume")->GetComponent<UiTestProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->note, "resume");
    // Both values date from the moment of enabling: the children, and the root's name, had to be
    // in place before any component was switched on.
    EXPECT_TRUE(probe->sawWholeTree);
    EXPECT_EQ(probe->nameAtEnable, "UiTestPanel");
}

TEST_F(TemplatesTest, OrientationSetsSwitchRectValuesAndComponentProperties)
{
    GameObject* screen = Templates::Instantiate("UiTestPanel", canvasObject);
    ASSERT_NE(screen, nullptr);
    RectTransform& content = RectOf(*screen->Find("MainContent"));
    Text* title = screen->Find("MainContent/Title")->GetComponent<Text>();
    // No frame is run in between, so the switch has to reach screens that are already open at
    // once.
    OrientationLayout::SetLandscape(true);
    EXPECT_EQ(content.AnchoredPosition(), (Vec2 { 0, -40 }));
    EXPECT_EQ(content.LocalScale(), (Vec3 { 0.8f, 0.8f, 1 }));
    EXPECT_EQ(title->FontSize(), 36);
    OrientationLayout::SetLandscape(false);
    // Going back must restore the portrait values, 20 and 48, and not leave the landscape ones of
    // -40 and 36.
    EXPECT_EQ(content.AnchoredPosition(), (Vec2 { 0, 20 }));
    EXPECT_EQ(title->FontSize(), 48);

    // A screen opened while landscape is laid out for it at once.
    OrientationLayout::SetLandscape(true);
    GameObject* second = Templates::Instantiate("UiTestPanel", canvasObject);
    EXPECT_EQ(RectOf(*second->Find("MainContent")).AnchoredPosition(), (Vec2 { 0, -40 }));
}

TEST_F(TemplatesTest, MissingOrBrokenTemplatesLogAndGiveNothing)
{
    LogCapture log;
    // Compared again after the failures, to show that none of them leaves a half-built object
    // under the canvas.
    const std::size_t before = canvasObject->ChildCount();
    EXPECT_EQ(Templates::Instantiate("NoSuchScreen", canvasObject), nullptr);
    EXPECT_TRUE(log.Contains("NoSuchScreen"));

    // Three ways to fail: an Image element that is never closed, a root that is not an Object, and
    // an empty text.
    EXPECT_FALSE(Templates::Parse("<Object name=\"A\"><Image></Object>", "Broken.xml"));
    EXPECT_TRUE(log.Contains("Broken.xml"));
    EXPECT_FALSE(Templates::Parse("<Screen/>", "WrongRoot.xml"));
    EXPECT_FALSE(Templates::Parse("", "Empty.xml"));
    EXPECT_EQ(canvasObject->ChildCount(), before);

    // Bad values and unknown classes are logged and skipped; the rest is built.
    log.Clear();
    // Three faults in one valid document: a size that is not a number, a class nobody registered
    // and a bad fill amount. Parsing succeeds, since these only matter when the tree is built.
    auto node = Templates::Parse(R"(<Object name="A"><RectTransform sizeDelta="wide"/><Nope/><Image fillAmount="x"/></Object>)", "Odd.xml");
    ASSERT_TRUE(node);
    GameObject* built = Templates::Build(*node, scene, canvasObject);
    ASSERT_NE(built, nullptr);
    EXPECT_NE(built->GetComponent<Image>(), nullptr);
    EXPECT_TRUE(log.Contains("Nope", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("sizeDelta", LogLevel::Warning));
}

// A resources folder of its own, with a skeleton, a variant of it and a style.
class TemplateCompositionTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        // Creates the root and both levels below it, which the writes that follow need.
        std::filesystem::create_directories(m_root / "templates" / "shared");
        Write("styles.xml", R"(<Styles><Style name="Title" class="Text" fontSize="44" color="#FF0000" alignment="MiddleCenter"/></Styles>)");
        Write("templates/shared/Panel.xml", R"(<Object name="Panel">
            <Canvas sortingOrder="20"/>
            <Object name="Content"><RectTransform sizeDelta="600 600"/><Image sprite="panel"/>
              <Object name="Title"><Text style="Title" text="?"/></Object></Object></Object>)");
        // Objects are matched to the skeleton by name. Content and Title exist there and are
        // merged, Body is new and is added, and Nested brings in a second, unchanged copy of the
        // skeleton.
        Write("templates/Variant.xml", R"(<Object name="Variant" include="shared/Panel">
            <Canvas sortingOrder="30"/>
            <Object name="Content"><RectTransform sizeDelta="600 700"/>
              <Object name="Title"><Text text="Paused" fontSize="50"/></Object>
              <Object name="Body"><Text style="Title"/></Object></Object>
            <Object name="Nested" include="shared/Panel"/></Object>)");
        // Includes itself, so only a limit on the nesting can end the expansion.
        Write("templates/Loop.xml", R"(<Object name="Loop" include="Loop"/>)");
        Write("templates/Missing.xml", R"(<Object name="Missing"><Object include="shared/Nothing"/></Object>)");
        Write("templates/Unstyled.xml", R"(<Object name="Unstyled"><Text style="Nope" text="x"/></Object>)");
        const std::string fill = R"(<RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="0 0"/>)";
        // Only Back and Deep should count as filling. Inset is 20 narrower, Framed is sliced, Kept
        // holds its aspect, Hidden is inactive, Turning moves in landscape, and Under fills only a
        // 100x100 corner. Deep still counts because the Layer above it fills the root too.
        Write("templates/Backdrops.xml", "<Object name=\"Backdrops\">" + fill
            + "<Object name=\"Back\">" + fill + "<Image sprite=\"back\"/></Object>"
            + R"(<Object name="Inset"><RectTransform anchorMin="0 0" anchorMax="1 1" sizeDelta="-20 0"/><Image sprite="inset"/></Object>)"
            + "<Object name=\"Framed\">" + fill + "<Image sprite=\"framed\" type=\"Sliced\"/></Object>"
            + "<Object name=\"Kept\">" + fill + "<Image sprite=\"kept\" preserveAspect=\"true\"/></Object>"
            + "<Object name=\"Hidden\" active=\"false\">" + fill + "<Image sprite=\"hidden\"/></Object>"
            + "<Object name=\"Turning\">" + fill + "<Image sprite=\"turning\"/><Orientation><Landscape anchoredPosition=\"0 9\"/></Orientation></Object>"
            + "<Object name=\"Layer\">" + fill + "<Object name=\"Deep\">" + fill + "<Image sprite=\"deep\"/></Object></Object>"
            + R"(<Object name="Corner"><RectTransform anchorMin="0 0" anchorMax="0 0" sizeDelta="100 100"/>)"
            + "<Object name=\"Under\">" + fill + "<Image sprite=\"under\"/></Object></Object>"
            + "</Object>");
        m_provided.Provide<Resources>(m_resources);
        Templates::ClearCache(); // the folder's name comes back in every test
    }
    void TearDown() override
    {
        m_provided.Undo();
        // Removes the whole folder, so the next test in this process, which gets the same path,
        // starts from an empty one.
        std::filesystem::remove_all(m_root);
        UiFixture::TearDown();
    }
    // The assertion returns from this helper only; the test is marked as failed, but its caller
    // carries on.
    void Write(const std::string& name, const std::string& text) { ASSERT_TRUE(Files::WriteAtomically((m_root / name).string(), text)); }

    // The process id keeps test processes running side by side out of each other's folders. It
    // must stay above m_resources, which is built from it.
    std::filesystem::path m_root = std::filesystem::temp_directory_path() / ("tessivo-templates-" + std::to_string(::getpid()));
    Resources m_resources { m_root.string() };
    Locator::Scope m_provided;
};

TEST_F(TemplateCompositionTest, AnIncludeTakesTheSkeletonAndItsOverridesAndAStyleGivesWayToOwnValues)
{
    GameObject* screen = Templates::Instantiate("Variant", canvasObject);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetComponent<Canvas>()->SortingOrder(), 30) << "a component of the included root takes the override";
    EXPECT_EQ(RectOf(*screen->Find("Content")).SizeDelta(), (Vec2 { 600, 700 }));
    EXPECT_EQ(screen->Find("Content")->GetComponent<Image>()->Sprite(), "panel") << "what is not overridden stays";
    Text* title = screen->Find("Content/Title")->GetComponent<Text>();
    EXPECT_EQ(title->GetText(), "Paused");
    // The skeleton's Title takes 44 from its style and the variant sets 50, so the style must
    // still give way after the merge.
    EXPECT_EQ(title->FontSize(), 50) << "the element's own value wins over its style";
    EXPECT_EQ(title->GetColor(), (Color { 1, 0, 0, 1 })) << "the rest comes from the style";
    ASSERT_NE(screen->Find("Content/Body"), nullptr) << "an object the skeleton lacks is added";
    EXPECT_EQ(screen->Find("Content/Body")->GetComponent<Text>()->FontSize(), 44);
    ASSERT_NE(screen->Find("Nested/Content/Title"), nullptr) << "a child may include a template of its own";
    // The two are Title, merged with the skeleton's own, and Body; adding Title a second time
    // would make three.
    EXPECT_EQ(screen->Find("Content")->ChildCount(), 2u) << "merged, not added twice";
}

TEST_F(TemplateCompositionTest, ParsedOnceAndBrokenIncludesOrStylesAreTold)
{
    auto first = Templates::Load("Variant");
    ASSERT_TRUE(first);
    Write("templates/Variant.xml", "<Object name=\"Changed\"/>");
    // Compares the handles, not the contents: the file has changed on disk, yet the same parsed
    // tree comes back.
    EXPECT_EQ(Templates::Load("Variant"), first) << "kept, not read again";
    // Two layers hold the old version, the parsed tree here and the text in the resources. Both
    // must be dropped before the new file is read.
    Templates::ClearCache();
    m_resources.ReleaseUnused(); // the text the resources keep
    EXPECT_EQ(Templates::Load("Variant")->String("name"), "Changed");

    LogCapture log;
    EXPECT_EQ(Templates::Instantiate("Loop", canvasObject), nullptr);
    EXPECT_TRUE(log.Contains("nest too deep", LogLevel::Error));
    // A failed include deep in the tree fails the whole screen with an error, unlike the missing
    // style below, which costs a warning.
    EXPECT_EQ(Templates::Instantiate("Missing", canvasObject), nullptr);
    EXPECT_TRUE(log.Contains("cannot include \"shared/Nothing\"", LogLevel::Error));
    GameObject* unstyled = Templates::Instantiate("Unstyled", canvasObject);
    ASSERT_NE(unstyled, nullptr) << "a missing style only loses its values";
    EXPECT_EQ(unstyled->GetComponent<Text>()->GetText(), "x");
    EXPECT_TRUE(log.Contains("no Text style named \"Nope\"", LogLevel::Warning));
}

TEST_F(TemplateCompositionTest, FillingSpritesAreThePlainImagesStretchedOverTheWholeRoot)
{
    // They are made at the size of the area the root fills before the screen is built: each must be drawn at it.
    const std::vector<std::string> filling = Templates::FillingSprites("Backdrops");
    // The order counts as well: the names come in the order of the document.
    EXPECT_EQ(filling, (std::vector<std::string> { "back", "deep" }));
    GameObject* screen = Templates::Instantiate("Backdrops", canvasObject);
    ASSERT_NE(screen, nullptr);
    const Rect area = RectOf(*canvasObject).WorldRect();
    for (const char* path : { "Back", "Layer/Deep" })
        EXPECT_EQ(RectOf(*screen->Find(path)).WorldRect(), area) << path;
    // Shows that the comparison can fail: with sizeDelta -20 this one is 700 wide on a canvas of
    // 720.
    EXPECT_NE(RectOf(*screen->Find("Inset")).WorldRect(), area);
    EXPECT_TRUE(Templates::FillingSprites("NoSuchTemplate").empty());
}

TEST_F(TemplatesTest, AClonedScreenKeepsItsWidgetsPointingIntoTheCopy)
{
    GameObject* screen = Templates::Instantiate("UiTestPanel", canvasObject);
    ASSERT_NE(screen, nullptr);
    GameObject* copy = scene.Instantiate(*screen, canvasObject, "Copy");
    auto* button = copy->Find("MainContent/Resume")->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    // The target must be the copy's own Image. A pointer carried over unchanged would make the
    // copy's button act on the original screen.
    EXPECT_EQ(button->TargetGraphic(), copy->Find("MainContent/Resume")->GetComponent<Image>());
    EXPECT_EQ(RectOf(*copy->Find("MainContent")).SizeDelta(), (Vec2 { 600, 800 }));
}

} // namespace
} // namespace tessivo
