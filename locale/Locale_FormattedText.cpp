/*
 * Shows a table text with one placeholder filled in. Start shows it the first time, OnEnable each
 * later time, and the language event while it is enabled; all of them end in setText, which reads
 * txtID, key and value as they are at that moment.
 */
#include "locale/Locale_FormattedText.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "locale/LocaleManager.h"
#include "locale/LocalizationExtention.h"

namespace tessivo {

const PropertyTable& Locale_FormattedText::Properties()
{
    using P = PropertyOf<Locale_FormattedText>;
    static const PropertyTable table { P::Field("txtID", &Locale_FormattedText::txtID), P::Field("key", &Locale_FormattedText::key),
        P::Field("value", &Locale_FormattedText::value) };
    return table;
}

void Locale_FormattedText::Awake() { thisText = Owner().GetComponent<Text>(); }

void Locale_FormattedText::OnEnable()
{
    // Without a Text there is no connection either, so language changes pass this label by.
    if (!thisText)
        return;
    m_changed = Connection(LocaleManager::OnLocaleChangedEvent, [this](const Locale&) { setText(); });
    LocaleManager* manager = LocaleManager::Instance();
    if (manager && txtID.empty())
        txtID = LocalizationExtention::IdOfShownText(*manager, thisText);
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
    // Covers a call that comes before Awake has filled thisText.
    if (!thisText)
        thisText = Owner().GetComponent<Text>();
    if (txtID.empty())
        return;
    // An empty key means there is no placeholder to fill.
    if (key.empty())
        LocalizationExtention::setTextWithID(thisText, txtID);
    else
        LocalizationExtention::setFormattedTextWithID(thisText, txtID, TextFormation(key, value));
}

} // namespace tessivo
