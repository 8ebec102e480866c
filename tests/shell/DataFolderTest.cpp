#include "ReadmeTable.h"
#include "ShellFixture.h"
#include "BuildPaths.h"

#include "core/LogCapture.h"
#include "engine/ComponentRegistry.h"
#include "engine/ui/Templates.h"

#include <variant>

namespace tessivo::test {
namespace {

using DataFolderTest = ShellFixture;

// Every template of the data folder, the shared skeletons included, builds
// without a log line: an unknown class, attribute, style or include fails here.
TEST_F(DataFolderTest, EveryTemplateBuildsWithoutALogLine)
{
    std::vector<std::string> names;
    for (const std::string& name : resources.List("templates", ".xml"))
        if (!BuiltElsewhere(name))
            names.push_back(name);
    for (const std::string& name : resources.List("templates/shared", ".xml"))
        if (!BuiltElsewhere("shared/" + name))
            names.push_back("shared/" + name);
    ASSERT_GT(names.size(), 10u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        LogCapture log;
        GameObject* built = Templates::Instantiate(name, canvas);
        ASSERT_NE(built, nullptr);
        Frame();
        for (const auto& line : log.Lines())
            ADD_FAILURE() << line.text;
        built->Destroy();
        Frame();
    }
}

// A value of the same kind that differs from the one given, and stays inside
// the ranges the setters keep (0..1 stays inside 0..1).
PropertyValue Other(const Property& p, const PropertyValue& v)
{
    const auto f = [](float x) { return x == 0.5f ? 0.25f : (x + 0.5f) / 2; };
    switch (p.kind) {
    case PropertyKind::Bool: return !std::get<bool>(v);
    case PropertyKind::Int: return std::get<int>(v) + 1;
    case PropertyKind::Float: return f(std::get<float>(v));
    case PropertyKind::Text: return std::get<std::string>(v) + "x";
    case PropertyKind::Vec2: return Vec2 { f(std::get<Vec2>(v).x), f(std::get<Vec2>(v).y) };
    case PropertyKind::Vec3: return Vec3 { f(std::get<Vec3>(v).x), f(std::get<Vec3>(v).y), f(std::get<Vec3>(v).z) };
    case PropertyKind::Color: {
        const Color c = std::get<Color>(v);
        return Color { f(c.r), f(c.g), f(c.b), f(c.a) };
    }
    case PropertyKind::Quad: {
        Quad q = std::get<Quad>(v);
        for (float& x : q)
            x = f(x);
        return q;
    }
    case PropertyKind::Choice: return (std::get<int>(v) + 1) % int(p.words.size());
    case PropertyKind::Path: return std::string("Target");
    case PropertyKind::Items: {
        // Two items with every declared attribute "1".
        TemplateNode item;
        item.element = p.words[0];
        for (std::size_t i = 1; i < p.words.size(); ++i)
            item.attributes.emplace_back(p.words[i], "1");
        return std::vector<TemplateNode> { item, item };
    }
    }
    return v;
}

// A clone made with Scene::Instantiate has every property of its original,
// for every registered class: a class whose table leaves a property out, or
// a clone that drops one, fails here.
TEST_F(DataFolderTest, AClonedComponentOfEveryClassHasEveryProperty)
{
    for (const ComponentClass* type : ComponentRegistry::All()) {
        SCOPED_TRACE(type->name);
        GameObject* original = scene.CreateObject(type->name, canvas);
        RectOf(*original);
        scene.CreateObject("Target", original);
        Component* c = type->add(*original);
        ASSERT_NE(c, nullptr);
        for (const Property& p : *type->properties)
            if (p.get && p.set)
                p.set(*c, Other(p, p.get(*c)));
        c->SetEnabled(false);

        GameObject* copy = scene.Instantiate(*original, canvas, type->name + "Copy");
        Component* cloned = type->On(*copy);
        ASSERT_NE(cloned, nullptr);
        EXPECT_FALSE(cloned->Enabled());
        for (const Property& p : *type->properties)
            if (p.get) {
                EXPECT_TRUE(p.get(*cloned) == p.get(*c)) << p.name;
            }
        original->Destroy();
        copy->Destroy();
        Frame();
    }
}

// The shell's README lists its classes as their tables declare them.
TEST_F(DataFolderTest, TheShellReadmeListsEveryShellClassAsItsTableDoes)
{
    const std::string table = ComponentRegistry::AttributeTable(ShellComponentNames());
    EXPECT_EQ(ReadmeTable(std::string(TESSIVO_DATA_SOURCE_DIR) + "/../shell/README.md", table), table);
}

} // namespace
} // namespace tessivo::test
