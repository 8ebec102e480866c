/*
 * Gives the class an empty property table, without any settings.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/GameObject.h"

namespace tessivo {

const PropertyTable& RectMask2D::Properties()
{
    static const PropertyTable none;
    return none;
}

} // namespace tessivo
