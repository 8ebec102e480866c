/*
 * Keeps a UI label in step with the current language. OnEnable connects to the language event,
 * looks up an id from the shown text if none is set, and calls Render; the event calls Render
 * again until OnDisable drops the connection. Render settles font and alignment first and the text
 * last.
 */
#include "locale/LocaleText_uGUI.h"

#include "engine/GameObject.h"
#include "locale/LocaleManager.h"
#include "locale/LocalizationExtention.h"
#include "locale/ManageFontType.h"

namespace tessivo {

namespace {
TextAnchor Mirrored(TextAnchor a)
{
    // Anchors are numbered row by row in three columns: 3 is row 1, column 0 and becomes 1 * 3 + 2
    // = 5; the middle column stays put.
    const int column = static_cast<int>(a) % 3, row = static_cast<int>(a) / 3;
    return static_cast<TextAnchor>(row * 3 + (2 - column));
}
} // namespace

const PropertyTable& LocaleText_uGUI::Properties()
{
    static const PropertyTable table { PropertyOf<LocaleText_uGUI>::Field("txtID", &LocaleText_uGUI::txtID) };
    return table;
}

void LocaleText_uGUI::Awake() { thisText = Owner().GetComponent<Text>(); }

void LocaleText_uGUI::OnEnable()
{
    // Connected before the manager check, so a label enabled without a manager still renders at a
    // later change.
    m_changed = Connection(LocaleManager::OnLocaleChangedEvent, [this](const Locale&) { Render(); });
    LocaleManager* manager = LocaleManager::Instance();
    if (!manager)
        return;
    if (txtID.empty())
        txtID = LocalizationExtention::IdOfShownText(*manager, thisText);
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
        // Saved just once, so a second Hindi render keeps the first saved font.
        if (!Owner().GetComponent<ManageFontType>())
            Owner().AddComponent<ManageFontType>()->originalFont = thisText->Font();
    } else if (auto* font = Owner().GetComponent<ManageFontType>()) {
        thisText->SetFont(font->originalFont);
    }
    // Right-to-left languages read from the other edge of the label.
    if (language.IsRightToLeft()) {
        // Saved once as well; mirroring an already mirrored alignment would turn it back.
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

} // namespace tessivo
