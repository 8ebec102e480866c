/*
 * Stores the two ids and shows them in whichever texts the template has.
 */
#include "shell/CommonPopup.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace tessivo {

void CommonPopup::SetMessage(const std::string& titleID, const std::string& messageID)
{
    // Kept before the texts are looked up, so titleID() and messageID() answer even when the
    // template names no such text.
    m_titleID = titleID;
    m_messageID = messageID;
    if (Text* title = m_title.Get(Owner()))
        title->SetText(titleID);
    if (Text* message = m_message.Get(Owner()))
        message->SetText(messageID);
}

const PropertyTable& CommonPopup::Properties()
{
    using P = PropertyOf<CommonPopup>;
    static const PropertyTable table {
        P::Path("title", &CommonPopup::m_title),
        P::Path("message", &CommonPopup::m_message),
        P::Field("titleID", &CommonPopup::m_titleID),
        P::Field("messageID", &CommonPopup::m_messageID),
    };
    return table;
}

} // namespace tessivo
