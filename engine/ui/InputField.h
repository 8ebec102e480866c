#pragma once

#include "core/Event.h"
#include "engine/Link.h"
#include "engine/Property.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <string>

namespace tessivo {

// A one-line text entry. A tap focuses it; while focused the event system
// feeds it the platform's typed text and the Backspace and Return keys.
class InputField final : public Selectable, public IPointerClickHandler {
public:
    const std::string& GetText() const { return m_text; }
    void SetText(const std::string& text) { Set(text, true); }
    void SetTextWithoutNotify(const std::string& text) { Set(text, false); }
    // In characters (code points); 0 means no limit.
    int CharacterLimit() const { return m_characterLimit; }
    void SetCharacterLimit(int limit);

    Text* TextComponent() const { return m_textComponent.Get(Owner()); }
    void SetTextComponent(Text* text) { m_textComponent.Set(text); Show(); }
    void SetTextComponentPath(std::string path) { m_textComponent.SetPath(std::move(path)); }
    Graphic* Placeholder() const { return m_placeholder.Get(Owner()); }
    void SetPlaceholder(Graphic* g) { m_placeholder.Set(g); Show(); }
    void SetPlaceholderPath(std::string path) { m_placeholder.SetPath(std::move(path)); }

    bool IsFocused() const { return m_focused; }
    void Focus();
    // Leaves the field and reports the text through OnEndEdit.
    void Blur();

    // Typed text from the platform; control characters and broken UTF-8 are
    // dropped, and the limit is kept.
    void InsertText(const std::string& utf8);
    void Backspace();
    void Submit() { Blur(); }
    // What an input method is composing (Japanese kana before the kanji is
    // chosen, say): shown after the text, not part of it, gone when it commits.
    void SetComposition(const std::string& utf8);
    const std::string& Composition() const { return m_composition; }

    Event<const std::string&> OnValueChanged;
    Event<const std::string&> OnEndEdit;

    void OnPointerClick(PointerEventData& e) override;

    static InputField* Focused();

    static const PropertyTable& Properties();

protected:
    void OnDisable() override;

private:
    void Set(const std::string& text, bool notify);
    void Show();

    std::string m_text;
    std::string m_composition;
    int m_characterLimit = 0;
    bool m_focused = false;
    mutable Link<Text> m_textComponent;
    mutable Link<Graphic> m_placeholder;
};

// Keeps whole valid UTF-8 characters that are neither control characters nor direction
// overrides or isolates, at most limit of them (0: all).
std::string CleanTypedText(const std::string& utf8, std::size_t limit = 0);
std::size_t Utf8Length(const std::string& utf8);

} // namespace tessivo
