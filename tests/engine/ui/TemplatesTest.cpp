#include "UiFixture.h"
#include "core/LogCapture.h"

#include "core/Log.h"
#include "core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/OrientationLayout.h"
#include "engine/ui/Templates.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace tessivo {
namespace {

// A game-side component: configured from its attributes, finds its children by path.
class UiTestProbe : public Component {
public:
    std::string note;
    bool sawWholeTree = false;
    std::string nameAtEnable;

protected:
    void OnEnable() override
    {
        GameObject* root = &Owner();
        while (root->Parent() && root->Parent()->Name() != "Canvas")
            root = root->Parent();
        nameAtEnable = root->Name();
        sawWholeTree = root->Find("MainContent/Title") && root->Find("MainContent/Hidden");
    }
};

class TemplatesTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        ComponentRegistry::Register("UiTestProbe", [](GameObject& o, const TemplateNode& n) {
            auto* p = o.AddComponent<UiTestProbe>();
            p->note = n.String("note");
            return p;
        });
        OrientationLayout::SetLandscape(false);
    }
    void TearDown() override
    {
        ComponentRegistry::Unregister("UiTestProbe");
        OrientationLayout::SetLandscape(false);
        UiFixture::TearDown();
    }
};

TEST_F(TemplatesTest, BuildsTheTreeWithItsValuesThenActivatesItWhole)
{
    GameObject* screen = Templates::Instantiate("UiTestPanel", canvasObject);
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
    EXPECT_TRUE(probe->sawWholeTree);
    EXPECT_EQ(probe->nameAtEnable, "UiTestPanel");
}

TEST_F(TemplatesTest, OrientationSetsSwitchRectValuesAndComponentProperties)
{
    GameObject* screen = Templates::Instantiate("UiTestPanel", canvasObject);
    ASSERT_NE(screen, nullptr);
    RectTransform& content = RectOf(*screen->Find("MainContent"));
    Text* title = screen->Find("MainContent/Title")->GetComponent<Text>();
    OrientationLayout::SetLandscape(true);
    EXPECT_EQ(content.AnchoredPosition(), (Vec2 { 0, -40 }));
    EXPECT_EQ(content.LocalScale(), (Vec3 { 0.8f, 0.8f, 1 }));
    EXPECT_EQ(title->FontSize(), 36);
    OrientationLayout::SetLandscape(false);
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
    const std::size_t before = canvasObject->ChildCount();
    EXPECT_EQ(Templates::Instantiate("NoSuchScreen", canvasObject), nullptr);
    EXPECT_TRUE(log.Contains("NoSuchScreen"));

    EXPECT_FALSE(Templates::Parse("<Object name=\"A\"><Image></Object>", "Broken.xml"));
    EXPECT_TRUE(log.Contains("Broken.xml"));
    EXPECT_FALSE(Templates::Parse("<Screen/>", "WrongRoot.xml"));
    EXPECT_FALSE(Templates::Parse("", "Empty.xml"));
    EXPECT_EQ(canvasObject->ChildCount(), before);

    // Bad values and unknown classes are logged and skipped; the rest is built.
    log.Clear();
    auto node = Templates::Parse(R"(<Object name="A"><RectTransform sizeDelta="wide"/><Nope/><Image fillAmount="x"/></Object>)", "Odd.xml");
    ASSERT_TRUE(node);
    GameObject* built = Templates::Build(*node, scene, canvasObject);
    ASSERT_NE(built, nullptr);
    EXPECT_NE(built->GetComponent<Image>(), nullptr);
    EXPECT_TRUE(log.Contains("Nope", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("sizeDelta", LogLevel::Warning));
}

TEST_F(TemplatesTest, EveryTemplateInTheDataFolderOpens)
{
    Resources resources(TESSIVO_DATA_SOURCE_DIR);
    const auto names = resources.List("templates", ".xml");
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        auto text = resources.LoadText("templates/" + name);
        ASSERT_TRUE(text);
        LogCapture log; // unknown game classes are logged, not fatal
        auto root = Templates::Parse(*text, name + ".xml");
        ASSERT_TRUE(root) << "broken template";
        GameObject* built = Templates::Build(*root, scene, canvasObject, name);
        ASSERT_NE(built, nullptr);
        Frame();
        built->Destroy();
        Frame();
    }
}

TEST_F(TemplatesTest, AClonedScreenKeepsItsWidgetsPointingIntoTheCopy)
{
    GameObject* screen = Templates::Instantiate("UiTestPanel", canvasObject);
    ASSERT_NE(screen, nullptr);
    GameObject* copy = scene.Instantiate(*screen, canvasObject, "Copy");
    auto* button = copy->Find("MainContent/Resume")->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->TargetGraphic(), copy->Find("MainContent/Resume")->GetComponent<Image>());
    EXPECT_EQ(RectOf(*copy->Find("MainContent")).SizeDelta(), (Vec2 { 600, 800 }));
}

} // namespace
} // namespace tessivo
