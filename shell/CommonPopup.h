#pragma once

#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"

#include <string>

namespace tessivo {

class Text;

// The shared message popup: a title and a message by text id, shown in the
// texts its template names. Until the text tables are in, the texts show the
// ids themselves.
class CommonPopup final : public Component {
public:
    void SetMessage(const std::string& titleID, const std::string& messageID);
    const std::string& titleID() const { return m_titleID; }
    const std::string& messageID() const { return m_messageID; }

    static const PropertyTable& Properties();

private:
    std::string m_titleID;
    std::string m_messageID;
    Link<Text> m_title;
    Link<Text> m_message;
};

} // namespace tessivo
