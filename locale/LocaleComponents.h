#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Property.h"
#include "engine/ui/Text.h"

#include <optional>
#include <string>

namespace tessivo {

class Image;
struct Locale;

// A label that shows the text of txtID and shows it again at every language
// change while it is enabled. A template may give the English text instead of
// an id: the id is then looked up from it.
class LocaleText_uGUI : public Component {
public:
    static const PropertyTable& Properties();

    std::string txtID;
    Text* thisText = nullptr;

    void Render();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Connection m_changed;
    std::optional<TextAnchor> m_alignment; // as the template set it, while a right-to-left language mirrors it
};

// A label with one placeholder: txtID's text with every key replaced by value.
class Locale_FormattedText : public Component {
public:
    static const PropertyTable& Properties();

    std::string txtID;
    std::string key;
    std::string value;
    Text* thisText = nullptr;

    void setText(); // shows it now

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    Connection m_changed;
};

// A picture that changes with the language: the sprite folder/imageID_CODE of
// the current language, when the game has one.
class LocaleImage : public Component {
public:
    static const PropertyTable& Properties();

    std::string imageID;
    std::string loadFolderName;
    bool doOverrideNativeSize = false;
    Image* thisImage = nullptr;

    void Render();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Connection m_changed;
};

// The font a label had before it was first shown in Hindi, given back when it
// is shown in another language again.
class ManageFontType : public Component {
public:
    static const PropertyTable& Properties();

    std::string originalFont;
};

// Makes the localisation's components known to templates (LocaleText_uGUI
// with its txtID, Locale_FormattedText, LocaleImage
// and ManageFontType), and the text meshes with theirs.
void RegisterLocaleComponents();

} // namespace tessivo
