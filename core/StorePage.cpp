/*
 * Joins the configured prefix and the app's identifier with no separator, so a configured prefix
 * must end exactly where the identifier starts.
 */
#include "core/StorePage.h"

#include "core/AppServices.h"
#include "core/Config.h"
#include "core/Locator.h"

namespace tessivo {

std::string StorePage::WebPage()
{
    return Locator::Get<Config>().Get(kConfigKey, kDefault) + Locator::Get<AppServices>().Identifier();
}

} // namespace tessivo
