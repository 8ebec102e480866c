#include "shell/CommonPopup.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace tessivo {

namespace {
void Show(GameObject& popup, const char* childName, const std::string& text)
{
    if (GameObject* child = popup.FindInDescendants(childName))
        if (auto* label = child->GetComponent<Text>())
            label->SetText(text);
}
} // namespace

void CommonPopup::SetMessage(const std::string& titleID, const std::string& messageID)
{
    m_titleID = titleID;
    m_messageID = messageID;
    Show(Owner(), "txtTitle", titleID);
    Show(Owner(), "txtMessage", messageID);
}

Component* CommonPopup::CloneTo(GameObject& target) const
{
    auto* copy = target.AddComponent<CommonPopup>();
    copy->m_titleID = m_titleID;
    copy->m_messageID = m_messageID;
    return copy;
}

} // namespace tessivo
