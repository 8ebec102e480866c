/*
 * Supplies an empty property table, since the class has no fields.
 */
#include "shell/DateTimePopup.h"

namespace tessivo {

const PropertyTable& DateTimePopup::Properties()
{
    static const PropertyTable table {};
    return table;
}

} // namespace tessivo
