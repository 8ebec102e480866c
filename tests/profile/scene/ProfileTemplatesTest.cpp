#include "ProfileSceneFixture.h"

#include "core/LogCapture.h"
#include "engine/ui/GraphicRaycaster.h"

namespace tessivo::test {

using ProfileTemplatesTest = ProfileSceneFixture;

// The profile's screens and toasts build from their templates without a log line, and only the screens take taps.
TEST_F(ProfileTemplatesTest, EachBuildsCleanly)
{
    const struct {
        const char* name;
        bool screen;
    } templates[] = { { "AchievementScreen", true }, { "AchievementCollectVideo", true }, { "EditProfilePopup", true },
                      { "AchievementNotification", false }, { "ProfileUpdateNotification", false }, { "ModeUnlockNotification", false } };
    for (const auto& t : templates) {
        SCOPED_TRACE(t.name);
        LogCapture log;
        GameObject* built = Templates::Instantiate(t.name, canvas);
        ASSERT_TRUE(built);
        Step(0.2);
        for (const auto& line : log.Lines())
            ADD_FAILURE() << line.text;
        EXPECT_EQ(built->GetComponent<GraphicRaycaster>() != nullptr, t.screen);
        built->Destroy();
        Frame();
    }
}

} // namespace tessivo::test
