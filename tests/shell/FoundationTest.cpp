#include "core/Locator.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "shell/Constants.h"
#include "shell/ReadOnlyDictionary.h"
#include "shell/Singleton.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <map>

namespace tessivo {
namespace {

class Manager : public Singleton<Manager> {};
// A class with its own creation step: copies may coexist.
class OwnStep : public Singleton<OwnStep> {
protected:
    void Awake() override { Locator::ProvideFirst<OwnStep>(this); }
};

TEST(Singleton, LookupCreatesOnceAndTheFirstInstanceWins)
{
    Scene scene;
    Locator::Scope provided;
    provided.Provide<Scene>(scene);
    Manager* created = Manager::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(Manager::Instance(), created);

    GameObject* copy = scene.CreateObject("Copy");
    copy->AddComponent<Manager>();
    Ref<GameObject> copyRef = copy;
    scene.Frame(1.0 / 60);
    EXPECT_FALSE(copyRef) << "the later copy removes its own object";
    EXPECT_EQ(Manager::Instance(), created);

    created->Owner().Destroy();
    scene.Frame(1.0 / 60);
    GameObject* other = scene.CreateObject("Other");
    auto* second = other->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), second) << "a destroyed instance counts as none";
    EXPECT_EQ(Manager::GetComponentName(), "Manager");
}

TEST(Singleton, OwnCreationStepLetsCopiesLive)
{
    Scene scene;
    Locator::Scope provided;
    provided.Provide<Scene>(scene);
    auto* a = scene.CreateObject("A")->AddComponent<OwnStep>();
    auto* b = scene.CreateObject("B")->AddComponent<OwnStep>();
    scene.Frame(1.0 / 60);
    EXPECT_EQ(OwnStep::Instance(), a) << "the first found";
    EXPECT_FALSE(b->IsDestroying());
}

TEST(Constants, FloatParseIsFixedToEnglishNumbers)
{
    const char* previous = std::setlocale(LC_ALL, nullptr);
    const std::string saved = previous ? previous : "C";
    std::setlocale(LC_ALL, "de_DE.UTF-8"); // may be missing; the parse must not care either way
    struct Case {
        const char* text;
        std::optional<float> value;
    } cases[] = { { "1.5", 1.5f }, { " -2.25 ", -2.25f }, { "1,234.5", 1234.5f }, { "1e3", 1000.0f }, { "+7", 7.0f },
        { "1,5", 15.0f } /* a comma groups, it never separates decimals */, { "abc", std::nullopt }, { "", std::nullopt }, { "1.5x", std::nullopt } };
    for (const auto& c : cases)
        EXPECT_EQ(Constants::FloatParseHandle(c.text), c.value) << c.text;
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(Constants, FixedValuesAndStoredMinimum)
{
    Settings settings;
    Locator::Scope provided;
    provided.Provide<Settings>(settings);
    EXPECT_FLOAT_EQ(Constants::MethodInvokeDelay(), 0.5f);
    EXPECT_EQ(Constants::DynamicSale_MinLevel(), 5);
    settings.Set(setting::SingleDaySaleCapLevel, 8);
    EXPECT_EQ(Constants::DynamicSale_MinLevel(), 8);
}

TEST(ReadOnlyDictionary, AnswersFromTheWrappedMapAndRefusesChanges)
{
    std::map<std::string, int> wrapped;
    ReadOnlyDictionary view(wrapped);
    EXPECT_EQ(view.Count(), 0u);
    EXPECT_TRUE(view.IsReadOnly());
    EXPECT_EQ(view.Clear().message, "This dictionary is read-only");

    wrapped["a"] = 1; // added after the view was made
    EXPECT_TRUE(view.ContainsKey("a"));
    ASSERT_NE(view["a"], nullptr);
    EXPECT_EQ(*view["a"], 1);
    EXPECT_EQ(view["missing"], nullptr);
    int value = 0;
    EXPECT_TRUE(view.TryGetValue("a", value));
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(view.Contains({ "a", 1 }));
    EXPECT_FALSE(view.Contains({ "a", 2 }));

    EXPECT_EQ(view.Remove("missing").message, "This dictionary is read-only");
    EXPECT_EQ(view.Add("b", 2).message, "This dictionary is read-only");
    EXPECT_EQ(wrapped.size(), 1u);
    std::vector<std::pair<std::string, int>> copy;
    view.CopyTo(copy, 1);
    ASSERT_EQ(copy.size(), 2u);
    EXPECT_EQ(copy[1].first, "a");
}

} // namespace
} // namespace tessivo
