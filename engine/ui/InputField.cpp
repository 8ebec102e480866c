/*
 * Runs a one-line text field: focus, typed text, text still being composed, and the clean-up both
 * go through. Changes to the text pass through Set, which cleans, compares, shows and then
 * notifies if asked. A file-wide reference holds the focused field, and Focus and Blur keep it in
 * step with the field's own flag, the platform's text entry and the event system's selection.
 * InsertText and Backspace do nothing without focus.
 */
#include "engine/ui/InputField.h"

#include "core/Locator.h"
#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace tessivo {

namespace {
// Shared by all fields: Focus points it at the new field and Blur resets it.
Ref<InputField> g_focused;
}

std::string CleanTypedText(const std::string& text, std::size_t limit)
{
    std::string out;
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t from = i;
        char32_t cp = 0;
        // Broken bytes are skipped, which relies on Next moving i forward even when it fails;
        // otherwise the loop would not end.
        if (!utf8::Next(text, i, cp))
            continue;
        if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0))
            continue; // one line only, and nothing that moves a terminal's cursor
        if ((cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069))
            continue; // embeddings, overrides and isolates would make the text read otherwise than typed
        // Tested after the filters, so dropped characters do not use up the limit.
        if (limit && count >= limit)
            break;
        out.append(text, from, i - from);
        ++count;
    }
    return out;
}

std::size_t Utf8Length(const std::string& text)
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp;
        if (utf8::Next(text, i, cp))
            ++n;
    }
    return n;
}

InputField* InputField::Focused() { return g_focused.Get(); }

void InputField::SetCharacterLimit(int limit)
{
    m_characterLimit = limit < 0 ? 0 : limit;
    // Lowering the limit cuts the present text: with limit 3, "hello" becomes "hel" and
    // OnValueChanged fires.
    if (m_characterLimit && Utf8Length(m_text) > std::size_t(m_characterLimit))
        Set(CleanTypedText(m_text, m_characterLimit), true);
}

void InputField::Set(const std::string& text, bool notify)
{
    std::string clean = CleanTypedText(text, std::size_t(m_characterLimit));
    // Compared after cleaning, so input that differs just by dropped characters neither redraws
    // nor notifies.
    if (clean == m_text)
        return;
    m_text = std::move(clean);
    Show();
    if (notify)
        OnValueChanged.Invoke(m_text);
}

void InputField::Show()
{
    // The composition is joined on for display alone; m_text stays as it was. The placeholder is
    // hidden through its alpha as soon as either part has content.
    if (Text* t = TextComponent())
        t->SetText(m_text + m_composition);
    if (Graphic* p = Placeholder())
        p->SetRenderAlpha(m_text.empty() && m_composition.empty() ? 1.f : 0.f);
}

void InputField::SetComposition(const std::string& utf8)
{
    std::string clean = m_focused ? CleanTypedText(utf8) : std::string();
    if (clean == m_composition)
        return;
    m_composition = std::move(clean);
    Show();
}

void InputField::Focus()
{
    if (m_focused || !IsActiveAndEnabled() || !IsInteractable())
        return;
    // The other field leaves first, so it switches text entry off and reports its OnEndEdit before
    // this one switches entry on.
    if (InputField* other = g_focused.Get(); other && other != this)
        other->Blur();
    m_focused = true;
    g_focused = this;
    Input::SetTextInputWanted(true);
    if (EventSystem* es = Locator::Find<EventSystem>())
        es->SetSelected(&Owner());
}

void InputField::Blur()
{
    if (!m_focused)
        return;
    // Cleared before the calls below, so a Blur that comes back from the selection change or an
    // OnEndEdit listener returns at once.
    m_focused = false;
    m_composition.clear();
    Show();
    if (g_focused.Get() == this) {
        g_focused.Reset();
        Input::SetTextInputWanted(false);
    }
    if (EventSystem* es = Locator::Find<EventSystem>(); es && es->Selected() == &Owner())
        es->SetSelected(nullptr);
    OnEndEdit.Invoke(m_text);
}

void InputField::InsertText(const std::string& utf8)
{
    if (!m_focused)
        return;
    // CleanTypedText reads 0 as no limit, so a full field has to return before room could become
    // 0. With limit 5 and 3 characters present, room is 2 and "abcd" adds "ab".
    std::size_t room = 0;
    if (m_characterLimit) {
        const std::size_t have = Utf8Length(m_text);
        if (have >= std::size_t(m_characterLimit))
            return;
        room = std::size_t(m_characterLimit) - have;
    }
    const std::string add = CleanTypedText(utf8, room);
    m_composition.clear(); // the input method committed what it composed
    // Set would return early on unchanged text, and the cleared composition would stay on screen.
    if (add.empty())
        Show();
    else
        Set(m_text + add, true);
}

void InputField::Backspace()
{
    if (!m_focused || m_text.empty())
        return;
    // Drop the whole last character, however many bytes it takes.
    std::size_t cut = m_text.size() - 1;
    // Continuation bytes have 10 as their top two bits. For "aé", three bytes long, cut goes from
    // 2 to 1, the lead byte of é, and "a" remains.
    while (cut > 0 && (static_cast<unsigned char>(m_text[cut]) & 0xC0) == 0x80)
        --cut;
    Set(m_text.substr(0, cut), true);
}

void InputField::OnPointerClick(PointerEventData& e) { Focus(); }

void InputField::OnDisable()
{
    Selectable::OnDisable();
    // A field that is switched off gives up focus and text entry, and OnEndEdit still fires if it
    // was focused.
    Blur();
}

const PropertyTable& InputField::Properties()
{
    using P = PropertyOf<InputField>;
    // Text set through this table does not fire OnValueChanged.
    static const PropertyTable table = Inherit(Selectable::Properties(), {
        P::Path("textComponent", &InputField::m_textComponent),
        P::Path("placeholder", &InputField::m_placeholder),
        P::Value("characterLimit", &InputField::CharacterLimit, &InputField::SetCharacterLimit),
        P::Value("text", &InputField::GetText, &InputField::SetTextWithoutNotify), // cut to the limit above
    });
    return table;
}

} // namespace tessivo
