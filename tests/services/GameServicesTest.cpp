#include "StepTimer.h"
#include "profile/ProfileFixture.h"

#include "platform/services/ScriptedServices.h"
#include "profile/UserProfileData.h"
#include "services/GPGSManager.h"
#include "services/GPGS_Achievement.h"

#include <gtest/gtest.h>

namespace tessivo::test {
namespace {

class GameServicesTest : public ProfileManagerFixture {
protected:
    void Start(nlohmann::json script)
    {
        connections.Clear();
        manager.reset();
        profile = profile ? std::move(profile) : StartProfile();
        sdk = std::make_unique<ScriptedServices>(nlohmann::json { { "game_services", std::move(script) } }, timer.After());
        manager = std::make_unique<GPGSManager>(m_settings, *sdk);
        m_provided.Provide<GameServices>(*manager);
        connections.Add(GameServices::OnLoginResponse, [this](bool signedIn) { events.push_back(signedIn); });
    }
    void TearDown() override
    {
        connections.Clear();
        manager.reset();
        profile.reset();
        ProfileManagerFixture::TearDown();
    }
    void Run() { timer.AdvanceTo(timer.now + 1); }
    std::string Requests() const
    {
        std::string list;
        for (const auto& c : sdk->calls())
            list += (list.empty() ? "" : ",") + c.request + (c.detail.empty() ? "" : " " + c.detail);
        return list;
    }
    void Consent(bool personalisedAnswered)
    {
        m_settings.SetInt("GDPRPopup", 1);
        m_settings.SetInt("PersonalizeOfferAcceptSet", personalisedAnswered ? 1 : 0);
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
    EXPECT_EQ(Requests(), "sign_in,unlock customise_1,increment CgkIcustomise2 1,increment classic_games_1 2,"
                          "increment classic_games_2 2,increment classic_games_3 2,show");
}

} // namespace
} // namespace tessivo::test
