// The settings screen on its real template: switches, the rows that open
// screens or call a service's stand-in, the id copy with its toast, and the
// close that may not close the screen beneath it.

#include "ShellFixture.h"

#include "ads/GoogleMobileAdsConsentController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Templates.h"
#include "engine/ui/Text.h"
#include "locale/LocaleManager.h"
#include "online/RecordingAWSManager.h"
#include "services/links/ConnectivityLink.h"
#include "services/FacebookManager.h"
#include "services/GDPRController.h"
#include "services/NativeShareController.h"
#include "shell/SettingsPopup.h"

namespace tessivo::test {
namespace {

class SettingsPopupTest : public ShellFixture {
protected:
    SettingsPopupTest()
    {
        cloud.uniqueId = "eu-west-1:1c0ffee0-0000-4000-8000-000000000019";
        provided.Provide<AWSManager>(cloud).Provide<GDPRController>(consent).Provide<FacebookManager>(social);
        provided.Provide<ConnectivityLink>(connectivity).Provide<NativeShareController>(share);
        player = MakeAudioController();
        locale = scene.CreateObject("LocaleManager")->AddComponent<LocaleManager>();
        Settle();
        // Screens of other subsystems, by name, whether or not their templates are in yet.
        for (const char* name : { "EditProfilePopup", "PersonalizeOfferLegal", "PersonalizeOfferOn",
                                  "PersonalizeOfferOff", "ConnectionLostPopup", "DisconnectingFromFacebookPopup" })
            Prespawn(name, false);
    }

    // Frames until the language asked for is in place.
    void Settle()
    {
        // Each round finishes pending loading and then runs a frame to let it take effect. The
        // limit of 100 keeps a stuck load from hanging the test.
        for (int i = 0; i < 100 && locale->IsLoading(); ++i) {
            locale->WaitForLoad();
            Frame();
        }
    }

    GameObject* Open()
    {
        // The half second after the spawn is longer than the quarter second during which the list
        // does not scroll yet.
        GameObject* screen = stack->SpawnUIScreen("SettingsPopup", false, true);
        Step(0.5);
        return screen;
    }
    // Looks the screen up from the canvas each time instead of keeping a pointer, so it also works
    // after the screen was closed and opened again. A path that does not exist gives null.
    GameObject* Part(const std::string& path) { return canvas->Find("SettingsPopup/MainContent/" + path); }
    // A tap as the row's button reports it.
    void Tap(const std::string& path)
    {
        // The click event is raised directly, without a pointer or a hit test. A failed ASSERT
        // leaves only this helper, and the calling test goes on.
        GameObject* part = Part(path);
        ASSERT_TRUE(part && part->GetComponent<Button>()) << path;
        part->GetComponent<Button>()->OnClick.Invoke();
    }
    // Reads a switch from what it draws: knob at x 30 with a fully visible fill is on, knob at -30
    // with an invisible fill is off. Any other pair means the animation has not finished, so
    // callers step 0.2 s after a tap before asking.
    bool SwitchShowsOn(const std::string& row)
    {
        GameObject* knob = Part("List/Content/" + row + "/btnOn/btnOn_sliced");
        GameObject* fill = Part("List/Content/" + row + "/btnOn/btnEnable_sliced");
        const float x = RectOf(*knob).AnchoredPosition().x;
        const float alpha = fill->GetComponent<Image>()->Alpha();
        EXPECT_TRUE((x == 30 && alpha == 1) || (x == -30 && alpha == 0)) << row << " half way: x " << x << ", alpha " << alpha;
        return x > 0;
    }
    std::string Label(const std::string& path) { return Part(path)->GetComponent<Text>()->GetText(); }

