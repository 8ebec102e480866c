/*
 * Gives the box an empty property table, shared by all instances.
 */
#include "shell/SampleBox.h"

namespace tessivo {

const PropertyTable& SampleBox::Properties()
{
    static const PropertyTable none;
    return none;
}

} // namespace tessivo
