/*
 * Reaches libzip through function pointers looked up at run time, so a program can start without
 * the library. One list produces both the struct's members and the lookups in Bind. Zip() hands
 * the table out only when each lookup has succeeded, so callers check the table once for null and
 * not each pointer.
 */
#pragma once

#include "platform/libraries/SharedLibrary.h"

#include <zip.h>

namespace tessivo {

// The list has discard but no close, so an archive opened through this table can be dropped but
// not written back. A name added here must exist in the installed libzip, or Zip() gives null for
// everything.
#define TESSIVO_ZIP_FUNCTIONS(F)                                                                                      \
    F(zip_, error_init)                                                                                               \
    F(zip_, error_strerror)                                                                                           \
    F(zip_, error_fini)                                                                                               \
    F(zip_, source_buffer_create)                                                                                     \
    F(zip_, source_free)                                                                                              \
    F(zip_, open_from_source)                                                                                         \
    F(zip_, get_num_entries)                                                                                          \
    F(zip_, stat_init)                                                                                                \
    F(zip_, stat_index)                                                                                               \
    F(zip_, file_get_external_attributes)                                                                             \
    F(zip_, fopen_index)                                                                                              \
    F(zip_, fread)                                                                                                    \
    F(zip_, fclose)                                                                                                   \
    F(zip_, discard)

// The parts of libzip that unpack a downloaded archive, each under its name less "zip_".
struct ZipFunctions {
    // For example, F(zip_, fread) becomes a member fread with the type of zip_fread in zip.h.
    TESSIVO_ZIP_FUNCTIONS(TESSIVO_LATE_POINTER)
    bool Bind(SharedLibrary& library) { return true TESSIVO_ZIP_FUNCTIONS(TESSIVO_LATE_FIND); }
};

// libzip, opened at the first call; null when it cannot be.
const ZipFunctions* Zip(std::string* why = nullptr);

} // namespace tessivo
