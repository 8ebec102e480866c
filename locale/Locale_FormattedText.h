#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Property.h"

#include <string>

namespace tessivo {

class Text;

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

} // namespace tessivo
