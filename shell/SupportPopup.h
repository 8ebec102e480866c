#pragma once

#include "engine/Link.h"
#include "engine/Property.h"
#include "shell/ScreenBase.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tessivo {

class Button;
class Dropdown;
class InputField;
class Text;

// The contact form: an e-mail address, a topic from a list and a message.
// Send checks the three, hands them to the cloud-profile manager and, once it
// reports the item stored, closes and shows the confirmation; a send that
// fails leaves the form as it was with an error line.
class SupportPopup final : public ScreenBase {
public:
    SupportPopup();

    // The topic's entry: 0 is the prompt and means none is chosen.
    void Dropdown_ChangedIndex(int index);
    // Either field changed: markers that no longer apply go, and the send
    // button is ready once all three inputs are there.
    void OnValueChange();
    void OnCloseButtonPressed() { Run("OnCloseButton"); }
    void OnSendButtonPressed();

    // The whole text is an e-mail address by the form's pattern.
    static bool IsEmail(const std::string& email);
    // Leading and trailing white space gone, Unicode spaces included.
    static std::string Trim(const std::string& text);

    const std::vector<std::string>& dropdownOptions() const { return m_dropdownOptions; }
    int dropdownIndex() const { return m_dropdownIndex; }
    bool Sending() const { return m_sending; }

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void Start() override;

private:
    void OnCloseButton();
    void OnSendButton();
    void OnSent(bool sent);
    void ShowConfirmation();
    void SetReady(bool ready);

    Link<InputField> m_email;
    Link<InputField> m_message;
    Link<Dropdown> m_dropdown;
    Link<Text> m_txtDropdownPlaceholder;
    Link<Button> m_sendButton;
    Link<Text> m_sendLabel; // "ok_text": its outline marks the button ready
    Link<GameObject> m_emailFailed, m_contentFailed, m_dropDownFailed;
    Link<GameObject> m_sendFailed;

    std::vector<std::string> m_dropdownOptions;
    int m_dropdownIndex = 0;
    bool m_sending = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true); // a late answer finds the form gone
};

} // namespace tessivo
