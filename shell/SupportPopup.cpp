/*
 * Runs the support form: it watches an e-mail field, a message field and a topic list, and uploads
 * the three once they pass the checks. Each edit goes through OnValueChange, which clears error
 * marks and decides whether the send button is enabled. A press goes through ButtonPair to
 * OnSendButton, which does the strict checks and starts the upload; OnSent then either closes the
 * form and shows a note, or marks the failure and keeps the text. m_sending spans the time between
 * upload and answer and blocks a second send.
 */
#include "shell/SupportPopup.h"

#include "core/Locator.h"
#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Templates.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "locale/LocalizationExtention.h"
#include "online/SupportUpload.h"
#include "online/IfAlive.h"
#include "services/links/ConnectivityLink.h"
#include "shell/ButtonPair.h"
#include "shell/StackManager.h"

// Has to come before the include: it makes the plain pcre2_ names mean the 8-bit library, which
// matches the UTF-8 bytes of std::string.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace tessivo {

namespace {

// Two or more word characters or hyphens, one ASCII letter, or dotted groups;
// then "@" and a dotted address or dotted labels ending in 2 to 24 ASCII
// letters, digits or hyphens. "\w" is any Unicode word character.
constexpr const char* MatchEmailPattern =
    R"(^(([\w-]+\.)+[\w-]+|([a-zA-Z]{1}|[\w-]{2,}))@((([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])\.([0-1]?)"
    R"([0-9]{1,2}|25[0-5]|2[0-4][0-9])\.([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])\.([0-1]?)"
    R"([0-9]{1,2}|25[0-5]|2[0-4][0-9])){1}|([a-zA-Z0-9]+[\w-]+\.)+[a-zA-Z]{1}[a-zA-Z0-9-]{1,23})$)";

// The pattern backtracks without bound on long dotted texts that fail late;
// a typed text must never freeze the game, so a match gives up after this
// many steps and counts as no address.
constexpr std::uint32_t kMatchLimit = 200000;

const Color kPromptColour { 0.82f, 0.65f, 0.476f, 1 };
const Color kChosenColour { 0.21f, 0.21f, 0.21f, 1 };
constexpr float kReadyOutline = 2.5f;

// With no ConnectivityLink registered the form counts as offline.
bool Online()
{
    auto* connectivity = Locator::Find<ConnectivityLink>();
    return connectivity && connectivity->IsInternetAvailable();
}

// Covers the Unicode spaces as well as the ASCII ones, such as the no-break space 0xA0 and the
// ideographic space 0x3000. The zero-width space 0x200B lies just past the 0x2000 to 0x200A range
// and is not trimmed.
bool IsSpace(char32_t c)
{
    return c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A)
        || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

void SetActive(GameObject* object, bool active)
{
    if (object)
        object->SetActive(active);
}

// Owns the compiled pattern and its match context and frees both. A code of null records that
// compilation failed, and IsEmail then refuses every text.
struct CompiledPattern {
    pcre2_code* code = nullptr;
    pcre2_match_context* context = nullptr;
    CompiledPattern()
    {
        int error = 0;
        PCRE2_SIZE at = 0;
        code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(MatchEmailPattern), PCRE2_ZERO_TERMINATED,
                             PCRE2_UTF | PCRE2_UCP | PCRE2_DOLLAR_ENDONLY, &error, &at, nullptr);
        if (!code)
            Log::Error("support: the e-mail pattern does not compile (", error, " at ", at, ")");
        context = pcre2_match_context_create(nullptr);
        pcre2_set_match_limit(context, kMatchLimit);
    }
    ~CompiledPattern()
    {
        pcre2_match_context_free(context);
        pcre2_code_free(code);
    }
};

} // namespace

