/*
 * Feeds small XML tables to ScreenRules::FromXml and checks both what the parsed rules answer and
 * what lands in the log. The LogCapture is created before the first parse, so the complaints
 * raised while reading can be looked up afterwards.
 */
#include "core/LogCapture.h"
#include "shell/ScreenRules.h"

#include <gtest/gtest.h>

namespace tessivo {
namespace {

TEST(ScreenRules, ReadFromTheTableWithOrdinaryRulesForTheRest)
{
    LogCapture log;
    const ScreenRules rules = ScreenRules::FromXml(R"(<Screens>
        <Screen name="MainMenu" role="Menu" staysAtBottom="true" backKey="Opens" backKeyOpens="QuitGamePopup"/>
        <Screen name="Gameplay" flow="Game" backOpens="PausePopup"/>
        <Screen name="Odd" flow="Sideways" keepsTaps="yes" glows="true"/>
        <Screen role="Nameless"/></Screens>)", "screens.xml");
    EXPECT_TRUE(rules.For("MainMenu").staysAtBottom);
    EXPECT_EQ(rules.For("MainMenu").backKey, ScreenRule::BackKey::Opens);
    EXPECT_EQ(rules.For("Gameplay").flow, ScreenRule::Flow::Game);
    EXPECT_EQ(rules.For("Gameplay").backOpens, "PausePopup");
    EXPECT_EQ(rules.WithRole("Menu"), "MainMenu");
    EXPECT_EQ(rules.WithRole("Shop"), "");

    const ScreenRule& unknown = rules.For("ANewScreen");
    // The four flags are or-ed together, so a single one that is true for an unlisted screen fails
    // the check.
    EXPECT_FALSE(unknown.staysAtBottom || unknown.keepsTaps || unknown.backVeto || unknown.releasesResources);
    EXPECT_EQ(unknown.flow, ScreenRule::Flow::None);
    EXPECT_EQ(unknown.backKey, ScreenRule::BackKey::Back);

    EXPECT_EQ(rules.For("Odd").flow, ScreenRule::Flow::None) << "a bad word leaves the ordinary rule";
    for (const char* told : { "flow=\"Sideways\"", "keepsTaps=\"yes\"", "no rule \"glows\"", "a screen without a name" })
        EXPECT_TRUE(log.Contains(told, LogLevel::Warning)) << told;

    // Emptied so that the error looked for below can only come from the second, unclosed table.
    // Its WithRole still answers with an empty string.
    log.Clear();
    EXPECT_EQ(ScreenRules::FromXml("<Screens>", "screens.xml").WithRole("Menu"), "");
    EXPECT_TRUE(log.Contains("cannot be read", LogLevel::Error));
}

} // namespace
} // namespace tessivo
