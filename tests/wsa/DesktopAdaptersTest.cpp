/*
 * Checks the desktop adapter components on objects under the shell's canvas: the one that
 * overwrites a panel's rect, those that must leave the panel as it is, and the helper that writes
 * toast documents. Most are added by name through the component registry, with field values given
 * as strings the way a template carries them, so parsing is tested together with the effect.
 * Delays are stepped by the fixture, and the toast test uses a clock that stands still.
 */
#include "shell/ShellFixture.h"

#include "core/SettingKeys.h"
#include "core/WallClock.h"
#include "engine/ComponentRegistry.h"
#include "shell/layout/CustomAnchorSetter.h"
#include "shell/layout/UIPopup.h"
#include "shell/layout/UIPopup_Position.h"
#include "shell/layout/UIPopup_Size.h"
#include "wsa/desktop/DesktopComponents.h"
#include "wsa/desktop/ManageScreenInCenter_Windows.h"
#include "wsa/desktop/NotificationHelper_WSA.h"
#include "wsa/desktop/WSA_PositionSet.h"

#include <gtest/gtest.h>

namespace tessivo {
namespace {

class DesktopAdaptersTest : public test::ShellFixture {
protected:
    // The tests add components by name, which works only once the names are registered.
    DesktopAdaptersTest() { RegisterDesktopComponents(); }
};

TEST_F(DesktopAdaptersTest, PositionSetTakesTheRectFromTheLayoutComponentsAndAppliesItsValuesInOrder)
{
    struct Case {
        int removeAds;
        bool afterInapp;
        Vec2 position;
    };
    // Only the second case has both ads removed and the switch on, so only there does
    // AfterInappPosition_L win over Position_L.
    const Case cases[] = {
        { 0, true, { 10, 20 } },
        { 1, true, { 30, 40 } }, // ads removed: the position for a screen without the banner
        { 1, false, { 10, 20 } },
    };
    for (const Case& c : cases) {
        // Gives each case its own number in a failure message: 1, 3 and 2 in the order above.
        SCOPED_TRACE(c.removeAds * 2 + c.afterInapp);
        // Set before the component exists, so it sees this case's value whenever it reads the
        // setting.
        settings.Set(setting::RemoveAds, c.removeAds);
        GameObject* o = scene.CreateObject("Panel", canvas);
        for (const char* name : { "CustomAnchorSetter", "UIPopup", "UIPopup_Position", "UIPopup_Size" })
            ASSERT_NE(ComponentRegistry::AddTo(*o, name), nullptr) << name;
        // Every switch on, from a template as a scene would carry it.
        auto* set = static_cast<WSA_PositionSet*>(ComponentRegistry::AddTo(*o, "WSA_PositionSet", {
            { "doUpdateAnchor", "true" }, { "Anchor_min_L", "0.1 0.2" }, { "Anchor_max_L", "0.9 0.8" },
            { "doUpdateOffset", "true" }, { "offsetMax_L", "-5 -6" }, { "offsetMin_L", "5 6" },
            { "doUpdatePivot", "true" }, { "Pivot_L", "0 1" },
            { "doUpdatePosition", "true" }, { "Position_L", "10 20" },
            { "doUpdateAfterInappPosition", c.afterInapp ? "true" : "false" }, { "AfterInappPosition_L", "30 40" },
            { "doUpdateSizeDelta", "true" }, { "size_L", "300 200" },
            { "doScaleObject", "true" }, { "setScale", "0.5 0.5 1" } }));
        ASSERT_NE(set, nullptr);
        Frame();
        // Called directly, so the test need not wait for the component's own delay.
        set->SetValueAfterDelay();
        Frame();
        // The four layout components must be gone, or they could go on setting the same rect.
        EXPECT_EQ(o->GetComponent<CustomAnchorSetter>(), nullptr);
        EXPECT_EQ(o->GetComponent<UIPopup>(), nullptr);
        EXPECT_EQ(o->GetComponent<UIPopup_Position>(), nullptr);
        EXPECT_EQ(o->GetComponent<UIPopup_Size>(), nullptr);
        const RectTransform& rect = RectOf(*o);
        EXPECT_EQ(rect.AnchorMin(), (Vec2 { 0.1f, 0.2f }));
        EXPECT_EQ(rect.AnchorMax(), (Vec2 { 0.9f, 0.8f }));
        // The size and position come after the offsets, so theirs stand.
        EXPECT_EQ(rect.Pivot(), (Vec2 { 0, 1 }));
        EXPECT_EQ(rect.AnchoredPosition(), c.position);
        // The offsets alone would give a size of offsetMax - offsetMin = (-10, -12), so 300 by 200
        // shows that the size was applied after them.
        EXPECT_EQ(rect.SizeDelta(), (Vec2 { 300, 200 }));
        EXPECT_EQ(rect.LocalScale(), (Vec3 { 0.5f, 0.5f, 1 }));
        o->Destroy();
        Frame();
    }
}

TEST_F(DesktopAdaptersTest, TheOtherAdaptersKeepTheirSettingsAndChangeNothing)
{
    GameObject* o = scene.CreateObject("Panel", canvas);
    // This size is the witness: it must still be 100 by 50 at the end, even though one adapter
    // carries a size of 7 by 8.
    RectOf(*o).SetSizeDelta({ 100, 50 });
    for (const char* name : { "WSA_ChangeScale", "WSA_ImageSet", "ChangeAnchorForWindows", "BackgroundMusic_WSA" })
        ASSERT_NE(ComponentRegistry::AddTo(*o, name), nullptr) << name;
    auto* centre = static_cast<ManageScreenInCenter_Windows*>(
        ComponentRegistry::AddTo(*o, "ManageScreenInCenter_Windows", { { "sizeDeltaValue", "7 8" } }));
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->sizeDeltaValue, (Vec2 { 7, 8 }));
    // The two steps bracket the delay: no call yet at 0.15 s, exactly one by 0.25 s.
    Step(0.15);
    EXPECT_EQ(centre->calls, 0);
    Step(0.1);
    EXPECT_EQ(centre->calls, 1) << "0.2 s after it was enabled";
    EXPECT_EQ(RectOf(*o).SizeDelta(), (Vec2 { 100, 50 }));
}

// Returns the same instant at each call, so the helper's fire time and the expected one, worked
// out separately, can be compared for equality.
struct FixedClock : WallClock {
    TimePoint Now() const override { return TimePoint(std::chrono::seconds(1'700'000'000)); }
};

TEST_F(DesktopAdaptersTest, TheToastDocumentHoldsItsTextsAsValues)
{
    FixedClock clock;
    provided.Provide<WallClock>(clock);
    NotificationHelper_WSA* helper = scene.CreateObject("NotificationHelper_WSA")->AddComponent<NotificationHelper_WSA>();
    ASSERT_NE(helper, nullptr);
    struct Case {
        std::string title, text, launch, image, document;
    };
    // The expected documents put attribute values in single quotes, so a quote in the launch or
    // image value has to be escaped. In element text the quote stays as it is, and only the angle
    // brackets and the ampersand are replaced.
    const Case cases[] = {
        { "Daily reward", "Your coins are waiting", "daily", "reward.png",
          "<toast launch='daily'><visual><binding template='ToastGeneric'><text>Daily reward</text>"
          "<text>Your coins are waiting</text><image placement='hero' src='ms-appx:///Assets/reward.png'/></binding></visual></toast>" },
        // A quote, a "<" or an "&" stay text: they cannot end a value or open an element.
        { "<'&", "a</text><text>b", "x' y='z", "a'.png",
          "<toast launch='x&apos; y=&apos;z'><visual><binding template='ToastGeneric'><text>&lt;'&amp;</text>"
          "<text>a&lt;/text&gt;&lt;text&gt;b</text><image placement='hero' src='ms-appx:///Assets/a&apos;.png'/></binding></visual></toast>" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // The last argument counts minutes: 90 must give a fire time an hour and a half after the
        // clock's time.
        const auto toast = helper->SetNotification(c.title, c.text, c.launch, c.image, 90);
        EXPECT_EQ(toast.document, c.document);
        EXPECT_EQ(toast.fireTime, clock.Now() + std::chrono::minutes(90));
    }
}

} // namespace
} // namespace tessivo
