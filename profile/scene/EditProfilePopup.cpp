/*
 * Lets the player edit the nickname and shows the current avatar. Finished edits pass from the
 * text field through its listeners into nickName, which saving hands to the profile, while the
 * save and clear buttons share one enabled state. The picture is refreshed on opening and on the
 * shop's avatar event, and a picture different from the one shown before raises a notification.
 */
#include "profile/scene/EditProfilePopup.h"

#include "economy/CustomizeShopEvents.h"
#include "economy/CustomizeShopTabs.h"
#include "economy/Origin.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "profile/UserProfile.h"
#include "profile/scene/AvatarSprite.h"
#include "profile/scene/UserDataManager.h"
#include "shell/StackManager.h"

namespace tessivo {

namespace {
// The text "NA" counts as no name, just like an empty string.
bool Named(const std::string& name) { return !name.empty() && name != "NA"; }

void CloseTop()
{
    if (StackManager* stack = StackManager::Instance())
        stack->OnBackButtonPressed(true);
}
} // namespace

EditProfilePopup::EditProfilePopup()
{
    // A name typed and saved without leaving the field counts as edited too.
    Action("OnSaveButton", [this] { OnSaveButton(); }, [this] {
        // An empty field leaves nickName as it was.
        if (InputField* field = m_inputField.Get(Owner()); field && !field->GetText().empty())
            nickName = field->GetText();
    });
    Action("OnChangeAvatarButton", [this] { OnChangeAvatarButton(); });
    Action("OnCloseButton", [] { CloseTop(); });
    Action("OnClearTextButton", [this] { OnClearTextButton(); });
    ReportState([this] {
        InputField* f = m_inputField.Get(Owner());
        return nlohmann::json { { "field", f ? f->GetText() : "" }, { "nickName", nickName }, { "saveEnabled", m_saveEnabled },
                                { "picture", previousSp.value_or("") } };
    });
}

void EditProfilePopup::OnEnable()
{
    ScreenBase::OnEnable();
    m_connections.Add(CustomizeShopEvents::OnAvatarChanged, [this] { OnAvatarChanged(); });
    setProfilePicture();
    SetSaveLook(false);
    InputField* field = m_inputField.Get(Owner());
    if (const UserProfile* profile = UserProfile::Instance(); profile && field) {
        const UserProfileData& record = *profile->_UserProfileData;
        // The nickname wins over the user name; if neither is set, the field is not touched.
        if (Named(record._UserNickName))
            field->SetText(record._UserNickName);
        else if (Named(record._UserName))
            field->SetText(record._UserName);
    }
    // Added after the field is filled, so save and clear wait for an edit.
    if (field) {
        m_fieldListeners.Add(field->OnValueChanged, [this](const std::string& text) { OnValueChanged(text); });
        m_fieldListeners.Add(field->OnEndEdit, [this](const std::string& text) { OnEndEdit(text); });
    }
}

void EditProfilePopup::OnDisable()
{
    ScreenBase::OnDisable();
    // Each opening adds the listeners again, so without this a reopened popup would handle every
    // edit twice.
    m_fieldListeners.Clear();
}

void EditProfilePopup::SetSaveLook(bool enabled)
{
    m_saveEnabled = enabled;
    // When off, save, its label and clear all fade to a fifth of their opacity.
    const Color look = Color { 1, 1, 1, enabled ? 1.0f : 0.2f };
    if (Button* save = m_saveButton.Get(Owner())) {
        save->SetInteractable(enabled);
        if (Image* image = save->Owner().GetComponent<Image>())
            image->SetColor(look);
    }
    if (Text* label = m_saveText.Get(Owner()))
        label->SetColor(look);
    if (Button* clear = m_ClearTextBTN.Get(Owner())) {
        clear->SetInteractable(enabled);
        if (Image* image = clear->Owner().GetComponent<Image>())
            image->SetColor(look);
    }
}

void EditProfilePopup::OnValueChanged(const std::string& text) { SetSaveLook(!text.empty()); }

void EditProfilePopup::OnEndEdit(const std::string& text)
{
    // Leaving the field empty does not erase nickName, it only turns the buttons off.
    if (text.empty()) {
        SetSaveLook(false);
        return;
    }
    nickName = text;
    SetSaveLook(true);
    OnEndEditOfUserName();
}

void EditProfilePopup::OnEndEditOfUserName()
{
    if (Text* name = m_username_text.Get(Owner())) {
        // Switching off and on makes the label go through a fresh enable; it ends up active even
        // if it was hidden before.
        name->Owner().SetActive(false);
        name->Owner().SetActive(true);
    }
}

void EditProfilePopup::setProfilePicture()
{
    const UserProfile* profile = UserProfile::Instance();
    const std::string picture = AvatarSprite(profile ? profile->GetProfilePicture() : std::string());
    if (Image* avatar = m_avatar.Get(Owner()))
        avatar->SetSprite(picture);
    // An unset previousSp never equals a string, so the first picture gets past this test and the
    // next one keeps it from being announced. Later, a refresh with the same picture ends here and
    // only a different one notifies.
    if (previousSp == picture)
        return;
    if (previousSp)
        if (UserDataManager* store = UserDataManager::instance())
            store->ShowProfileUpdatedNotification();
    previousSp = picture;
}

void EditProfilePopup::OnSaveButton()
{
    if (UserProfile* profile = UserProfile::Instance())
        profile->_UserProfileData->setUserNickName(nickName);
    CloseTop();
    if (UserDataManager* store = UserDataManager::instance())
        store->ShowProfileUpdatedNotification();
}

void EditProfilePopup::OnChangeAvatarButton()
{
    StackManager* stack = StackManager::Instance();
    if (!stack)
        return;
    // Set before the spawn, so the origin is already in place while the shop opens.
    if (UserProfile* profile = UserProfile::Instance())
        profile->origin = Origin::profile;
    if (GameObject* shop = stack->SpawnUIScreen(CustomizeShopTabs::ScreenName, false, 0, true, false))
        if (auto* tabs = shop->GetComponent<CustomizeShopTabs>())
            tabs->setTab(Origin::profile); // the shop opens on its avatars
}

void EditProfilePopup::OnClearTextButton()
{
    if (InputField* field = m_inputField.Get(Owner()))
        field->SetText("");
    // Needed besides emptying the field, because OnEndEdit ignores empty text and the old name
    // would otherwise stay in nickName.
    nickName.clear();
}

const PropertyTable& EditProfilePopup::Properties()
{
    using P = PropertyOf<EditProfilePopup>;
    using E = EditProfilePopup;
    static const PropertyTable table {
        P::Path("inputField", &E::m_inputField), P::Path("saveButton", &E::m_saveButton), P::Path("saveText", &E::m_saveText),
        P::Path("ClearTextBTN", &E::m_ClearTextBTN), P::Path("avatar", &E::m_avatar), P::Path("username_text", &E::m_username_text),
    };
    return table;
}

} // namespace tessivo
