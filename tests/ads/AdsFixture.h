#pragma once

#include "ads/scene/AdsProvider.h"
#include "core/Files.h"
#include "profile/UserProfile.h"
#include "services/links/ConnectivityLink.h"
#include "services/SDKInitializer.h"
#include "shell/ShellFixture.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace tessivo::test {

// The ads over a scripted network, online, with the outside services' gate
// the main scene makes: the ads start half a second after it passes.
class AdsFixture : public ShellFixture {
protected:
    AdsFixture() { provided.Provide<ConnectivityLink>(online); }

    // Makes the ads over this script (kept in the temporary file `name`) and
    // the gate; accepted: a player past the consent screen, so the gate passes.
    AdsProvider& MakeAds(const nlohmann::json& script, const std::string& name, bool accepted = true)
    {
        // Per test: the suite's tests run at once in processes of their own.
        const ::testing::TestInfo& test = *::testing::UnitTest::GetInstance()->current_test_info();
        const std::string path = ::testing::TempDir() + test.test_suite_name() + "." + test.name() + "-" + name;
        Files::WriteAtomically(path, script.dump());
        if (!accepted)
            settings.Delete("GDPRPopup"); // a first run: the fixture's player is past the consent screen
        ads = std::make_unique<AdsProvider>(scene, "scripted:" + path);
        gate = std::make_unique<SDKInitializer>(
            settings, [this](double seconds, std::function<void()> call) { (void)scene.Tweens().DelayedCall(static_cast<float>(seconds), std::move(call)); },
            [this] { return scene.GetClock().UnscaledTime(); });
        gate->OnEnable();
        if (accepted)
            Accept();
        return *ads;
    }
    // The consent screen's accept: stored, and the gate tried at once.
    void Accept()
    {
        settings.SetInt("GDPRPopup", 1);
        gate->InitializeSDKs();
    }
    // The run ends; the next one starts afresh.
    void Unmake()
    {
        gate.reset();
        ads.reset();
        Frame();
        settings.Delete("GDPRPopup");
    }

    RecordingConnectivityLink online;
    UserProfile profile;
    std::unique_ptr<AdsProvider> ads;
    std::unique_ptr<SDKInitializer> gate;
};

} // namespace tessivo::test
