/*
 * Both button actions run the same ButtonPair::CloseTop, and the property table is empty because
 * the class links nothing.
 */
#include "shell/GDPRConnectionError.h"

#include "shell/ButtonPair.h"

namespace tessivo {

GDPRConnectionError::GDPRConnectionError()
{
    Action("OnClose", ButtonPair::CloseTop);
    Action("OnOk", ButtonPair::CloseTop);
}

const PropertyTable& GDPRConnectionError::Properties()
{
    static const PropertyTable table;
    return table;
}

} // namespace tessivo
