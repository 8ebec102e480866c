/*
 * Drives the game services manager against a scripted platform: sign-in, achievements and saved
 * games. A test sets the consent settings, calls Start with the answers the platform is to give,
 * triggers something and then calls Run, since answers arrive only when the stepped timer
 * advances. What the manager asked for is read back from the platform's call log, and what it
 * announced from the events list. Consent has to be stored before Start for the silent sign-in,
 * because that is requested while the manager is being built.
 */
#include "StepTimer.h"

#include "profile/ProfileFixture.h"

#include "core/SettingKeys.h"
#include "platform/services/ScriptedServices.h"
#include "profile/UserProfileData.h"
#include "services/GPGSManager.h"
#include "services/GPGS_Achievement.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tessivo::test {
namespace {

class GameServicesTest : public ProfileManagerFixture {
protected:
    // Can be called repeatedly within a test. The old manager goes before the platform it refers
    // to is replaced, and each new platform starts with an empty call log, while the timer, the
    // settings and the profile carry over.
    void Start(nlohmann::json script, nlohmann::json savedGames = nullptr)
    {
        connections.Clear();
        manager.reset();
        // Both arms yield a temporary, so an existing profile is moved out and back in, not
        // assigned to itself, and a new one is made just the first time.
        profile = profile ? std::move(profile) : StartProfile();
        nlohmann::json sections = { { "game_services", std::move(script) } };
        if (!savedGames.is_null())
            sections["saved_games"] = std::move(savedGames);
        sdk = std::make_unique<ScriptedServices>(std::move(sections), timer.After());
        manager = std::make_unique<GPGSManager>(m_settings, *sdk);
        m_provided.Provide<GameServices>(*manager);
        connections.Add(GameServices::OnLoginResponse, [this](bool signedIn) { events.push_back(signedIn); });
    }
    void TearDown() override
    {
        // The listener captures this fixture and the manager refers to the settings, so both go
        // before the base class tears down.
        connections.Clear();
        manager.reset();
        profile.reset();
        ProfileManagerFixture::TearDown();
    }
    void Run() { timer.AdvanceTo(timer.now + 1); }
    // Joins the calls as "request detail" with commas, leaving out an empty detail: a silent
    // sign-in reads "sign_in silent", a manual one "sign_in".
    std::string Requests() const
    {
        std::string list;
        for (const auto& c : sdk->calls())
            list += (list.empty() ? "" : ",") + c.request + (c.detail.empty() ? "" : " " + c.detail);
        return list;
    }
    void Consent(bool personalisedAnswered)
    {
        m_settings.Set(setting::GDPRPopup, 1);
        m_settings.Set(setting::PersonalizeOfferAcceptSet, personalisedAnswered ? 1 : 0);
    }

