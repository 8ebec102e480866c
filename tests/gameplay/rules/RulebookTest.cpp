/*
 * Checks that a rulebook is built from the shipped block data for both boards and refused once an
 * unusable template is appended. The text parses in either case, so the refusal comes from the
 * rulebook and not from the parser.
 */
#include "gameplay/rules/Rulebook.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace tessivo {
namespace {

std::string ShippedText(bool hexa)
{
    std::ifstream file(BlockLibrary::DefaultPath(hexa));
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Blocks are held in fixed arrays of six cells: data the rules cannot hold is refused at load.
TEST(Rulebook, RefusesTemplatesTheRulesCannotHold)
{
    for (bool hexa : {false, true}) {
        const BoardKind kind = hexa ? BoardKind::Hexa : BoardKind::Square;
        const std::string shipped = ShippedText(hexa);
        // Shows that the shipped text passes by itself, so a refusal below is due to the added
        // template.
        EXPECT_NE(Rulebook::FromLibrary(kind, *BlockLibrary::Parse(shipped)), nullptr);
        // The three additions have seven cells, no state at all, and states of two cells and one
        // cell.
        for (const char* extra : {"template Seven\nstate 0,0 0,1 0,2 0,3 0,4 0,5 1,0\n", "template NoTurn\n",
                                  "template Mixed\nstate 0,0 0,1\nstate 0,0\n"}) {
            const auto lib = BlockLibrary::Parse(shipped + extra);
            ASSERT_TRUE(lib) << extra;
            std::string error;
            EXPECT_EQ(Rulebook::FromLibrary(kind, *lib, &error), nullptr) << extra;
            EXPECT_FALSE(error.empty());
        }
    }
}

} // namespace
} // namespace tessivo
