/*
 * Pins down which script lines become a command, which are skipped and which are refused.
 * ParseScriptLine takes the text, a line number and an error string, and its result tests false
 * when there is no command. The error string then tells the two empty results apart: blank for a
 * skipped line, a message naming the line for a bad one. The tests mostly run tables of lines
 * through it, so a new command or limit usually needs just another row.
 */
#include "platform/driver/ScriptCommand.h"

#include <gtest/gtest.h>

namespace tessivo {
namespace {

using K = ScriptCommand::Kind;

TEST(ScriptCommandTest, GoodLines)
{
    struct Case {
        const char* text;
        K kind;
    };
    const Case cases[] = {
        { "wait 0.5", K::Wait }, { "tap MainMenu/ClassicButton", K::Tap }, { "tapat 360 640", K::TapAt },
        { "drag 10 20 30 40 0.25", K::Drag }, { "key back", K::Key }, { "resize 1280 720", K::Resize },
        { "focus lost", K::Focus }, { "shot out.png", K::Shot }, { "quit", K::Quit }, { "dump", K::Dump },
        { "  expect-top   MainMenu  ", K::ExpectTop }, { "press 100 200", K::Press }, { "move 5 6 0.5", K::Move },
        { "release", K::Release }, { "net offline", K::Net }, { "net probe", K::Net }, { "safearea 0 80 0 0", K::SafeArea },
    };
    for (const auto& c : cases) {
        std::string error;
        auto command = ParseScriptLine(c.text, 7, error);
        // Has to be an ASSERT, since the lines after it dereference the command. A failure ends
        // the whole test, so later rows go untried.
        ASSERT_TRUE(command) << c.text << ": " << error;
        EXPECT_EQ(command->kind, c.kind) << c.text;
        EXPECT_EQ(command->line, 7);
    }

    std::string error;
    auto drag = ParseScriptLine("drag 10 20 30 40 0.25", 1, error);
    EXPECT_EQ(drag->from, Vec2(10, 20));
    EXPECT_EQ(drag->to, Vec2(30, 40));
    EXPECT_DOUBLE_EQ(drag->seconds, 0.25);
    // A move has only a destination, so its position lands in to, while the single position of a
    // press lands in from.
    auto move = ParseScriptLine("move 5 6 0.5", 1, error);
    EXPECT_EQ(move->to, Vec2(5, 6));
    EXPECT_DOUBLE_EQ(move->seconds, 0.5);
    EXPECT_EQ(ParseScriptLine("press 100 200", 1, error)->from, Vec2(100, 200));
    EXPECT_TRUE(ParseScriptLine("focus gained", 1, error)->focused);
    EXPECT_EQ(ParseScriptLine("resize 1280 720", 1, error)->width, 1280);
    // The four insets share the two points: left and top go in from, right and bottom in to.
    auto notch = ParseScriptLine("safearea 1 2 3 4", 1, error);
    EXPECT_EQ(notch->from, Vec2(1, 2));
    EXPECT_EQ(notch->to, Vec2(3, 4));
    // The argument is the rest of the line, not its next word, so object names may hold spaces.
    EXPECT_EQ(ParseScriptLine("tap SupportPopup/Dropdown List/Item 2", 1, error)->argument, "SupportPopup/Dropdown List/Item 2");
}

TEST(ScriptCommandTest, BlankAndCommentLinesAreSkippedWithoutError)
{
    for (const char* text : { "", "   ", "# a comment", "  #wait 3" }) {
        // Starts non-empty to prove that the parser clears it. Otherwise a caller reusing one
        // string would take a skipped line for a bad one.
        std::string error = "stale";
        EXPECT_FALSE(ParseScriptLine(text, 3, error));
        EXPECT_EQ(error, "") << text;
    }
}

TEST(ScriptCommandTest, BadLinesNameTheirLine)
{
    struct Case {
        const char* text;
        // A piece of the message, so the wording around it can change without breaking the row.
        const char* says;
    };
    // Zero is refused as a size but fine as an inset. The nan row matters because nan compares
    // false with both bounds, so a check for below 0 or above 86400 alone would let it through.
    const Case cases[] = {
        { "jump 3", "unknown command 'jump'" },
        { "wait", "usage: wait SECONDS" },
        { "wait soon", "number of seconds" },
        { "wait -1", "number of seconds" },
        { "wait nan", "number of seconds" },
        { "tap", "usage: tap PATH" },
        { "tapat 3", "usage: tapat X Y" },
        { "drag 1 2 3 x 1", "four positions and a duration" },
        { "drag 1 2 3 4 -1", "duration" },
        { "drag 1 2 3 4 3e7", "duration from 0 to 86400" }, // would run for days, or overflow a frame count
        { "wait 1e19", "from 0 to 86400" },
        { "move 1 2 86400.5", "duration from 0 to 86400" },
        { "tapat 1e39 0", "two numbers" }, // no float holds it
        { "press 1", "usage: press X Y" },
        { "move 1 2 -1", "duration" },
        { "release now", "takes no arguments" },
        { "key home", "unknown key 'home'" },
        { "resize 0 10", "from 1 to 8192" },
        { "resize 10.5 10", "from 1 to 8192" },
        { "safearea 0 80 0", "usage: safearea LEFT TOP RIGHT BOTTOM" },
        { "safearea 0 -1 0 0", "from 0 to 8192" },
        { "safearea 0 top 0 0", "from 0 to 8192" },
        { "focus maybe", "lost or gained" },
        { "net down", "online, offline or probe" },
        { "dump now", "takes no arguments" },
        { "expect-top", "usage: expect-top NAME" },
        { "ads complete -1", "usage: ads" },
        { "ads fail 0", "usage: ads" },
        { "ads complete 99999999999", "usage: ads" },
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseScriptLine(c.text, 12, error)) << c.text;
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        EXPECT_EQ(error.rfind("line 12: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
    }
}

} // namespace
} // namespace tessivo