    RecordingAWSManager cloud;
    RecordingGDPRController consent;
    RecordingFacebookManager social;
    RecordingConnectivityLink connectivity;
    RecordingNativeShareController share;
    UIAudioController* player = nullptr;
    LocaleManager* locale = nullptr;
};

TEST_F(SettingsPopupTest, SwitchesStoreTheirSettingAndAct)
{
    // Music has to be playing first, or the later check that switching it off stops it would prove
    // nothing.
    player->EnableBGSoundForMainMenu();
    settings.SetInt("isEmojiEnabled", 5); // anything but 1 shows off
    Open();
    EXPECT_TRUE(SwitchShowsOn("Sound"));
    EXPECT_TRUE(SwitchShowsOn("Music"));
    EXPECT_FALSE(SwitchShowsOn("Emoji"));

    // Drops the sounds recorded so far, so that only those caused by the taps below are counted.
    audio.Clear();
    Tap("List/Content/Sound");
    Step(0.2);
    EXPECT_FALSE(AudioManager::SoundStatus);
    // For sound and music a stored 1 means off, while for emoji 1 means on. Both forms are checked
    // here, so a change that unifies them would misread stored settings.
    EXPECT_EQ(settings.GetInt("isSoundEnabled", -1), 1) << "stored inverted";
    EXPECT_FALSE(SwitchShowsOn("Sound"));
    EXPECT_EQ(audio.OneShots(), (std::vector<std::string> { "switch" })) << "the click plays before the sound goes off";
    // Together with the 0.2 s above this is 0.6 s since the tap, long enough for input to be
    // accepted again.
    Step(0.4);
    player->OnButtonTap();
    EXPECT_EQ(audio.CountOneShots("tap"), 0) << "effects are silent now";

    Tap("List/Content/Music");
    EXPECT_FALSE(audio.IsMusicPlaying()) << "music off stops it at once";
    EXPECT_EQ(settings.GetInt("isMusicEnabled", -1), 1);
    Step(0.6);

    Tap("List/Content/Emoji");
    // The stored 5 counted as off, so this tap turns emoji on and writes 1.
    Step(0.2);
    EXPECT_EQ(settings.GetInt("isEmojiEnabled", -1), 1);
    EXPECT_TRUE(SwitchShowsOn("Emoji"));
    // Comes only 0.2 s after the first emoji press, so it must be ignored; if it were taken, the
    // setting would no longer be 1.
    Tap("List/Content/Emoji");
    EXPECT_EQ(settings.GetInt("isEmojiEnabled", -1), 1) << "input stays blocked for a second after an emoji press";
    // Adds up to 1.3 s since the emoji press, past its one-second block, so the next tap is
    // accepted.
    Step(1.1);

    Tap("List/Content/Sound");
    Step(0.2);
    EXPECT_TRUE(AudioManager::SoundStatus);
    EXPECT_TRUE(SwitchShowsOn("Sound"));
    // Four taps took effect since the log was cleared, yet one click was heard: music and emoji
    // were tapped while effects were off.
    EXPECT_EQ(audio.CountOneShots("switch"), 1) << "turning sound on is silent";
}

TEST_F(SettingsPopupTest, CopyingTheIdFillsTheClipboardAndTwoQuickCopiesShowOneToast)
{
    GameObject* screen = Open();
    // The fixture's id has no such prefix, so the checks can tell the shown form from the raw one.
    EXPECT_EQ(Label("List/Content/UserId/Label"), "User ID : shown-" + cloud.uniqueId);

    Tap("List/Content/UserId");
    Step(0.6);
    EXPECT_EQ(services.clipboard, "shown-" + cloud.uniqueId) << "the shown form, without the label";
    // Emptied so that the second tap has to fill it again; otherwise the text of the first copy
    // would satisfy the check.
    services.clipboard.clear();
    Tap("List/Content/UserId");
    Step(0.6);
    EXPECT_EQ(services.clipboard, "shown-" + cloud.uniqueId) << "a second copy still copies";
    int toasts = 0;
    // Counts direct children of the screen by name, each match adding one, since a lookup by path
    // could not reveal a second toast.
    for (std::size_t i = 0; i < screen->ChildCount(); ++i)
        toasts += screen->Child(i)->Name() == "CustomToast";
    EXPECT_EQ(toasts, 1);
    GameObject* toast = canvas->Find("SettingsPopup/CustomToast/img-bg");
    ASSERT_TRUE(toast);
    EXPECT_EQ(RectOf(*toast).AnchoredPosition(), (Vec2 { 0, 115 }));

    Step(3);
    EXPECT_FALSE(canvas->Find("SettingsPopup/CustomToast")) << "the toast goes by itself";
    Tap("List/Content/UserId");
    Step(0.6);
    EXPECT_TRUE(canvas->Find("SettingsPopup/CustomToast")) << "and the next copy shows a new one";
}

TEST_F(SettingsPopupTest, ASecondCloseTapLeavesTheScreenBeneathOpen)
{
    // Made from its template on each open, or kept in the scene and only hidden on close: a hidden screen's
    // pending calls still run.
    for (bool kept : { false, true }) {
        SCOPED_TRACE(kept ? "kept in the scene" : "made on open");
        // The kept variant builds the screen from the same template, hides it and hands it to the
        // stack, which then shows this object instead of making a new one.
        if (kept) {
            GameObject* settingsScreen = Templates::Instantiate("SettingsPopup", canvas, &scene);
            settingsScreen->SetActive(false);
            stack->AddPrespawnedScreen(*settingsScreen, false);
        }
        stack->SpawnUIScreen("PausePopup", false, true);
        Step(0.5);
        Open();
        audio.Clear();
        Tap("Close");
        // The first close runs 0.75 s after its tap, so at 0.6 s the screen is still there and the
        // second tap reaches it. At 0.9 s the first close is done.
        Step(0.6); // the gate opens again before the close runs
        Tap("Close");
        Step(0.3);
        EXPECT_EQ(StackNames(), (std::vector<std::string> { "PausePopup" })) << "closed 0.75 s after the tap";
        // A close left over from the second tap would run at 0.6 + 0.75 = 1.35 s and take
        // PausePopup with it. Waiting to 2.9 s gives it time to show.
        Step(2);
        EXPECT_EQ(StackNames(), (std::vector<std::string> { "PausePopup" }));
        EXPECT_EQ(audio.CountOneShots("close"), 1);
        // Removes PausePopup, so the second pass starts from an empty stack.
        stack->OnBackButtonPressed(true);
        Step(0.1);
    }
}

TEST_F(SettingsPopupTest, RowsOpenTheirScreensOrCallTheirServices)
{
    // One row tap: the state of the network and the login beforehand, the delay until the row
    // acts, and the screen expected on top.
    struct Case {
        const char* row;
        bool online;
        bool loggedIn;
        float actsAfter;
        const char* opens; // the screen on top afterwards, or empty
    };
    const Case cases[] = {
        { "Language", true, false, 0.5f, "SelectLanguage" },
        { "Support", false, false, 0.5f, "SupportPopup" },
        { "EditProfile", true, false, 0.5f, "EditProfilePopup" },
        { "Legal", true, false, 0.3f, "PersonalizeOfferLegal" },
        { "Login", false, false, 0.5f, "ConnectionLostPopup" },
        { "Login", true, true, 0.5f, "DisconnectingFromFacebookPopup" },
        { "Login", true, false, 0.5f, "" }, // logs in through the social network
        { "MoreGames", true, false, 0.5f, "" },
        { "Share", true, false, 0.5f, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + (c.online ? " online" : " offline"));
        connectivity.online = c.online;
        social.loggedIn = c.loggedIn;
        social.logins = 0;
        share.shared.clear();
        services.openedUrls.clear();
        Open();
        Tap("List/Content/" + std::string(c.row));
        // Checks just before and just after the delay: for Legal, with 0.3 s, the settings are
        // still on top at 0.25 s and the new screen has to be there at 0.35 s.
        Step(c.actsAfter - 0.05);
        EXPECT_EQ(stack->PeekScreenName(), "SettingsPopup") << "not yet";
        Step(0.1);
        // An empty name means the row opens nothing, so the settings screen itself must still be
        // on top.
        EXPECT_EQ(stack->PeekScreenName(), *c.opens ? c.opens : "SettingsPopup");
        if (std::string(c.row) == "Login") {
            // Of the three Login cases only the online one without a login may call the social
            // network; offline and already logged in open a popup instead.
            EXPECT_EQ(social.logins, c.online && !c.loggedIn ? 1 : 0);
        }
        if (std::string(c.row) == "MoreGames") {
            EXPECT_EQ(services.openedUrls, (std::vector<std::string> { SettingsPopup::kMoreGamesUrlDefault }));
        }
        if (std::string(c.row) == "Share") {
            ASSERT_EQ(share.shared.size(), 1u);
            // rfind with position 0 matches only at the very start, so npos means the shared text
            // does not begin with the id.
            EXPECT_EQ(share.shared[0].rfind("txtShare_GeneralShare", 0), std::string::npos) << "a text, not its id";
        }
        // Some cases leave two screens open and others one, so the stack is emptied whatever its
        // depth before the next case.
        while (!stack->GameWindowStack().empty()) {
            stack->OnBackButtonPressed(true);
            Step(0.1);
        }
    }
}

TEST_F(SettingsPopupTest, TheLoginRowFollowsTheOutcome)
{
    Open();
    EXPECT_EQ(Label("List/Content/Login/Label"), "Log in");
    EXPECT_TRUE(Part("List/Content/Login/Reward")->ActiveInHierarchy());
    EXPECT_EQ(Label("List/Content/Login/Reward/Amount"), "100");
    EXPECT_FALSE(Part("List/Content/SignIn")->ActiveInHierarchy());

    social.loginSucceeds = false; // refused or cancelled
    Tap("List/Content/Login");
    // Login acts 0.5 s after the tap, so 0.6 s is enough to see the outcome. After a failed login
    // the reward must still be offered and the row must accept another tap.
    Step(0.6);
    EXPECT_TRUE(Part("List/Content/Login/Reward")->ActiveInHierarchy());

    social.loginSucceeds = true;
    Tap("List/Content/Login");
    Step(0.6);
    EXPECT_FALSE(Part("List/Content/Login/Reward")->ActiveInHierarchy()) << "no reward badge once logged in";
}

TEST_F(SettingsPopupTest, PersonalisedAdsShowOnlyOnlineWithConsentDataAndStaySecondToLast)
{
    // Provided in this test alone, on top of the fixture's services.
    RecordingAdsConsentController ads;
    provided.Provide<GoogleMobileAdsConsentController>(ads);
    // Reads the order from the object tree, hidden rows included. It needs at least two children,
    // since n - 2 is unsigned and would wrap around.
    auto lastTwo = [this] {
        GameObject* content = Part("List/Content");
        const std::size_t n = content->ChildCount();
        return std::vector<std::string> { content->Child(n - 2)->Name(), content->Child(n - 1)->Name() };
    };

    connectivity.online = false;
    Open();
    EXPECT_FALSE(Part("List/Content/PersonalizedAds")->ActiveInHierarchy()) << "offline, even with consent data";
    // The row keeps its place while hidden, so showing it later does not reorder the list.
    EXPECT_EQ(lastTwo(), (std::vector<std::string> { "PersonalizedAds", "Legal" }));
    stack->OnBackButtonPressed(true);

    connectivity.online = true;
    ads.sdkWantsPrivacyOptions = true;
    Open();
    EXPECT_TRUE(Part("List/Content/PersonalizedAds")->ActiveInHierarchy());
    // The count runs from the start of the test, so the offline opening before this one must not
    // have asked for an update.
    EXPECT_EQ(ads.updates, 1);
    Tap("List/Content/PersonalizedAds");
    Step(0.4);
    EXPECT_EQ(ads.privacyFormsShown, 1) << "the consent SDK's form, when it asks for one";
    stack->OnBackButtonPressed(true);

    // Without a form wanted by the SDK the same row falls back to the game's own popup, here the
    // one for ads that are currently personalised.
    ads.sdkWantsPrivacyOptions = false;
    consent.adsPersonalized = true;
    Open();
    Tap("List/Content/PersonalizedAds");
    Step(0.4);
    EXPECT_EQ(stack->PeekScreenName(), "PersonalizeOfferOff");
}

TEST_F(SettingsPopupTest, TheListScrollsOnlyAfterAQuarterSecondAndTheVersionShows)
{
    // Spawned directly because Open would already step past the quarter second. The list is
    // checked at 0.2 s and again at 0.3 s.
    stack->SpawnUIScreen("SettingsPopup", false, true);
    Step(0.2);
    EXPECT_FALSE(Part("List")->GetComponent<ScrollRect>()->Enabled());
    Step(0.1);
    EXPECT_TRUE(Part("List")->GetComponent<ScrollRect>()->Enabled());
    EXPECT_EQ(Label("Version"), "Version " + services.version);
}

TEST_F(SettingsPopupTest, ALanguageChangeRedrawsWhatTheScreenComposes)
{
    Open();
    EXPECT_EQ(Label("List/Content/Language/Value"), "English");

    // The screen stays open across the change, so the new texts must come from its reaction to the
    // language and not from being built again.
    locale->ChangeLocale("German");
    Settle();
    EXPECT_EQ(Label("List/Content/Language/Value"), "Deutsch") << "the language's own name";
    EXPECT_EQ(Label("List/Content/Login/Label"), "Anmelden");
    // Only the caption is translated; the id after it stays as it was.
    EXPECT_EQ(Label("List/Content/UserId/Label"), "Nutzer-ID : shown-" + cloud.uniqueId);
    EXPECT_EQ(Part("List/Content/Language/Flag")->GetComponent<Image>()->Sprite(), "flag_de");
}

} // namespace
} // namespace tessivo::test
