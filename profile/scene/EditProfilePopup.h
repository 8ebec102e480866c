#pragma once

#include "core/Event.h"
#include "engine/Link.h"
#include "engine/Property.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "shell/ScreenBase.h"

#include <optional>
#include <string>

namespace tessivo {

// The popup "EditProfilePopup": the nickname in a text field with save and
// clear buttons, the player's picture and a way to the avatars of the
// customise shop. Save and clear stay off until the player edits; the name is
// cleaned before it is kept (UserProfileData::setUserNickName).
class EditProfilePopup final : public ScreenBase {
public:
    static constexpr const char* ScreenName = "EditProfilePopup";

    EditProfilePopup();

    void setProfilePicture();
    void OnAvatarChanged() { setProfilePicture(); }
    void OnSaveButtonPressed() { Run("OnSaveButton"); }
    void OnChangeAvatarButtonPressed() { Run("OnChangeAvatarButton"); }
    void OnCloseButtonPressed() { Run("OnCloseButton"); }
    void OnClearTextButtonPressed() { Run("OnClearTextButton"); }
    void OnEndEditOfUserName();

    const std::string& NickName() const { return nickName; }
    bool SaveEnabled() const { return m_saveEnabled; }

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetSaveLook(bool enabled);
    void OnValueChanged(const std::string& text);
    void OnEndEdit(const std::string& text);
    void OnSaveButton();
    void OnChangeAvatarButton();
    void OnClearTextButton();

    Link<InputField> m_inputField;
    Link<Button> m_saveButton;
    Link<Text> m_saveText; // the save button's "txt-send"
    Link<Button> m_ClearTextBTN;
    Link<Image> m_avatar;
    Link<Text> m_username_text;
    std::string nickName;
    std::optional<std::string> previousSp; // the picture shown last
    bool m_saveEnabled = false;
    Connections m_fieldListeners;
};

} // namespace tessivo
