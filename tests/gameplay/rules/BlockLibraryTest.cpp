/*
 * Checks that the text parser for block templates and palettes refuses a broken text as a whole
 * and says why, and that a good text comes back with its palette as written.
 */
#include "gameplay/rules/BlockLibrary.h"

#include <gtest/gtest.h>

namespace tessivo {
namespace {

TEST(BlockLibrary, RefusesMalformedLines)
{
    const std::pair<const char*, const char*> cases[] = {
        {"state 0,0", "state before any template"},
        {"template A\nstate 0,0 0;1", "bad cell"},
        {"template\n", "template without a name"},
        {"colour 1 2", "unknown keyword"},
        {"palette 0 1 9", "bad colour id '9'"},   // would deal gift cells
        {"palette 0 12", "bad colour id '12'"},   // would deal cells without a colour
        {"palette 0 red", "bad colour id 'red'"}, // used to end the palette silently
        {"palette", "palette without colours"},
    };
    for (const auto& [text, why] : cases) {
        std::string error;
        EXPECT_FALSE(BlockLibrary::Parse(text, &error)) << text;
        // Only a part of the message is matched, so the parser can add context around the phrase.
        EXPECT_NE(error.find(why), std::string::npos) << text << ": " << error;
    }
    const auto ok = BlockLibrary::Parse("template A # one cell\nstate 0,0\npalette 3 1 2\n");
    ASSERT_TRUE(ok);
    // The colours keep the order of the line.
    EXPECT_EQ(ok->Palettes()[0].blocksIndex, (std::vector<int> {3, 1, 2}));
}

} // namespace
} // namespace tessivo
