#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Property.h"
#include "engine/ui/Text.h"

#include <optional>
#include <string>

namespace tessivo {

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

} // namespace tessivo
