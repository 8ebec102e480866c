/*
 * Ties one named action to the shared close, so Run("OnCloseButton") ends in ButtonPair::CloseTop.
 */
#include "shell/CloseButton.h"

#include "shell/ButtonPair.h"

namespace tessivo {

CloseButton::CloseButton() { Action("OnCloseButton", ButtonPair::CloseTop); }

const PropertyTable& CloseButton::Properties()
{
    static const PropertyTable table {};
    return table;
}

} // namespace tessivo
