/*
 * Checks how consent is stored, asked for again and tied to a region, and how a player's id is
 * turned into a shown form and back. The tests prepare Settings first and then build the
 * controller, because its constructor already reads and changes the stored marks. Results are
 * checked both in UserGDPR_Data and in the settings, which have to agree.
 */
#include "core/Files.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "services/StoredGDPRController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace tessivo {
namespace {

using namespace std::chrono_literals;
using Clock = StoredGDPRController;

TEST(Consent, TheFirstRunOfTheFlowAsksEarlierConsentersAgainOnceAndAFreshInstallStartsUnasked)
{
    ManualWallClock clock;
    struct Case {
        const char* what;
        bool earlierConsent, flowSeen;
        bool asked; // "GDPRPopup" gone
        int newFlow;
    } cases[] = {
        { "fresh install", false, false, true, 1 },
        { "consented under the earlier flow", true, false, true, 2 },
        { "a later launch after consent", true, true, false, 2 },
    };
    for (const Case& c : cases) {
        // New settings for each case, since the constructor writes to them. With the flow mark
        // missing, an earlier consent is deleted and 2 is stored, or 1 if there was none; with the
        // mark present, both stay.
        Settings stored;
        if (c.earlierConsent)
            stored.Set(setting::GDPRPopup, 1);
        if (c.flowSeen)
            stored.Set(setting::GDPRPopupNewFlow, 2);
        StoredGDPRController consent(stored, clock);
        EXPECT_EQ(!stored.Has(setting::GDPRPopup), c.asked) << c.what;
        EXPECT_EQ(stored.Get(setting::GDPRPopupNewFlow), c.newFlow) << c.what;
        // Only the popup marks were stored, so the consent data keeps its defaults, with the text
        // "NULL" for a missing time.
        EXPECT_FALSE(consent.UserGDPR_Data.ConsentReceived) << c.what;
        EXPECT_TRUE(consent.UserGDPR_Data.ads_personalized_status) << c.what;
        EXPECT_EQ(consent.UserGDPR_Data.ConsentTimeStamp, "NULL") << c.what;
    }
}

TEST(Consent, TheAcceptStoresConsentAndItsTimeInOneWriteAndKeepsAnExplicitAdsChoice)
{
    const std::string folder = (std::filesystem::temp_directory_path() / "tessivo-consent-accept").string();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // The 750 ms must not appear in the stored time, which is cut to whole seconds and not rounded
    // up.
    ManualWallClock clock { WallClock::TimePoint { 1704067200s } + 750ms };
    Settings stored(folder + "/settings.json");
    // This mark makes the status of 0 the player's own choice. Accepting must then leave both the
    // status and its older time as they are.
    stored.Set(setting::AdsPersonalizedModified, 1);
    stored.Set(setting::AdsPersonalizedStatus, 0);
    stored.Set(setting::AdsPersonalizedTimeStamp, "1600000000");
    StoredGDPRController consent(stored, clock);

    int writes = 0;
    // Counts the write and returns true; the reread below shows that the file was still replaced.
    Files::SetBeforeRenameHook([&](const std::string&) { return ++writes, true; });
    consent.RecordAcceptance(true);
    // The hook holds a reference to the local writes, so it must not stay set beyond this test.
    Files::SetBeforeRenameHook({});

    EXPECT_EQ(writes, 1);
    // A second Settings object reads the file itself, so values held only in memory would not
    // pass.
    const Settings reread(folder + "/settings.json");
    for (const SettingKey<int>* key : { &setting::GDPRPopup, &setting::ConsentReceived, &setting::PersonalizeOfferAcceptSet, &setting::GDPRPopupNewFlow })
        EXPECT_EQ(reread.Get(*key), 1) << key->name;
    EXPECT_EQ(reread.Get(setting::ConsentTimeStamp), "1704067200");
    EXPECT_EQ(consent.UserGDPR_Data.PrivacyPolicyVersion, "1.0.0");
    EXPECT_EQ(reread.Get(setting::AdsPersonalizedStatus), 0); // the player's own choice stands
    EXPECT_EQ(reread.Get(setting::AdsPersonalizedTimeStamp), "1600000000");
    std::filesystem::remove_all(folder);
}

TEST(Consent, TheRegionIsAnExactCaseSensitiveMatchOfTheStoreCurrency)
{
    Settings stored;
    StoredGDPRController consent(stored, WallClock::Fallback());
    struct Case {
        const char* code;
        bool gdpr, rdp;
    } cases[] = { { "EUR", true, false }, { "GBP", true, false }, { "USD", false, true }, { "eur", false, false } };
    // One controller goes through all cases, so each call also has to clear the flags of the one
    // before: "eur" follows "USD" and must leave both false.
    for (const Case& c : cases) {
        consent.checkCountry(c.code);
        EXPECT_EQ(consent.UserGDPR_Data.GDPR_user, c.gdpr) << c.code;
        EXPECT_EQ(consent.UserGDPR_Data.RDP_User, c.rdp) << c.code;
        EXPECT_EQ(stored.Get(setting::GDPRUser), c.gdpr) << c.code;
        EXPECT_EQ(stored.Get(setting::RDPUSER), c.rdp) << c.code;
    }
}

TEST(Consent, UnixSecondsCutTheFractionAndOnlyWholeNumbersConvertBack)
{
    EXPECT_EQ(Clock::UnixSeconds(WallClock::TimePoint { 1704067200s } + 750ms), "1704067200");
    struct Case {
        const char* text;
        std::optional<long long> seconds;
    } cases[] = { { "1704067200", 1704067200 }, { "-60", std::nullopt }, { "+5", 5 }, { "9999999999999", std::nullopt }, { "NULL", std::nullopt }, { "", std::nullopt },
                  { "12a", std::nullopt }, { "99999999999999999999", std::nullopt } };
    // A plus sign is accepted, a minus sign is not. 9999999999999 fits into 64 bits but lies some
    // 317,000 years ahead and gives no time, just as the 20-digit number that does not fit.
    for (const Case& c : cases) {
        const auto time = Clock::UnixTimeStampToDateTime(c.text);
        ASSERT_EQ(time.has_value(), c.seconds.has_value()) << c.text;
        if (time) {
            EXPECT_EQ(*time, WallClock::TimePoint { std::chrono::seconds(*c.seconds) }) << c.text;
        }
    }
}

TEST(Consent, TheShownIdentityHidesTheRegionStaysTheSameAndComesBack)
{
    Settings stored;
    StoredGDPRController consent(stored, WallClock::Fallback());
    const std::string uid = "us-west-2:3f2a9c1e-0b4d-4e8f-9a7c-5d6e1f2a3b4c";
    const std::string shown = consent.GetEncryptedUniqueId(uid);
    EXPECT_EQ(shown.find("us-west"), std::string::npos);
    // The allowed characters leave out the colon, so the mark between region and id must not show
    // either.
    EXPECT_EQ(shown.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-"), std::string::npos) << shown;
    EXPECT_EQ(consent.GetEncryptedUniqueId(uid), shown);
    // This is a static call without settings, so the shown text alone has to carry all that is
    // needed to get the id back.
    EXPECT_EQ(StoredGDPRController::GetDecryptedUniqueId(shown), uid);
    EXPECT_EQ(stored.Get(setting::EncryptedUIDExtra).size(), 4u);

    EXPECT_EQ(consent.GetEncryptedUniqueId(""), "");
    // An id without a region part passes through unchanged, and so does a plain id given to the
    // way back.
    EXPECT_EQ(consent.GetEncryptedUniqueId("no-region"), "no-region");
    EXPECT_EQ(StoredGDPRController::GetDecryptedUniqueId(uid), uid);
}

} // namespace
} // namespace tessivo