bool SupportPopup::IsEmail(const std::string& email)
{
    // Compiled on the first call and kept, since compiling at each check would be wasted work.
    static const CompiledPattern pattern;
    if (!pattern.code)
        return false;
    // Made from the pattern, the match data has room for all its groups, so a match returns a
    // count above 0. No match, broken UTF-8 and the step limit all return negative values.
    pcre2_match_data* match = pcre2_match_data_create_from_pattern(pattern.code, nullptr);
    const int found = pcre2_match(pattern.code, reinterpret_cast<PCRE2_SPTR>(email.data()), email.size(), 0, 0, match, pattern.context);
    pcre2_match_data_free(match);
    if (found == PCRE2_ERROR_MATCHLIMIT)
        Log::Info("support: the e-mail check gave up on a long text; not an address");
    return found > 0; // broken UTF-8 is an error, so no address either
}

// Removes whitespace at both ends, one whole character at a time. For "  a " the first loop sets
// begin to 2, the second moves end from 4 to 3, and "a" remains. A text of nothing but spaces
// moves begin to the end and comes out empty. Bytes that do not decode stop the trimming and are
// kept.
std::string SupportPopup::Trim(const std::string& text)
{
    std::size_t begin = 0, end = text.size();
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        const std::size_t from = i;
        if (!utf8::Next(text, i, c) || !IsSpace(c)) {
            begin = from;
            break;
        }
        begin = i;
    }
    // From the back: step to each character's first byte.
    while (end > begin) {
        // Bytes of the form 10xxxxxx continue a character. The ideographic space is E3 80 80, so
        // from steps back two bytes to E3 before decoding.
        std::size_t from = end - 1;
        while (from > begin && (static_cast<unsigned char>(text[from]) & 0xC0) == 0x80)
            --from;
        std::size_t i = from;
        char32_t c = 0;
        if (!utf8::Next(text, i, c) || !IsSpace(c))
            break;
        end = from;
    }
    return text.substr(begin, end - begin);
}

SupportPopup::SupportPopup()
{
    Action("OnCloseButton", [this] { OnCloseButton(); });
    ReportState([this] {
        // An unresolved link reports as not shown, and so does an object hidden by a parent.
        auto shown = [this](Link<GameObject>& link) {
            GameObject* o = link.Get(Owner());
            return o && o->ActiveInHierarchy();
        };
        InputField* email = m_email.Get(Owner());
        InputField* message = m_message.Get(Owner());
        Button* send = m_sendButton.Get(Owner());
        return nlohmann::json {
            { "email", email ? email->GetText() : std::string() },
            { "message", message ? message->GetText() : std::string() },
            { "topic", m_dropdownIndex },
            { "focused", email && email->IsFocused() ? "email" : message && message->IsFocused() ? "message" : "" },
            { "ready", send && send->Interactable() },
            { "sending", m_sending },
            { "emailFailed", shown(m_emailFailed) },
            { "contentFailed", shown(m_contentFailed) },
            { "dropDownFailed", shown(m_dropDownFailed) },
            { "sendFailed", shown(m_sendFailed) },
        };
    });
}

void SupportPopup::OnEnable()
{
    ScreenBase::OnEnable();
    if (InputField* email = m_email.Get(Owner()))
        email->Focus();
    // Read once: the topics stay in the language the form was opened in.
    m_dropdownOptions.clear();
    // The first entry is the prompt, not a topic: index 0 is refused when sending.
    for (const char* id : { "txt_support_type1", "txt_support_type2", "txt_support_type3", "txt_support_type4" })
        m_dropdownOptions.push_back(LocalizationExtention::GetTextFromID(id));

    auto field = [this](Link<InputField>& link) {
        if (InputField* f = link.Get(Owner()))
            m_connections.Add(f->OnValueChanged, [this](const std::string&) { OnValueChange(); });
    };
    field(m_email);
    field(m_message);
    if (Dropdown* dropdown = m_dropdown.Get(Owner()))
        m_connections.Add(dropdown->OnValueChanged, [this](int index) { Dropdown_ChangedIndex(index); });
    // Send is refused outright while a send is under way, before the gate is asked.
    if (Button* send = m_sendButton.Get(Owner()))
        m_connections.Add(send->OnClick, [this] { OnSendButtonPressed(); });
}

