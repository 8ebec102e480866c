/*
 * Drives the nickname and picture popup through its own widgets. The fixture spawns it on the
 * screen stack and steps the scene, then the tests type, click and raise shop events. Results are
 * read from the popup, the profile, the recorded cloud updates and the toasts on the canvas. A
 * nickname under test goes into the profile before Open, because the field is expected to be
 * filled when Open returns.
 */
#include "ProfileSceneFixture.h"

#include "economy/CustomizeShopEvents.h"
#include "engine/ui/Templates.h"
#include "profile/scene/EditProfilePopup.h"

namespace tessivo::test {

namespace {

class EditProfilePopupTest : public ProfileSceneFixture {
protected:
    // Has to run before ButtonAt and Enabled, which look up their paths below the object stored
    // here.
    void Open()
    {
        object = stack->SpawnUIScreen("EditProfilePopup", false, true);
        popup = object->GetComponent<EditProfilePopup>();
        field = object->Find("MainContent/Form/NickField")->GetComponent<InputField>();
        Step(0.5);
    }
    Button* ButtonAt(const char* path) { return object->Find(path)->GetComponent<Button>(); }
    // Alpha must be exactly 1, so a button that is clickable but still partly faded counts as
    // disabled.
    bool Enabled(const char* path) { return ButtonAt(path)->Interactable() && ButtonAt(path)->Owner().GetComponent<Image>()->GetColor().a == 1; }
    int Toasts()
    {
        int count = 0;
        // Each match adds 1. A toast already being destroyed is left out even while it is still a
        // child of the canvas.
        for (std::size_t i = 0; i < canvas->ChildCount(); ++i)
            count += canvas->Child(i)->Name() == "ProfileUpdateNotification" && !canvas->Child(i)->IsDestroying();
        return count;
    }

    GameObject* object = nullptr;
    EditProfilePopup* popup = nullptr;
    InputField* field = nullptr;
    static constexpr const char* kSave = "MainContent/Form/btn_Save";
    static constexpr const char* kClear = "MainContent/Form/NickField/btn_Clear";
};

} // namespace

TEST_F(EditProfilePopupTest, SaveAndClearWaitForAnEdit)
{
    // The text "NA" counts as no nickname, so it must not show up in the field.
    profile->_UserProfileData->_UserNickName = "NA";
    profile->_UserProfileData->_UserName = "Guest123456";
    Open();
    EXPECT_EQ(field->GetText(), "Guest123456") << "the user name when there is no nickname";
    EXPECT_FALSE(Enabled(kSave));
    EXPECT_FALSE(Enabled(kClear));

    field->SetText("Guest12345");
    EXPECT_TRUE(Enabled(kSave));
    EXPECT_TRUE(Enabled(kClear));
    field->SetText("");
    EXPECT_FALSE(Enabled(kSave)) << "nothing typed, nothing to save";

    field->Focus();
    field->SetText("Ann");
    field->Blur();
    EXPECT_EQ(popup->NickName(), "Ann");
    ButtonAt(kClear)->OnClick.Invoke();
    Step(1);
    EXPECT_EQ(field->GetText(), "");
    EXPECT_EQ(popup->NickName(), "");
    EXPECT_FALSE(Enabled(kSave));
}

TEST_F(EditProfilePopupTest, SavingKeepsTheCleanNameClosesAndShowsTheToast)
{
    profile->_UserProfileData->_UserNickName = "Old";
    Open();
    EXPECT_EQ(field->GetText(), "Old");
    field->Focus();
    // Two leading spaces and the trailing tab and space must go, while the inner space stays: the
    // result is "Mira Star".
    field->SetText("  Mira Star\t ");
    field->Blur();
    ButtonAt(kSave)->OnClick.Invoke();
    Step(0.6);
    EXPECT_EQ(profile->_UserProfileData->_UserNickName, "Mira Star");
    ASSERT_FALSE(cloud.updates.empty());
    EXPECT_EQ(cloud.updates.back().values[0].fieldValue, "Mira Star");
    EXPECT_NE(stack->PeekScreenName(), "EditProfilePopup");
    EXPECT_EQ(Toasts(), 1);
}

TEST_F(EditProfilePopupTest, EachNewPictureWhileOpenShowsTheToast)
{
    Open();
    EXPECT_EQ(Toasts(), 0) << "the first picture is no change";
    CustomizeShopEvents::AvatarChanged();
    EXPECT_EQ(Toasts(), 0) << "the same picture again";
    // Only a changed image value raises a toast; "3" also selects the sprite "avatar_3".
    profile->playerAvatarImage = "3";
    CustomizeShopEvents::AvatarChanged();
    EXPECT_EQ(Toasts(), 1);
    EXPECT_EQ(object->Find("MainContent/Picture/img_avatar")->GetComponent<Image>()->Sprite(), "avatar_3");
    EXPECT_TRUE(object->Find("MainContent/Picture/btn_ChangeAvatar")->ActiveSelf()) << "the shop's screen exists";
}

} // namespace tessivo::test
