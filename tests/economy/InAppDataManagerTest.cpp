/*
 * Checks the offer catalogue from XML text to look-ups, and the grouping of whole numbers for
 * display. The fixture writes a catalogue into a temporary folder, provides a Resources over that
 * folder and has a new InAppDataManager read it, so the tests go through the same path as a real
 * load. A separate test reads the shipped data and pins the layout that the shops count on. Log
 * captures are set up before loading, since the warnings and errors are written while the
 * catalogue is read.
 */
#include "core/Locator.h"
#include "core/LogCapture.h"
#include "core/Resources.h"
#include "economy/InAppDataManager.h"
#include "BuildPaths.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace tessivo {

namespace {

// A catalogue written to a folder of its own, read through the resources as the game reads its own.
class InAppDataManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = std::filesystem::temp_directory_path() / ("tessivo-inapp-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir / "DataFiles");
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    // The order matters: the file must be complete before it is read, and Resources must be
    // provided before GetInAppData looks for the catalogue. A test may call this again; the new
    // manager then takes the place of the old one, so a reference returned earlier must not be
    // used any more.
    InAppDataManager& Load(const std::string& xml)
    {
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before anything opens the file.
        std::ofstream(m_dir / "DataFiles/InAppData.xml") << xml;
        m_resources = std::make_unique<Resources>(m_dir.string());
        m_provided.Provide<Resources>(*m_resources);
        m_manager = std::make_unique<InAppDataManager>();
        m_manager->GetInAppData();
        return *m_manager;
    }

    std::filesystem::path m_dir;
    std::unique_ptr<Resources> m_resources;
    std::unique_ptr<InAppDataManager> m_manager;
    // Declared last and so destroyed first: the scope ends while the resources it was given still
    // exist.
    Locator::Scope m_provided;
};

// Four offers at positions 0 to 3: a, the nested b, a second a, and c with hardly any attributes.
// Number fields hold texts such as x and 2.5 to show what a failed parse leaves behind.
constexpr const char* Fixture = R"(<Store>
  <skudetail sku="a" price="$4.99" baseprice=" 4.99 " currancyCode="USD" iscosumable="1" id="7" rewardtext="1200"
             description="first" actualprice="4.99" discount="25">
    <reward rewardtype="coin" reward="1200"/>
    <Extra><reward rewardtype="bomb" reward="9"/></Extra>
    <reward rewardtype="rotate" reward="x"/>
  </skudetail>
  <Group><Deeper>
    <skudetail sku="b" price="$0.99" baseprice="0.99" currancyCode="USD" iscosumable="x" id="2.5" rewardtext="many"
               description="nested" actualprice="" discount="x"/>
  </Deeper></Group>
  <skudetail sku="a" price="$9.99" baseprice="9.99" currancyCode="USD" iscosumable="1" id="3" rewardtext="5"
             description="again" actualprice="9.99" discount="0"/>
  <skudetail sku="c" price="$1.99"/>
</Store>)";

} // namespace

TEST_F(InAppDataManagerTest, EveryOfferIsReadInDocumentOrderWithItsOwnRewardLines)
{
    LogCapture log;
    InAppDataManager& catalogue = Load(Fixture);
    ASSERT_EQ(catalogue.InAppData.size(), 4u);

    const SkuData& first = catalogue.InAppData[0];
    EXPECT_EQ(first.sku, "a");
    EXPECT_EQ(first.price, "$4.99");
    EXPECT_EQ(first.baseprice, " 4.99 "); // readers trim it
    EXPECT_EQ(first.currencycode, "USD");
    EXPECT_EQ(first.isconsumable, 1);
    EXPECT_EQ(first.id, 7);
    EXPECT_EQ(first.inappdescription, "first");
    // The dollar sign is put in front of the attribute's 4.99. Nothing checks for an empty value,
    // so offers without an actual price show a lone dollar sign, as b and c do below.
    EXPECT_EQ(first.actualprice, "$4.99");
    EXPECT_EQ(first.discount, 25);
    EXPECT_EQ(first.priceamountmicros, 0.0f);
    // The bomb inside <Extra> is not the offer's; a reward that is not a number reads 0.
    EXPECT_EQ(first.purchaserewardsdata, (std::vector<PurchaseRewards> { { "coin", 1200 }, { "rotate", 0 } }));

    const SkuData& nested = catalogue.InAppData[1]; // two levels down, read like the others
    EXPECT_EQ(nested.sku, "b");
    EXPECT_EQ(nested.actualprice, "$");
    EXPECT_EQ(nested.discount, 0);
    EXPECT_EQ(nested.isconsumable, 0);
    // The text 2.5 is not a whole number and reads 0; it is not cut to 2.
    EXPECT_EQ(nested.id, 0);
    EXPECT_TRUE(nested.purchaserewardsdata.empty());

    // An offer short of attributes keeps its place, with empty texts and zeros, and is logged.
    const SkuData& sparse = catalogue.InAppData[3];
    EXPECT_EQ(sparse.sku, "c");
    EXPECT_EQ(sparse.price, "$1.99");
    EXPECT_EQ(sparse.rewardtext, "");
    EXPECT_EQ(sparse.id, 0);
    EXPECT_EQ(sparse.actualprice, "$");
    EXPECT_TRUE(log.Contains("has no rewardtext", LogLevel::Warning));
}

