#pragma once

#include "engine/Component.h"
#include "engine/Property.h"

#include <string>
#include <utility>
#include <vector>

namespace tessivo {

// A one-line label whose text may colour parts of itself with
// <color=NAME>...</color> (a colour name or #RRGGBB). It draws each part as a
// text of its own beside the others, centred on its rect, in the style of the
// object's own label, which it leaves empty. Only texts the game writes itself
// go through it; players' names never do.
class MarkupText final : public Component {
public:
    static const PropertyTable& Properties();

    void SetMarkup(const std::string& markup);
    const std::string& Markup() const { return m_markup; }
    // The parts as drawn: their text and colour.
    const std::vector<std::pair<std::string, Color>>& Spans() const { return m_spans; }

    // Splits the markup into its parts; a part outside any tag takes the base colour.
    static std::vector<std::pair<std::string, Color>> Parse(const std::string& markup, Color base);

protected:
    void LateUpdate() override;

private:
    std::string m_markup;
    std::vector<std::pair<std::string, Color>> m_spans;
    bool m_dirty = false;
};

} // namespace tessivo
