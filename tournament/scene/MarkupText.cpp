/*
 * Shows one line of text in several colours by splitting colour markup into spans and laying out
 * one child text per span. SetMarkup stores the string, marks it dirty and rebuilds at once
 * through LateUpdate, which does nothing while the text is unchanged. The label itself is emptied
 * and serves as the model for font, size, outline and base colour.
 */
#include "tournament/scene/MarkupText.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TemplateNode.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tessivo {

namespace {
// Tries the fixed names first, then ParseColour; a name neither knows gives the fallback.
Color Named(const std::string& name, Color fallback)
{
    static const std::pair<const char*, Color> names[] = {
        { "yellow", Color::Rgba8(255, 226, 122) }, { "red", Color::Rgba8(232, 80, 91) }, { "green", Color::Rgba8(92, 194, 111) },
        { "blue", Color::Rgba8(63, 143, 230) },    { "white", Color::White() },          { "black", Color::Black() },
    };
    for (const auto& [n, c] : names)
        if (name == n)
            return c;
    Color c;
    return ParseColour(name, c) ? c : fallback;
}
} // namespace

const PropertyTable& MarkupText::Properties()
{
    static const PropertyTable table {};
    return table;
}

// Keeps a stack of colours so tags can nest: "a<color=red>b</color>c" gives a in the base colour,
// b in red and c in the base colour again. An unknown colour keeps the enclosing one.
std::vector<std::pair<std::string, Color>> MarkupText::Parse(const std::string& markup, Color base)
{
    std::vector<std::pair<std::string, Color>> spans;
    std::vector<Color> stack { base };
    std::string run;
    auto flush = [&] {
        if (!run.empty())
            spans.emplace_back(std::move(run), stack.back());
        // A moved-from string has no guaranteed content, so it is cleared before reuse.
        run.clear();
    };
    for (std::size_t i = 0; i < markup.size();) {
        if (markup.compare(i, 7, "<color=") == 0) {
            const std::size_t end = markup.find('>', i);
            // A tag without its closing bracket falls through and is shown as plain text.
            if (end != std::string::npos) {
                flush();
                stack.push_back(Named(markup.substr(i + 7, end - i - 7), stack.back()));
                i = end + 1;
                continue;
            }
        }
        // The base colour is never popped, so a stray closing tag also stays as text.
        if (markup.compare(i, 8, "</color>") == 0 && stack.size() > 1) {
            flush();
            stack.pop_back();
            i += 8;
            continue;
        }
        run += markup[i++];
    }
    flush();
    return spans;
}

void MarkupText::SetMarkup(const std::string& markup)
{
    m_markup = markup;
    m_dirty = true;
    LateUpdate();
}

void MarkupText::LateUpdate()
{
    if (!m_dirty)
        return;
    m_dirty = false;
    auto* label = Owner().GetComponent<Text>();
    if (!label)
        return;
    m_spans = Parse(m_markup, label->GetColor());
    label->SetText("");
    // Goes backwards so that removing a child cannot shift those still to be visited.
    for (std::size_t i = Owner().ChildCount(); i-- > 0;)
        if (Owner().Child(i)->Name() == "span")
            Owner().Child(i)->Destroy();
    std::vector<std::pair<Text*, float>> parts;
    float total = 0;
    for (const auto& [text, colour] : m_spans) {
        GameObject* part = GetScene().CreateObject("span", &Owner());
        auto& rect = *part->AddComponent<RectTransform>();
        auto* t = part->AddComponent<Text>();
        t->SetFont(label->Font());
        t->SetFontSize(label->ResolvedFontSize());
        t->SetOutlineColor(label->OutlineColor());
        t->SetOutlineWidth(label->OutlineWidth());
        t->SetWrap(false);
        t->SetAlignment(TextAnchor::MiddleLeft);
        t->SetRaycastTarget(false);
        t->SetColor(colour);
        t->SetText(text);
        const float w = t->PreferredSize().x;
        rect.SetAnchors({ 0.5f, 0 }, { 0.5f, 1 });
        rect.SetPivot({ 0, 0.5f });
        rect.SetSizeDelta({ w, 0 });
        parts.emplace_back(t, w);
        total += w;
    }
    // Centres the line: widths 30 and 50 start at -40 and -10.
    float x = -total / 2;
    for (auto& [t, w] : parts) {
        RectOf(t->Owner()).SetAnchoredPosition({ x, 0 });
        x += w;
    }
}

} // namespace tessivo
