/*
 * Holds one shared set of built-in values, made on first use.
 */
#include "services/RemoteConfig.h"

namespace tessivo {

RemoteConfig& RemoteConfig::Fallback()
{
    static BuiltInRemoteConfig builtIn;
    return builtIn;
}

} // namespace tessivo