    StepTimer timer;
    std::unique_ptr<UserProfile> profile;
    std::unique_ptr<ScriptedServices> sdk;
    std::unique_ptr<GPGSManager> manager;
    std::vector<bool> events;
    Connections connections;
};

TEST_F(GameServicesTest, ASignInSignsInOnSuccessOnlyAndTakesThePlatformsCleanedName)
{
    // Success comes last because the profile survives each Start: the two failures must leave the
    // name alone, and only then is it replaced. In the name " Ann\tB " the outer blanks and the
    // tab are dropped, giving "AnnB".
    const struct {
        const char* answer;
        bool signedIn;
    } cases[] = { { "error: internal", false }, { "cancel", false }, { "success", true } };
    for (const auto& c : cases) {
        events.clear();
        Consent(true);
        Start({ { "sign_in", { c.answer } }, { "name", " Ann\tB " } });
        const std::string before = profile->_UserProfileData->_UserName;
        EXPECT_EQ(Requests(), "sign_in silent") << "consent from an earlier run: silently at once";
        Run();
        EXPECT_EQ(events, (std::vector<bool> { c.signedIn })) << c.answer;
        EXPECT_EQ(manager->isGPGSLogin(), c.signedIn) << c.answer;
        EXPECT_EQ(profile->_UserProfileData->_UserName, c.signedIn ? "AnnB" : before) << c.answer;
    }
    manager->OnAutoLogin(); // the gate's call once authenticated: nothing
    EXPECT_EQ(Requests(), "sign_in silent");
}

TEST_F(GameServicesTest, AManualSignInWaitsForBothConsentAnswers)
{
    Start({ { "sign_in", { "success" } } });
    EXPECT_EQ(Requests(), "") << "no consent: not even the silent one";
    // The first pass has the GDPR answer but not the personalisation one, so Login sends nothing
    // and raises no event. The second pass accounts for the single request and the single event.
    for (bool personalised : { false, true }) {
        Consent(personalised);
        manager->Login();
        Run();
    }
    EXPECT_EQ(Requests(), "sign_in");
    EXPECT_EQ(events, (std::vector<bool> { true }));
}

TEST_F(GameServicesTest, GoalsReachThePlatformInTierOrderByTheIdsOfTheSettingsOnlyWhileSignedIn)
{
    m_config.Set("achievement_customise_2", "CgkIcustomise2");
    m_config.Set("achievement_customise_3", ""); // not on the listing: dropped
    Start({ { "sign_in", { "success" } } });
    GPGS_Achievement::Use_no_item_in_customize(1);
    GPGS_Achievement::ShowAchievement();
    EXPECT_EQ(Requests(), "") << "signed out: nothing, and nothing kept for later";
    Consent(true);
    manager->Login();
    Run();
    GPGS_Achievement::Use_no_item_in_customize(1);
    GPGS_Achievement::Play_no_Classic_Puzzle(2);
    GPGS_Achievement::Score_no_in_classic_puzzle_mode(900);
    GPGS_Achievement::ShowAchievement();
    // One count is sent to each tier in turn, so two classic games become three increments of 2.
    // The first customise goal has no configured id and goes out under its own name, the second
    // uses the configured one, the third is dropped for its empty id, and a score of 900 adds
    // nothing.
    EXPECT_EQ(Requests(), "sign_in,unlock customise_1,increment CgkIcustomise2 1,increment classic_games_1 2,"
                          "increment classic_games_2 2,increment classic_games_3 2,show");
}

TEST_F(GameServicesTest, AnOpenedSavedGameTakesTheWholeProfileInUtf8OrIsReadAsTheOperationSays)
{
    using Operation = GPGSManager::SaveGameOperation;
    Start(nlohmann::json::object(), { { "open", { "error", "success" } }, { "commit", { "success" } }, { "read", { "success" } } });
    UserProfileData& record = *profile->_UserProfileData;
    record._EnableTheme = { "0", "3" };
    // Opens the slot as the manager would, with its own callback. The first Run delivers the
    // opening, the second the commit or read that the callback then asks for.
    auto slot = [&](Operation operation) {
        manager->CurrentOperation = operation;
        sdk->SavedGames()->OpenSavedGame(GPGSManager::filename,
                                         [this](const SdkAnswer& answer, const SavedGame& game) { manager->OnSavedGameOpened(answer, game); });
        Run();
        Run();
    };
    auto saved = [&] { return nlohmann::json::parse(sdk->savedGame(GPGSManager::filename).bytes); };

    record._UserName = "Zoë 😀";
    slot(Operation::Save); // the slot does not open: nothing more
    slot(Operation::Save);
    EXPECT_THAT(sdk->savedGame(GPGSManager::filename).description,
                testing::MatchesRegex("Updated Game at: [0-9]+/[0-9]+/[0-9]{4} [0-9]+:[0-9]{2}:[0-9]{2} [AP]M"));
    EXPECT_EQ(saved()["UserName"], "Zoë 😀") << "every letter kept, not ASCII";
    EXPECT_EQ(saved()["Coins"], record._TotalCoins);
    EXPECT_EQ(saved()["Themes"], (nlohmann::json { "0", "3" }));
    EXPECT_EQ(saved().size(), UserProfileData::XmlFields().size());

    record._UserName = "Zo\xff";
    slot(Operation::Save);
    EXPECT_EQ(saved()["UserName"], "Zo\uFFFD") << "a byte that is not UTF-8 does not stop the save";

    slot(Operation::Open);
    slot(Operation::Delete);
    std::string requests;
    for (const auto& c : sdk->calls())
        requests += (requests.empty() ? "" : ",") + c.request + "/" + c.outcome;
    // Five openings were made though only two were scripted, so the last scripted answer repeats.
    // The failed one is followed by nothing, each Save by a commit, Open by a read, and Delete by
    // no further request.
    EXPECT_EQ(requests, "open/error,open/success,commit/success,open/success,commit/success,open/success,read/success,open/success");
}

} // namespace
} // namespace tessivo::test