void SupportPopup::Start()
{
    // Again here: on the first enable the field itself is not enabled yet when the form is.
    if (InputField* email = m_email.Get(Owner()))
        email->Focus();
    // The list is filled here rather than in OnEnable, so enabling the form again does not append
    // the options a second time.
    if (Dropdown* dropdown = m_dropdown.Get(Owner())) {
        for (const std::string& option : m_dropdownOptions)
            dropdown->AddOption({ option, {} });
        // Set without notifying, so Dropdown_ChangedIndex does not run; the OnValueChange call at
        // the end sets the first state of the send button instead.
        dropdown->SetValueWithoutNotify(m_dropdownIndex);
    }
    Invoke("CenterTexts", 0.5, [this] {
        for (Link<InputField>* link : { &m_email, &m_message })
            if (InputField* f = link->Get(Owner()); f && f->TextComponent())
                RectOf(f->TextComponent()->Owner()).SetPivot({ 0.5f, 0.5f });
    });
    OnValueChange();
}

void SupportPopup::Dropdown_ChangedIndex(int index)
{
    m_dropdownIndex = index;
    if (Text* caption = m_txtDropdownPlaceholder.Get(Owner()))
        caption->SetColor(index == 0 ? kPromptColour : kChosenColour);
    // Going back to the prompt leaves an existing error mark alone; a real topic clears it.
    if (index != 0)
        SetActive(m_dropDownFailed.Get(Owner()), false);
    OnValueChange();
}

// Clears the marks of fields that are now filled but sets none; that is left to OnSendButton. The
// e-mail test here is loose: "ab" is long enough to enable the button, and the full pattern is
// applied on sending. The message is not trimmed, so a single space counts as content.
void SupportPopup::OnValueChange()
{
    InputField* email = m_email.Get(Owner());
    InputField* message = m_message.Get(Owner());
    const bool hasEmail = email && Utf8Length(Trim(email->GetText())) > 1;
    const bool hasMessage = message && !message->GetText().empty();
    const bool hasTopic = m_dropdownIndex != 0;
    if (hasEmail)
        SetActive(m_emailFailed.Get(Owner()), false);
    if (hasMessage)
        SetActive(m_contentFailed.Get(Owner()), false);
    if (hasTopic)
        SetActive(m_dropDownFailed.Get(Owner()), false);
    SetReady(hasEmail && hasMessage && hasTopic);
}

void SupportPopup::SetReady(bool ready)
{
    // Edits made during an upload also end up here, and without this test they would enable the
    // button again.
    ready = ready && !m_sending;
    if (Button* send = m_sendButton.Get(Owner()))
        send->SetInteractable(ready);
    if (Text* label = m_sendLabel.Get(Owner()))
        label->SetOutlineWidth(ready ? kReadyOutline : 0);
}

void SupportPopup::OnCloseButton()
{
    // Only this form: a close that waited while another screen opened over it leaves that one alone.
    if (!ButtonPair::IsOnTop(Owner().Name()))
        return;
    // True passes over the input gates, so the button can close the form where a back press would
    // be refused.
    if (StackManager* stack = StackManager::Instance())
        stack->OnBackButtonPressed(true);
}

void SupportPopup::OnSendButtonPressed()
{
    if (m_sending)
        return;
    ButtonPair::Press(*this, "OnSendButton", [this] { OnSendButton(); });
}

