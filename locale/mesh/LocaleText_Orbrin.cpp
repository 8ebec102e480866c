/*
 * Shows a table text, or a given string, on the TextMesh of its object. The setters follow one
 * path: fill in placeholders if given, set the text, set the font size, then wrap. TxtID and
 * TextWrapWidth are kept between calls, and a language change while enabled runs the id path again
 * with them. Sizes are worked out from textFontSize, the unscaled base, not from the mesh's
 * present size, so repeated changes do not add up.
 */
#include "locale/mesh/LocaleText_Orbrin.h"

#include "engine/GameObject.h"
#include "engine/TextMesh.h"

#include <cmath>

namespace tessivo {

namespace {
void ReplaceAll(std::string& text, const std::string& key, const std::string& value)
{
    if (key.empty())
        return;
    // The search goes on behind the inserted value, so a value containing its key ends too:
    // replacing "a" by "aa" turns "a" into "aa" and stops.
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
}

void Apply(std::string& text, const std::vector<TextFormation_Orbrin>& formations)
{
    // Applied in order, so a later formation also replaces its key inside values put in earlier.
    for (const auto& f : formations)
        if (text.find(f.Key) != std::string::npos)
            ReplaceAll(text, f.Key, f.Value);
}
} // namespace

const PropertyTable& LocaleText_Orbrin::Properties()
{
    using P = PropertyOf<LocaleText_Orbrin>;
    static const PropertyTable table { P::Field("TxtID", &LocaleText_Orbrin::TxtID), P::Field("TextWrapWidth", &LocaleText_Orbrin::TextWrapWidth),
        P::Field("textFontSize", &LocaleText_Orbrin::textFontSize) };
    return table;
}

TextMesh* LocaleText_Orbrin::Mesh() const { return Owner().GetComponent<TextMesh>(); }

void LocaleText_Orbrin::Awake()
{
    // A base size of 0 means none was given; the mesh's own size becomes the base.
    if (TextMesh* mesh = Mesh(); mesh && textFontSize == 0)
        textFontSize = static_cast<float>(mesh->FontSize());
}

void LocaleText_Orbrin::OnEnable()
{
    m_changed = Connection(LocaleManager_Orbrin::OnLocaleChangedEvent, [this](int) { SetLocaleTextID(TxtID, TextWrapWidth); });
    if (LocaleManager_Orbrin::instance())
        SetLocaleTextID(TxtID, TextWrapWidth);
}

void LocaleText_Orbrin::OnDisable() { m_changed.Reset(); }

std::optional<std::string> LocaleText_Orbrin::GetLocaleString(const std::string& _txtID) const
{
    LocaleManager_Orbrin* manager = LocaleManager_Orbrin::instance();
    return manager ? manager->GetLocaleString(_txtID) : std::nullopt;
}

void LocaleText_Orbrin::Size(const std::string& idForFactor)
{
    TextMesh* mesh = Mesh();
    LocaleManager_Orbrin* manager = LocaleManager_Orbrin::instance();
    if (!mesh || !manager)
        return;
    if (textFontSize == 0)
        textFontSize = static_cast<float>(mesh->FontSize());
    // Base 50 at 90 percent gives 45; a factor of 0.5 then gives 22.5, which becomes 22. This
    // first step cuts off the fraction, so 33 gives 29, not 30.
    int size = static_cast<int>(textFontSize * manager->currentLocaleScale / 100);
    if (!idForFactor.empty())
        if (auto factor = manager->GetScaleFactor(idForFactor))
            size = static_cast<int>(std::nearbyint(size * *factor)); // halves go to the even size
    mesh->SetFontSize(size);
}

// Uses the mesh itself as the ruler: the line is tried with one more word, and if it is wider than
// TextWrapWidth, that word starts the next line. When "aa bb " fits but "aa bb cc " does not, the
// result is "aa bb ", a line break and "cc ". A word too wide on its own is not split.
void LocaleText_Orbrin::Wrap()
{
    TextMesh* mesh = Mesh();
    if (!mesh || TextWrapWidth == 0)
        return;
    const std::string text = mesh->GetText();
    std::string result, line;
    std::size_t start = 0;
    // The last word sets start to size + 1, which ends the loop. Double blanks give empty words
    // and so are kept.
    while (start <= text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string word = text.substr(start, end - start);
        line += word + " ";
        mesh->SetText(line);
        if (mesh->BoundsWidth() > TextWrapWidth) {
            line = word + " ";
            result += result.empty() ? word + " " : "\n" + word + " ";
        } else {
            result += word + " ";
        }
        start = end + 1;
    }
    // Measuring left a single line on the mesh, so the full text goes back last.
    mesh->SetText(result);
}

void LocaleText_Orbrin::ShowIdText(const std::string& _txtID, const std::vector<TextFormation_Orbrin>& formations, float _textWrapWidth)
{
    // At a language change _txtID refers to TxtID itself; the assignment then changes nothing.
    TxtID = _txtID;
    TextMesh* mesh = Mesh();
    if (!mesh)
        return;
    // Cleared first, so an id without text leaves an empty mesh, not the previous language's text.
    mesh->SetText("");
    auto text = GetLocaleString(_txtID);
    if (!text)
        return;
    Apply(*text, formations);
    mesh->SetText(*text);
    // Comes before Wrap, since the measured widths depend on the font size.
    Size(_txtID);
    TextWrapWidth = _textWrapWidth;
    Wrap();
}

void LocaleText_Orbrin::SetLocaleTextID(const std::string& _txtID, float _textWrapWidth) { ShowIdText(_txtID, {}, _textWrapWidth); }

void LocaleText_Orbrin::SetLocaleFormattedTextID(const std::string& _txtID, const std::string& _replaceKey,
                                                 const std::string& _replaceValue, float _textWrapWidth)
{
    ShowIdText(_txtID, { { _replaceKey, _replaceValue } }, _textWrapWidth);
}

void LocaleText_Orbrin::SetLocaleFormattedTextID(const std::string& _txtID, const std::vector<TextFormation_Orbrin>& _textformation,
                                                 float _textWrapWidth)
{
    ShowIdText(_txtID, _textformation, _textWrapWidth);
}

void LocaleText_Orbrin::SetLocaleFormattedTextID_DefaultWrap(const std::string& _txtID, const std::string& _replaceKey,
                                                             const std::string& _replaceValue)
{
    // Passes the stored width back in, where the other formatted setters replace it.
    ShowIdText(_txtID, { { _replaceKey, _replaceValue } }, TextWrapWidth);
}

void LocaleText_Orbrin::SetLocaleString(const std::string& _localeString, const std::string& _txtID, float _textWrapWidth)
{
    SetLocaleFormattedString(_localeString, std::vector<TextFormation_Orbrin> {}, _txtID, _textWrapWidth);
}

void LocaleText_Orbrin::SetLocaleFormattedString(const std::string& _localeString, const std::string& _replaceKey,
                                                 const std::string& _replaceValue, const std::string& _txtID, float _textWrapWidth)
{
    SetLocaleFormattedString(_localeString, std::vector<TextFormation_Orbrin> { { _replaceKey, _replaceValue } }, _txtID, _textWrapWidth);
}

void LocaleText_Orbrin::SetLocaleFormattedString(const std::string& _localeString, const std::vector<TextFormation_Orbrin>& _textformation,
                                                 const std::string& _txtID, float _textWrapWidth)
{
    TextMesh* mesh = Mesh();
    if (!mesh)
        return;
    std::string text = _localeString;
    Apply(text, _textformation);
    mesh->SetText(text);
    // An empty id keeps the old TxtID, which is what a later language change looks up.
    if (!_txtID.empty())
        TxtID = _txtID;
    Size(_txtID); // the id's factor applies when its table text is not empty
    TextWrapWidth = _textWrapWidth;
    Wrap();
}

void LocaleText_Orbrin::SetLocaleStringWithWrap(const std::string& _localeString)
{
    if (TextMesh* mesh = Mesh()) {
        mesh->SetText(_localeString);
        // Without an id just the language's percentage applies. TxtID and the stored width stay as
        // they are.
        Size("");
        Wrap();
    }
}

void LocaleText_Orbrin::WrapText(float _textWrapWidth, bool OverWriteCurrentWrapValue)
{
    // If false, the given width is ignored and the stored one used; a stored 0 means no wrapping
    // either way.
    if (OverWriteCurrentWrapValue)
        TextWrapWidth = _textWrapWidth;
    Wrap();
}

} // namespace tessivo
