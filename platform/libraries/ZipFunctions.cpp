/*
 * Gives all callers one shared table of archive functions, opened once.
 */
#include "platform/libraries/ZipFunctions.h"

namespace tessivo {

const ZipFunctions* Zip(std::string* why)
{
    static LateLibrary<ZipFunctions> library(TESSIVO_ZIP_SONAME);
    return library.Get(why);
}

} // namespace tessivo
