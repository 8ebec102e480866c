#include "locale/LocaleComponents.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/TextMesh.h"
#include "engine/ui/Image.h"
#include "locale/LocaleManager.h"
#include "locale/LocalizationExtention.h"
#include "locale/mesh/LocaleText_Orbrin.h"

namespace tessivo {

namespace {
TextAnchor Mirrored(TextAnchor a)
{
    const int column = static_cast<int>(a) % 3, row = static_cast<int>(a) / 3;
    return static_cast<TextAnchor>(row * 3 + (2 - column));
}

// The id of a text a template shows instead of an id: in the current table, else the English one.
std::string IdOfShownText(LocaleManager& manager, const Text* text)
{
    if (!text || text->GetText().empty())
        return {};
    const std::string& id = manager.GetIDFromText(text->GetText());
    return id.empty() ? manager.GetIDFromEnglishText(text->GetText()) : id;
}
} // namespace

const PropertyTable& LocaleText_uGUI::Properties()
{
    static const PropertyTable table { PropertyOf<LocaleText_uGUI>::Field("txtID", &LocaleText_uGUI::txtID) };
    return table;
}

const PropertyTable& Locale_FormattedText::Properties()
{
    using P = PropertyOf<Locale_FormattedText>;
    static const PropertyTable table { P::Field("txtID", &Locale_FormattedText::txtID), P::Field("key", &Locale_FormattedText::key),
        P::Field("value", &Locale_FormattedText::value) };
    return table;
}

const PropertyTable& LocaleImage::Properties()
{
    using P = PropertyOf<LocaleImage>;
    static const PropertyTable table { P::Field("imageID", &LocaleImage::imageID), P::Field("loadFolderName", &LocaleImage::loadFolderName),
        P::Field("doOverrideNativeSize", &LocaleImage::doOverrideNativeSize) };
    return table;
}

const PropertyTable& ManageFontType::Properties()
{
    static const PropertyTable table { PropertyOf<ManageFontType>::Field("originalFont", &ManageFontType::originalFont) };
    return table;
}

void RegisterLocaleComponents()
{
    ComponentRegistry::Register<LocaleText_uGUI>("LocaleText_uGUI");
    ComponentRegistry::Register<Locale_FormattedText>("Locale_FormattedText");
    ComponentRegistry::Register<LocaleImage>("LocaleImage");
    ComponentRegistry::Register<ManageFontType>("ManageFontType");
    ComponentRegistry::Register<TextMesh>("TextMesh");
    ComponentRegistry::Register<LocaleText_Orbrin>("LocaleText_Orbrin");
}

void LocaleText_uGUI::Awake() { thisText = Owner().GetComponent<Text>(); }

void LocaleText_uGUI::OnEnable()
{
    m_changed = Connection(LocaleManager::OnLocaleChangedEvent, [this](const Locale&) { Render(); });
    LocaleManager* manager = LocaleManager::Instance();
    if (!manager)
        return;
    if (txtID.empty())
        txtID = IdOfShownText(*manager, thisText);
    Render();
}

void LocaleText_uGUI::OnDisable() { m_changed.Reset(); }

void LocaleText_uGUI::Render()
{
    LocaleManager* manager = LocaleManager::Instance();
    if (!manager || !thisText)
        return;
    const Locale& language = manager->currentLocale;
    if (language.languageName == "Hindi") {
        if (!Owner().GetComponent<ManageFontType>())
            Owner().AddComponent<ManageFontType>()->originalFont = thisText->Font();
    } else if (auto* font = Owner().GetComponent<ManageFontType>()) {
        thisText->SetFont(font->originalFont);
    }
    // Right-to-left languages read from the other edge of the label.
    if (language.IsRightToLeft()) {
        if (!m_alignment)
            m_alignment = thisText->Alignment();
        thisText->SetAlignment(Mirrored(*m_alignment));
    } else if (m_alignment) {
        thisText->SetAlignment(*m_alignment);
        m_alignment.reset();
    }
    if (!txtID.empty())
        LocalizationExtention::setTextWithID(thisText, txtID);
}

void Locale_FormattedText::Awake() { thisText = Owner().GetComponent<Text>(); }

void Locale_FormattedText::OnEnable()
{
    if (!thisText)
        return;
    m_changed = Connection(LocaleManager::OnLocaleChangedEvent, [this](const Locale&) { setText(); });
    LocaleManager* manager = LocaleManager::Instance();
    if (manager && txtID.empty())
        txtID = IdOfShownText(*manager, thisText);
    // Shown again when enabled once more, in case its value was set while it was hidden.
    if (manager && Started())
        setText();
}

void Locale_FormattedText::Start()
{
    if (LocaleManager::Instance())
        setText();
}

void Locale_FormattedText::OnDisable() { m_changed.Reset(); }

void Locale_FormattedText::setText()
{
    if (!thisText)
        thisText = Owner().GetComponent<Text>();
    if (txtID.empty())
        return;
    if (key.empty())
        LocalizationExtention::setTextWithID(thisText, txtID);
    else
        LocalizationExtention::setFormattedTextWithID(thisText, txtID, TextFormation(key, value));
}

void LocaleImage::Awake() { thisImage = Owner().GetComponent<Image>(); }

void LocaleImage::OnEnable()
{
    m_changed = Connection(LocaleManager::OnLocaleChangedEvent, [this](const Locale&) { Render(); });
    if (LocaleManager::Instance())
        Render();
}

void LocaleImage::OnDisable() { m_changed.Reset(); }

void LocaleImage::Render()
{
    LocaleManager* manager = LocaleManager::Instance();
    if (!manager || imageID.empty())
        return;
    const std::string sprite = manager->GetSpriteFromID(loadFolderName, imageID);
    if (sprite.empty() || !thisImage)
        return; // keeps its picture
    thisImage->SetSprite(sprite);
    if (doOverrideNativeSize)
        thisImage->SetNativeSize();
}

} // namespace tessivo