TEST_F(InAppDataManagerTest, LookUpsFindTheFirstOfARepeatedIdAndNothingPastTheList)
{
    LogCapture log;
    InAppDataManager& catalogue = Load(Fixture);
    ASSERT_NE(catalogue.GetSkuDataForKey("a"), nullptr);
    EXPECT_EQ(catalogue.GetSkuDataForKey("a")->inappdescription, "first");
    // Positions count from 0, so the repeat is the third offer in the document. It stays in the
    // list, reachable by position, while the look-up by sku keeps giving the first.
    EXPECT_TRUE(log.Contains("sku \"a\" at position 2 repeats", LogLevel::Warning));
    EXPECT_EQ(catalogue.GetSkuDataForKey(""), nullptr);
    EXPECT_EQ(catalogue.GetSkuDataForKey("A"), nullptr);
    EXPECT_EQ(catalogue.At(3)->sku, "c");
    EXPECT_EQ(catalogue.At(4), nullptr);
    EXPECT_EQ(catalogue.At(-1), nullptr);

    // A second read must replace the list: appending would leave 8 offers.
    catalogue.GetInAppData(); // enabled again
    EXPECT_EQ(catalogue.InAppData.size(), 4u);
    // An empty pugixml node stands for an element that was not found, and must give null instead
    // of an offer with empty fields.
    EXPECT_EQ(InAppDataManager::GetSKUOfferData(pugi::xml_node {}), nullptr);
}

TEST_F(InAppDataManagerTest, ABrokenOrEmptyCatalogueIsLoggedAndHoldsNoOffers)
{
    // One text is cut off before its closing tags, the other is an empty file. Both must end in an
    // error line and an empty list, so the first offer is not kept from the broken one.
    for (const char* text : { "<Store><skudetail sku='a'>", "" }) {
        LogCapture log;
        EXPECT_TRUE(Load(text).InAppData.empty()) << text;
        EXPECT_TRUE(log.Contains("offer catalogue", LogLevel::Error)) << text;
    }
}

TEST(InAppDataShippedTest, TheCoinShopsRowsAndTheSalesOffersAreThere)
{
    Resources resources(TESSIVO_DATA_SOURCE_DIR);
    Locator::Scope provided;
    provided.Provide<Resources>(resources);
    LogCapture log;
    InAppDataManager catalogue;
    catalogue.GetInAppData();
    EXPECT_TRUE(log.Lines().empty());
    ASSERT_GE(catalogue.InAppData.size(), 8u);
    // These positions are single coin offers, so reordering the shipped file breaks the test even
    // when every offer is still there.
    for (int position : { 0, 1, 2, 3, 4, 6, 7 }) {
        const SkuData& offer = *catalogue.At(position);
        // The round trip through a number passes only plain digits: 01200 or a trailing blank
        // would come back different.
        EXPECT_EQ(std::to_string(std::stoi(offer.rewardtext)), offer.rewardtext) << position;
        EXPECT_EQ(offer.purchaserewardsdata, (std::vector<PurchaseRewards> { { "coin", std::stoi(offer.rewardtext) } })) << position;
        EXPECT_EQ(offer.price, "$" + offer.baseprice) << position;
    }
    EXPECT_GT(catalogue.At(5)->purchaserewardsdata.size(), 1u); // the bundle, which the coin shop skips
    for (const char* name : { "np1", "np2", "p1", "p2", "p3", "p4", "p5" }) {
        const SkuData* sale = catalogue.GetSkuDataForKey(std::string("com.tessivo.game.festivalsale") + name);
        ASSERT_NE(sale, nullptr) << name;
        EXPECT_GT(sale->discount, 0) << name;
        std::vector<std::string> kinds;
        for (const PurchaseRewards& line : sale->purchaserewardsdata)
            kinds.push_back(line.rewardtype);
        // The order counts as well as the kinds, because other tests pick a reward line by its
        // index.
        EXPECT_EQ(kinds, (std::vector<std::string> { "coin", "bomb", "rotate" })) << name;
    }
}

TEST(GroupedWholeNumberTest, WholeNumbersAreGroupedByThousandsAndOtherTextsStayAsWritten)
{
    // Blanks are trimmed only when the text is a number. The twenty nines exceed 64 bits, so they
    // come back unchanged instead of wrapped or clamped.
    const std::pair<const char*, const char*> cases[] = {
        { "1000000", "1,000,000" }, { "1200", "1,200" }, { "100", "100" }, { "0", "0" }, { "-1200", "-1,200" },
        { " 1200 ", "1,200" }, { "12a", "12a" }, { "1.5", "1.5" }, { "", "" }, { "99999999999999999999", "99999999999999999999" },
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(GroupedWholeNumber(text), shown) << '"' << text << '"';
}

} // namespace tessivo
