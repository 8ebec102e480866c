/*
 * Checks the property tables of the UI components from three sides: the README's attribute table,
 * the XML templates, and tweens that name a property by string. Templates are parsed and built
 * under the test canvas, and wrong input is expected to be logged while the rest goes on. The
 * tween tests run a known number of frames and read the values in between, then remove the owner
 * or the target part of the way through.
 */
#include "ReadmeTable.h"
#include "UiFixture.h"
#include "BuildPaths.h"

#include "core/LogCapture.h"
#include "engine/ComponentRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Templates.h"

#include <gtest/gtest.h>


namespace tessivo {
namespace {

// The README's attribute table is made from the property tables.
TEST(ComponentProperties, TheToolkitReadmeListsEveryClassAsItsTableDoes)
{
    const std::string table = ComponentRegistry::AttributeTable(UiComponentNames(), UiBaseTables());
    EXPECT_EQ(ReadmeTable(std::string(TESSIVO_DATA_SOURCE_DIR) + "/../engine/ui/README.md", table), table);
    // The README can match a generated table that lacks a class, so the registry is checked
    // separately. The bars around the name make it match a whole cell and not part of a longer
    // name.
    for (const ComponentClass* c : ComponentRegistry::All())
        EXPECT_NE(table.find("| " + c->name + " |"), std::string::npos) << c->name << " is registered but not listed";
}

class PropertiesTest : public UiFixture {
protected:
    GameObject* Build(const std::string& xml)
    {
        // XML that does not parse gives null; otherwise the new object is placed under the test
        // canvas.
        auto node = Templates::Parse(xml, "Test.xml");
        return node ? Templates::Build(*node, scene, canvasObject) : nullptr;
    }
};

TEST_F(PropertiesTest, TemplatesSetPropertiesInTableOrderAndLogWhatTheTableDoesNotKnow)
{
    // The range comes before the value in the slider's table, whatever order the attributes take.
    GameObject* ok = Build(R"(<Object name="A"><Slider value="7" max="10" min="5"/>
        <Dropdown value="1"><Option text="a"/><Option text="b" sprite="icon"/></Dropdown></Object>)");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->GetComponent<Slider>()->Value(), 7);
    ASSERT_EQ(ok->GetComponent<Dropdown>()->Options().size(), 2u);
    EXPECT_EQ(ok->GetComponent<Dropdown>()->Options()[1].sprite, "icon");
    EXPECT_EQ(ok->GetComponent<Dropdown>()->Value(), 1);

    // Each case pairs a faulty template with a piece of the warning it must cause. The misspelled
    // names are the point of the cases and have to stay as they are.
    const struct {
        const char* xml;
        const char* logged;
    } faults[] = {
        { R"(<Object name="B"><Image fillAmout="0.5"/></Object>)", "no attribute \"fillAmout\"" },
        { R"(<Object name="B"><Image type="Stretched"/></Object>)", "one of Simple, Sliced, Tiled, Filled" },
        { R"(<Object name="B"><Dropdown><Choice text="a"/></Dropdown></Object>)", "takes no <Choice>" },
        { R"(<Object name="B"><Dropdown><Option label="a"/></Dropdown></Object>)", "<Option> has no attribute \"label\"" },
        { R"(<Object name="B" colour="red"/>)", "<Object> has no attribute \"colour\"" },
        { R"(<Object name="B"><Image enabled="no"/></Object>)", "enabled=\"no\"" },
    };
    for (const auto& f : faults) {
        SCOPED_TRACE(f.xml);
        // A new capture for each case, so that a warning from an earlier one cannot satisfy this
        // check.
        LogCapture log;
        EXPECT_NE(Build(f.xml), nullptr) << "the rest is still built";
        EXPECT_TRUE(log.Contains(f.logged, LogLevel::Warning));
    }
}

// Tweens a component starts on its own or another object's properties, by name.
class Tweener : public Component {};

TEST_F(PropertiesTest, ATweenOfAPropertyByNameDiesWithItsOwnerOrItsTarget)
{
    Image* image = Picture("Image", nullptr, { 100, 100 }, { 50, 50 });
    auto* group = image->Owner().AddComponent<CanvasGroup>();
    // The owner sits on an object of its own, so it can be destroyed later while the picture stays
    // and can still be read.
    auto* owner = scene.CreateObject("Owner")->AddComponent<Tweener>();
    bool done = false;
    owner->TweenTo(RectOf(image->Owner()), "scale", Vec3 { 2, 2, 1 }, 0.5f).SetEase(Ease::Linear).OnComplete([&] { done = true; });
    owner->TweenTo(*image, "color", Color { 1, 0, 0, 1 }, 0.5f);
    owner->TweenTo(*group, "alpha", 0.0f, 0.5f);
    Frame(15);
    // 15 frames are half of the 0.5 s, so a linear scale from 1 to 2 stands near 1.5. The other
    // two tweens keep their default ease and are therefore checked only at the end.
    EXPECT_NEAR(RectOf(image->Owner()).LocalScale().x, 1.5f, 0.05f);
    Frame(15);
    EXPECT_TRUE(done);
    EXPECT_EQ(image->GetColor(), (Color { 1, 0, 0, 1 }));
    EXPECT_EQ(group->Alpha(), 0.0f);

    // The owner goes: its tween stops where it is and its callback never runs.
    done = false;
    owner->TweenTo(*image, "fillAmount", 0.0f, 1).SetEase(Ease::Linear).OnComplete([&] { done = true; });
    // 30 frames are half of the one second, which brings the fill from 1 to about 0.5. The 60
    // frames after the destruction would be enough to finish it if it were still running.
    Frame(30);
    owner->Owner().Destroy();
    Frame(60);
    EXPECT_NEAR(image->FillAmount(), 0.5f, 0.05f);
    EXPECT_FALSE(done);

    // The target goes: the tween is over, and a second owner is not touched.
    auto* second = scene.CreateObject("Second")->AddComponent<Tweener>();
    Tween tween = second->TweenTo(*group, "alpha", 1.0f, 1);
    Frame(1);
    // Only the component is destroyed, not its object, so the picture is still there for the
    // checks below.
    group->Destroy();
    Frame(2);
    EXPECT_FALSE(tween.IsActive());

    LogCapture log;
    // A name the table lacks and a value of the wrong type both give back a tween that is not
    // active. The unknown name is logged as an error here, where a template only warns.
    EXPECT_FALSE(second->TweenTo(*image, "fillAmout", 1.0f, 1).IsActive());
    EXPECT_FALSE(second->TweenTo(*image, "fillAmount", Vec2 { 1, 1 }, 1).IsActive()) << "a float is no Vec2";
    EXPECT_TRUE(log.Contains("no property \"fillAmout\"", LogLevel::Error));
}

} // namespace
} // namespace tessivo
