#pragma once

#include "CustomiseSceneFixture.h"

#include "ads/RecordingAdController.h"
#include "core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "locale/LocaleManager.h"
#include "profile/links/AchievementLink.h"
#include "services/links/AnalyticsLink.h"
#include "services/links/ConnectivityLink.h"
#include "services/RemoteConfig.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tessivo::test {

// The economy's screens over the profile's scene: a recording ad controller
// with a video loaded, the device online, the built-in remote values (which a
// test may change), the text tables and the game's random source.
class EconomySceneFixture : public CustomiseSceneFixture {
protected:
    EconomySceneFixture()
    {
        scope.Provide<AdController>(ads).Provide<ConnectivityLink>(net).Provide<AnalyticsLink>(analytics);
        scope.Provide<AchievementLink>(achievements).Provide<RemoteConfig>(remote).Provide<Random>(random);
        net.online = true;
        auto* locale = scene.CreateObject("LocaleManager")->AddComponent<LocaleManager>();
        for (int i = 0; i < 100 && locale->IsLoading(); ++i) {
            locale->WaitForLoad();
            Frame();
        }
    }

    template <typename Popup>
    Popup* Open(const char* name)
    {
        GameObject* screen = stack->SpawnUIScreen(name);
        Frame();
        return screen ? screen->GetComponent<Popup>() : nullptr;
    }
    std::string Top() const { return stack->PeekScreenName(); }
    void Tap(GameObject& under, const std::string& path)
    {
        GameObject* o = under.Find(path);
        ASSERT_NE(o, nullptr) << path;
        o->GetComponent<Button>()->OnClick.Invoke();
    }
    std::string TextOf(GameObject& under, const std::string& path)
    {
        GameObject* o = under.Find(path);
        const Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->GetText() : "<none>";
    }
    // A tap on a button that closes the screen on top: its sound once, for a
    // second tap inside the gate is dropped, and the screen gone only once the
    // delay has run.
    void ExpectClosingPress(GameObject& screen, const std::string& path, const std::string& sound, double delay)
    {
        const std::string name = Top();
        const std::uint64_t heard = audio.RecordedCount();
        Tap(screen, path);
        Tap(screen, path);
        Step(delay - 0.05);
        EXPECT_EQ(audio.OneShotsSince(heard), std::vector<std::string> { sound }) << path;
        EXPECT_EQ(Top(), name) << path << ": not before the delay";
        Step(0.1);
        EXPECT_NE(Top(), name) << path;
    }
    int Coins() const { return profile->GetTotalCoin(); }
    void SetCoins(int coins) { profile->_UserProfileData->_TotalCoins = coins; }

    RecordingAdController ads;
    RecordingConnectivityLink net;
    RecordingAnalyticsLink analytics;
    RecordingAchievementLink achievements;
    RecordingRemoteConfig remote;
    Random random { 7 };
};

} // namespace tessivo::test
