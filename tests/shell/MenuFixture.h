#pragma once

#include "ShellFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Templates.h"
#include "engine/ui/Text.h"
#include "locale/LocaleManager.h"
#include "profile/UserProfile.h"
#include "shell/LoadingContent.h"
#include "shell/MainMenu.h"

#include <filesystem>
#include <memory>

namespace tessivo::test {

// The home screen as the main scene makes it, over the real templates and
// texts: a profile in a data folder of the test's own, the language manager,
// the sound player, the loading veil and the menu kept by the stack.
class MenuFixture : public ShellFixture {
protected:
    MenuFixture()
    {
        services.dataDir = ::testing::TempDir() + "tessivo-menu-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(services.dataDir);
        std::filesystem::create_directories(services.dataDir);
        profile = std::make_unique<UserProfile>();
        provided.Set(Constants::IsLeaderboardAvailable, false).Set(Constants::IsFacebookAvailable, true);
        MakeAudioController();
        locale = scene.CreateObject("LocaleManager")->AddComponent<LocaleManager>();
        locale->WaitForLoad();
        Frame(); // the table is put in place
        Templates::Instantiate("scene/LoadingContent", canvas, &scene);
    }
    ~MenuFixture() override { std::filesystem::remove_all(services.dataDir); }

    // Made on demand, so a test can set the stored settings it starts with first.
    MainMenu& MakeMenu()
    {
        GameObject* object = Templates::Instantiate("MainMenu", canvas, &scene);
        object->SetName("MainMenu");
        stack->AddPrespawnedScreen(*object, true);
        menuObject = object;
        return *object->GetComponent<MainMenu>();
    }
    GameObject& Part(const std::string& path) { return *menuObject->Find(path); }
    std::string Shown(const std::string& path) { return Part(path).GetComponent<Text>()->GetText(); }
    // A tap on a button, as the pointer would give it; Tap takes a path in the menu.
    void Click(GameObject& button)
    {
        button.GetComponent<Button>()->OnClick.Invoke();
        Frame();
    }
    void Tap(const std::string& path) { Click(Part(path)); }
    void TapOnTop(const std::string& path) { Click(*stack->PeekScreen()->Find(path)); }

    std::unique_ptr<UserProfile> profile;
    LocaleManager* locale = nullptr;
    GameObject* menuObject = nullptr;
};

} // namespace tessivo::test
