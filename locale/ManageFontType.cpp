/*
 * Lists originalFont in a property table that is built once, on the first call.
 */
#include "locale/ManageFontType.h"

namespace tessivo {

const PropertyTable& ManageFontType::Properties()
{
    static const PropertyTable table { PropertyOf<ManageFontType>::Field("originalFont", &ManageFontType::originalFont) };
    return table;
}

} // namespace tessivo
