/*
 * Checks the two pieces that texts pass through: WalkTable, which turns an XML document into a
 * table plus an error text, and TextFormation, which replaces a key within a string. The input is
 * held in memory, so neither files nor a scene are needed.
 */
#include "locale/TextFormation.h"
#include "locale/TextTable.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace tessivo::test {
namespace {

TableWalk Walk(const char* xml)
{
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(xml));
    return WalkTable(doc);
}

TEST(TextTableTest, WalkReadsEveryStringInDocumentOrder)
{
    auto walk = Walk(R"(<resources>
      <string name="a">first</string>
      <group><string name="b">Tom &amp; <i>Jerry</i><![CDATA[ <3]]></string></group>
      <string name="a">second</string>
      <string name="blank">   </string>
      <string name="same">first</string>
    </resources>)");
    EXPECT_TRUE(walk.error.empty());
    // Five strings are read but four kept: a, b, blank and same, as the second "a" is dropped.
    EXPECT_EQ(walk.table.Size(), 4u);
    EXPECT_EQ(walk.table.Get("a"), "first"); // the first occurrence wins
    EXPECT_EQ(walk.table.Get("b"), "Tom & Jerry <3");
    EXPECT_EQ(walk.table.Get("blank"), "");   // blanks alone are no text
    EXPECT_EQ(walk.table.IdOf("first"), "a"); // shared text: the id that comes first
    // Entries keep document order, and a string nested in a group counts at its place.
    EXPECT_EQ(walk.table.Entries()[1].first, "b");
}

TEST(TextTableTest, ANamelessStringEndsTheWalk)
{
    auto walk = Walk(R"(<resources><string name="a">A</string><string>?</string><string name="b">B</string></resources>)");
    // The error does not discard what was read: "a" stays, and only entries after the nameless one
    // are lost.
    EXPECT_FALSE(walk.error.empty());
    EXPECT_EQ(walk.table.Get("a"), "A");
    EXPECT_EQ(walk.table.Get("b"), "");
}

TEST(TextTableTest, FormationReplacesEveryKey)
{
    struct Case {
        const char* key;
        const char* value;
        const char* text;
        const char* shown;
    } cases[] = {
        { "###", "7", "### of ###", "7 of 7" },
        { "###", "7", "no key", "no key" },
        { "###", "###!", "a ### b", "a ###! b" }, // the value is not searched again
        { "", "x", "abc", "abc" },                // an empty key replaces nothing
    };
    for (const Case& c : cases) {
        // A copy, since ApplyTo changes the string in place.
        std::string text = c.text;
        TextFormation(c.key, c.value).ApplyTo(text);
        EXPECT_EQ(text, c.shown) << c.text;
    }
}

} // namespace
} // namespace tessivo::test
