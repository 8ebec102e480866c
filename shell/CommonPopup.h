#pragma once

#include "engine/Component.h"

#include <string>

namespace tessivo {

// The shared message popup: a title and a message by text id. Until the text
// tables are in, the texts show the ids themselves.
class CommonPopup final : public Component {
public:
    void SetMessage(const std::string& titleID, const std::string& messageID);
    const std::string& titleID() const { return m_titleID; }
    const std::string& messageID() const { return m_messageID; }

    Component* CloneTo(GameObject& target) const override;

private:
    std::string m_titleID;
    std::string m_messageID;
};

} // namespace tessivo
