/*
 * Takes the rate-us keeper through one continuous run of answers and checks which settings keys
 * each answer writes or leaves alone. The steps share one set of settings and one keeper, so their
 * order matters: later checks rely on keys and flags left by earlier answers.
 */
#include "ShellFixture.h"

#include "services/links/ConnectivityLink.h"
#include "shell/RateUs_Manage.h"

namespace tessivo::test {
namespace {

using RateUsManageTest = ShellFixture;

TEST_F(RateUsManageTest, AnswersAreRecordedAndAskLaterChangesNoLikeKey)
{
    RateUs_Manage& rate = *RateUs_Manage::Instance();
    // The later expectations of 4 are this count, copied at the moment of an answer.
    settings.SetInt("currentSessionCount", 4);

    // The flag outranks the answer passed in: true would normally record a like, but here only the
    // ask-later keys are written. The call also clears the flag, so the next answer counts.
    rate.hasPressedAskLater = true;
    rate.OnLoveOurGamePopupResult(true);
    EXPECT_EQ(settings.GetInt("PressedAskLater"), 1);
    EXPECT_EQ(settings.GetInt("AskLaterSessionCount"), 4);
    for (const char* key : { "UserLikeGame_Asked", "UserLikeGame", "DoShowRateUs", "UserDislikeGame" })
        EXPECT_FALSE(settings.Has(key)) << key;
    EXPECT_FALSE(rate.hasPressedAskLater);

    rate.OnLoveOurGamePopupResult(false);
    EXPECT_EQ(settings.GetInt("UserLikeGame_Asked"), 1);
    EXPECT_EQ(settings.GetInt("UserDislikeGame"), 1);
    EXPECT_EQ(settings.GetInt("UserDislikeGameSessionCount"), 4);
    rate.OnLoveOurGamePopupResult(true);
    EXPECT_EQ(settings.GetInt("UserLikeGame"), 1);
    EXPECT_EQ(settings.GetInt("DoAskForRateUsOnInterval"), 1);
    EXPECT_TRUE(rate.DoShowRateUsPopup());
    EXPECT_EQ(rate.levelCompleteBaseLevel, 3);

    rate.OnRateUsResult(false);
    // A refusal leaves the key out altogether; it does not store a 0.
    EXPECT_FALSE(settings.Has("RateUsDone"));
    rate.OnRateUsResult(true);
    EXPECT_EQ(settings.GetInt("RateUsDone"), 1);

    // Offline the question is not counted as asked.
    RecordingConnectivityLink connectivity;
    connectivity.online = false;
    provided.Provide<ConnectivityLink>(connectivity);
    rate.ShowRateUsPopup();
    EXPECT_TRUE(rate.DoShowRateUsPopup());
    connectivity.online = true;
    rate.ShowRateUsPopup();
    // Online, showing the popup uses up the pending question, which the offline attempt left
    // standing.
    EXPECT_FALSE(rate.DoShowRateUsPopup());
    EXPECT_TRUE(rate.isRateUsAskedInSession);
    EXPECT_FALSE(RateUs_Manage::IsRateUSFlowEnabled());

    rate.ResetFlowAndStartAgain();
    EXPECT_EQ(settings.GetInt("RateUsDone"), 0);
    EXPECT_EQ(settings.GetInt("currentSessionCount"), 0);
    EXPECT_EQ(settings.GetInt("PressedAskLater"), 1) << "not one of the keys the reset names";
}

} // namespace
} // namespace tessivo::test