void SupportPopup::OnSendButton()
{
    // Tested again because m_sending is set only further down: a second press that got past the
    // first test before then stops here.
    if (m_sending)
        return;
    // Offline, the form stays as it is, with its text and marks untouched.
    if (!Online()) {
        if (StackManager* stack = StackManager::Instance())
            stack->SpawnUIScreen("ConnectionLostPopup", false, true);
        return;
    }
    InputField* emailField = m_email.Get(Owner());
    InputField* messageField = m_message.Get(Owner());
    const std::string email = Trim(emailField ? emailField->GetText() : std::string());
    const std::string message = messageField ? messageField->GetText() : std::string();
    // The length is tested first, which spares the pattern match for an empty or one-character
    // entry.
    const bool emailValid = Utf8Length(email) > 1 && IsEmail(email);
    SetActive(m_emailFailed.Get(Owner()), !emailValid);
    SetActive(m_contentFailed.Get(Owner()), message.empty());
    SetActive(m_sendFailed.Get(Owner()), false);
    // The e-mail and message marks are already set by now, so one press shows all the problems
    // together. The upper bound protects the lookup below: with four options, indices 1 to 3 pass.
    if (m_dropdownIndex == 0 || m_dropdownIndex >= int(m_dropdownOptions.size())) {
        SetActive(m_dropDownFailed.Get(Owner()), true);
        return;
    }
    SetActive(m_dropDownFailed.Get(Owner()), false);
    if (!emailValid || message.empty())
        return;

    // Set before the upload starts, so that a callback arriving at once would clear it last.
    // SetReady is called after it and disables the button.
    m_sending = true;
    SetReady(false);
    // The callback uses this, and the form can be closed while the upload runs, so it is tied to
    // m_alive. The topic is sent as the text shown in the list, not as an index.
    Locator::Get<SupportUpload>().SendSupportDataToAWS(email, message, m_dropdownOptions[std::size_t(m_dropdownIndex)],
                                                          IfAlive(m_alive, [this](bool sent) { OnSent(sent); }));
}

void SupportPopup::OnSent(bool sent)
{
    // Must be cleared before OnValueChange, because SetReady keeps the button disabled while it is
    // set.
    m_sending = false;
    if (!sent) {
        // Nothing is lost: the form keeps what was typed, and says so.
        Log::Info("support: the message was not sent");
        // This mark stays through further typing and is taken down by the next send that passes
        // the online check.
        SetActive(m_sendFailed.Get(Owner()), true);
        OnValueChange();
        return;
    }
    OnCloseButton();
    ShowConfirmation();
}

// The note hangs from the UI canvas rather than from the form, so closing the form does not take
// it along. It bypasses the stack, so back presses do not reach it. Without a stack, a canvas or
// the template, no note appears.
void SupportPopup::ShowConfirmation()
{
    StackManager* stack = StackManager::Instance();
    GameObject* canvas = stack ? stack->UICanvas() : nullptr;
    GameObject* note = canvas ? Templates::Instantiate("SupportNotification", canvas, &GetScene()) : nullptr;
    if (!note)
        return;
    note->SetName("Support_Notification");
    RectTransform& rt = RectOf(*note);
    rt.SetSizeDelta({ 0, 0 });
    rt.SetAnchoredPosition({ 0, 0 });
    rt.SetLocalScale({ 1, 1, 1 });
}

const PropertyTable& SupportPopup::Properties()
{
    using P = PropertyOf<SupportPopup>;
    // The keys are separate from the field names: "okText" fills m_sendLabel, so renaming a field
    // must leave its key unchanged.
    static const PropertyTable table {
        P::Path("EmailText", &SupportPopup::m_email),
        P::Path("MessageText", &SupportPopup::m_message),
        P::Path("dropdown", &SupportPopup::m_dropdown),
        P::Path("txtDropdownPlaceholder", &SupportPopup::m_txtDropdownPlaceholder),
        P::Path("sendButton", &SupportPopup::m_sendButton),
        P::Path("okText", &SupportPopup::m_sendLabel),
        P::Path("EmailFailed", &SupportPopup::m_emailFailed),
        P::Path("ContentFailed", &SupportPopup::m_contentFailed),
        P::Path("DropDownFailed", &SupportPopup::m_dropDownFailed),
        P::Path("SendFailed", &SupportPopup::m_sendFailed),
    };
    return table;
}

} // namespace tessivo
