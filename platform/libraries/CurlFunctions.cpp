#include "platform/libraries/CurlFunctions.h"

namespace tessivo {

bool CurlFunctions::Bind(SharedLibrary& library)
{
    // Started here, once, before any thread can use it: curl's start is not safe to run beside its other calls.
    return true TESSIVO_CURL_FUNCTIONS(TESSIVO_LATE_FIND) && global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
}

const CurlFunctions* Curl(std::string* why)
{
    static LateLibrary<CurlFunctions> library(TESSIVO_CURL_SONAME);
    return library.Get(why);
}

} // namespace tessivo
