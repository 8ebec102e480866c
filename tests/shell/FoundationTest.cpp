/*
 * Covers three small foundations: number parsing that ignores the system locale, constants that a
 * stored setting can override, and a dictionary view that reads through to a map but refuses to
 * change it. None of them needs a scene, so the tests build just the settings or map they use.
 */
#include "core/Locator.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "shell/Constants.h"
#include "shell/ReadOnlyDictionary.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <map>

namespace tessivo {
namespace {

TEST(Constants, FloatParseIsFixedToEnglishNumbers)
{
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // The returned pointer belongs to the C library and a later setlocale call may overwrite it,
    // so the name is copied before the locale changes.
    const std::string saved = previous ? previous : "C";
    std::setlocale(LC_ALL, "de_DE.UTF-8"); // may be missing; the parse must not care either way
    struct Case {
        const char* text;
        std::optional<float> value;
    } cases[] = { { "1.5", 1.5f }, { " -2.25 ", -2.25f }, { "1,234.5", 1234.5f }, { "1e3", 1000.0f }, { "+7", 7.0f },
        { "1,5", 15.0f } /* a comma groups, it never separates decimals */, { "abc", std::nullopt }, { "", std::nullopt }, { "1.5x", std::nullopt } };
    for (const auto& c : cases)
        EXPECT_EQ(Constants::FloatParseHandle(c.text), c.value) << c.text;
    // The locale is shared by the whole process; leaving it changed would affect tests that run
    // afterwards.
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(Constants, FixedValuesAndStoredMinimum)
{
    Settings settings;
    Locator::Scope provided;
    provided.Provide<Settings>(settings);
    EXPECT_FLOAT_EQ(Constants::MethodInvokeDelay(), 0.5f);
    EXPECT_EQ(Constants::DynamicSale_MinLevel(), 5);
    // With nothing stored the level is 5, and a stored 8 replaces it on the next call, so the
    // value is read afresh and not kept.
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

    // The refusal does not depend on the key: removing one that is absent gives the same message
    // as adding a new one.
    EXPECT_EQ(view.Remove("missing").message, "This dictionary is read-only");
    EXPECT_EQ(view.Add("b", 2).message, "This dictionary is read-only");
    EXPECT_EQ(wrapped.size(), 1u);
    std::vector<std::pair<std::string, int>> copy;
    // Index 1 is where copying starts. The empty vector grows to two entries: slot 0 stays a
    // default pair and the single map entry lands in slot 1.
    view.CopyTo(copy, 1);
    ASSERT_EQ(copy.size(), 2u);
    EXPECT_EQ(copy[1].first, "a");
}

} // namespace
} // namespace tessivo
