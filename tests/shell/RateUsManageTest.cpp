#include "ShellFixture.h"

#include "core/SettingKeys.h"
#include "services/links/ConnectivityLink.h"
#include "shell/RateUs_Manage.h"

namespace tessivo::test {
namespace {

using RateUsManageTest = ShellFixture;

TEST_F(RateUsManageTest, AnswersAreRecordedAndAskLaterChangesNoLikeKey)
{
    RateUs_Manage& rate = *scene.CreateObject("RateUs_Manage")->AddComponent<RateUs_Manage>();
    settings.Set(setting::CurrentSessionCount, 4);

    rate.hasPressedAskLater = true;
    rate.OnLoveOurGamePopupResult(true);
    EXPECT_EQ(settings.Get(setting::PressedAskLater), 1);
    EXPECT_EQ(settings.Get(setting::AskLaterSessionCount), 4);
    for (const SettingKey<int>* key : { &setting::UserLikeGameAsked, &setting::UserLikeGame, &setting::DoShowRateUs, &setting::UserDislikeGame })
        EXPECT_FALSE(settings.Has(*key)) << key->name;
    EXPECT_FALSE(rate.hasPressedAskLater);

    rate.OnLoveOurGamePopupResult(false);
    EXPECT_EQ(settings.Get(setting::UserLikeGameAsked), 1);
    EXPECT_EQ(settings.Get(setting::UserDislikeGame), 1);
    EXPECT_EQ(settings.Get(setting::UserDislikeGameSessionCount), 4);
    rate.OnLoveOurGamePopupResult(true);
    EXPECT_EQ(settings.Get(setting::UserLikeGame), 1);
    EXPECT_EQ(settings.Get(setting::DoAskForRateUsOnInterval), 1);
    EXPECT_TRUE(rate.DoShowRateUsPopup());
    EXPECT_EQ(rate.levelCompleteBaseLevel, 3);

    rate.OnRateUsResult(false);
    EXPECT_FALSE(settings.Has(setting::RateUsDone));
    rate.OnRateUsResult(true);
    EXPECT_EQ(settings.Get(setting::RateUsDone), 1);

    // Offline the question is not counted as asked.
    RecordingConnectivityLink connectivity;
    connectivity.online = false;
    provided.Provide<ConnectivityLink>(connectivity);
    rate.ShowRateUsPopup();
    EXPECT_TRUE(rate.DoShowRateUsPopup());
    connectivity.online = true;
    rate.ShowRateUsPopup();
    EXPECT_FALSE(rate.DoShowRateUsPopup());
    EXPECT_TRUE(rate.isRateUsAskedInSession);
    EXPECT_FALSE(RateUs_Manage::IsRateUSFlowEnabled());

    rate.ResetFlowAndStartAgain();
    EXPECT_EQ(settings.Get(setting::RateUsDone), 0);
    EXPECT_EQ(settings.Get(setting::CurrentSessionCount), 0);
    EXPECT_EQ(settings.Get(setting::PressedAskLater), 1) << "not one of the keys the reset names";
}

} // namespace
} // namespace tessivo::test
