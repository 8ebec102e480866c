/*
 * Puts table texts on labels. The setters by id ask the current LocaleManager for the text, stop
 * if the label is null or the text is empty, fill in placeholders and then set the label. On UI
 * texts the id is also written to the label's LocaleText_uGUI, which renders it again at a
 * language change. The setTextWithkey pair goes through a Locale_FormattedText instead, which
 * keeps key and value for later.
 */
#include "locale/LocalizationExtention.h"

#include "engine/GameObject.h"
#include "engine/TextMesh.h"
#include "engine/ui/Text.h"
#include "locale/LocaleManager.h"
#include "locale/LocaleText_uGUI.h"
#include "locale/Locale_FormattedText.h"

namespace tessivo {

namespace {
std::string LabelText(const std::string& id)
{
    LocaleManager* manager = LocaleManager::Instance();
    return manager ? manager->LabelText(id) : std::string {};
}

void Remember(Text& text, const std::string& id)
{
    if (auto* follower = text.Owner().GetComponent<LocaleText_uGUI>())
        follower->txtID = id;
}
} // namespace

void LocalizationExtention::setText(Text* _txt, const std::string& _text)
{
    if (_txt)
        _txt->SetText(_text);
}

void LocalizationExtention::setText(TextMesh* _txt, const std::string& _text)
{
    if (_txt)
        _txt->SetText(_text);
}

std::string LocalizationExtention::GetTextFromID(std::string_view _txtID)
{
    LocaleManager* manager = LocaleManager::Instance();
    return manager ? manager->GetTextFromID(_txtID) : std::string {};
}

void LocalizationExtention::setTextWithID(Text* _txt, const std::string& _txtID)
{
    if (!_txt)
        return;
    const std::string text = LabelText(_txtID);
    // Checked before Remember: an id without text changes neither the label nor the remembered id.
    if (text.empty())
        return; // the label keeps what it shows
    Remember(*_txt, _txtID);
    _txt->SetText(text == "@" ? std::string {} : text);
}

void LocalizationExtention::setTextWithID(TextMesh* _txt, const std::string& _txtID)
{
    if (!_txt)
        return;
    if (const std::string text = LabelText(_txtID); !text.empty())
        _txt->SetText(text);
}

void LocalizationExtention::setFormattedTextWithID(Text* _txt, const std::string& _txtID, const TextFormation& formation,
                                                   const TextFormation* formation2)
{
    if (!_txt)
        return;
    std::string text = LabelText(_txtID);
    if (text.empty())
        return;
    Remember(*_txt, _txtID);
    formation.ApplyTo(text);
    // The second formation works on the result of the first, so it also replaces its key inside
    // the first value: "A" to "B", then "B" to "C", turns "A" into "C".
    if (formation2)
        formation2->ApplyTo(text);
    _txt->SetText(std::move(text));
}

void LocalizationExtention::setFormattedTextWithID(TextMesh* _txt, const std::string& _txtID, const TextFormation& formation)
{
    if (!_txt)
        return;
    std::string text = LabelText(_txtID);
    if (text.empty())
        return;
    formation.ApplyTo(text);
    _txt->SetText(std::move(text));
}

std::string LocalizationExtention::IdOfShownText(LocaleManager& manager, const Text* text)
{
    if (!text || text->GetText().empty())
        return {};
    // The current table goes first; the English one serves templates written in English while
    // another language is on.
    const std::string& id = manager.GetIDFromText(text->GetText());
    return id.empty() ? manager.GetIDFromEnglishText(text->GetText()) : id;
}

std::optional<std::string> LocalizationExtention::GetTextID(const Text* _txt)
{
    // An empty string differs from none here: the follower exists but holds no id.
    if (_txt)
        if (auto* follower = _txt->Owner().GetComponent<LocaleText_uGUI>())
            return follower->txtID;
    return std::nullopt;
}

void LocalizationExtention::setTextWithkey(Text* _txt, const std::string& _txtId, const std::string& _value, const std::string& _key)
{
    Locale_FormattedText* formatted = _txt ? _txt->Owner().GetComponent<Locale_FormattedText>() : nullptr;
    if (!formatted)
        return;
    formatted->key = _key;
    formatted->value = _value;
    formatted->txtID = _txtId;
    // On an inactive object the three fields just wait; Start or OnEnable shows them once it is
    // enabled.
    if (_txt->Owner().ActiveSelf())
        formatted->setText();
}

void LocalizationExtention::setTextWithkey(Locale_FormattedText* _txt, const std::string& _txtId, const std::string& _value,
                                           const std::string& _key)
{
    if (!_txt)
        return;
    _txt->key = _key;
    _txt->value = _value;
    _txt->txtID = _txtId;
    // Unlike the Text overload, this does not ask whether the object is active.
    _txt->setText();
}

} // namespace tessivo
