/*
 * Reaches libcurl through a table of function pointers filled in at run time. The list macro is
 * expanded twice, once to declare the pointers in the struct and once in Bind to look them up, so
 * the two cannot drift apart. A caller asks Curl() for the table, checks it for null and calls
 * through its members. Bind has finished by then, so a table that is handed out has each pointer
 * set and the library already started.
 */
#pragma once

#include "platform/libraries/SharedLibrary.h"

#include <curl/curl.h>

namespace tessivo {

// A function is added to the table by adding its line here. F(curl_, easy_init), for example,
// gives a member easy_init and a lookup of "curl_easy_init". Bind joins the lookups with &&, so a
// single name the installed library lacks ends the search and makes the whole table unavailable.
#define TESSIVO_CURL_FUNCTIONS(F)                                                                                     \
    F(curl_, global_init)                                                                                             \
    F(curl_, free)                                                                                                    \
    F(curl_, url)                                                                                                     \
    F(curl_, url_set)                                                                                                 \
    F(curl_, url_get)                                                                                                 \
    F(curl_, url_cleanup)                                                                                             \
    F(curl_, slist_append)                                                                                            \
    F(curl_, slist_free_all)                                                                                          \
    F(curl_, easy_init)                                                                                               \
    F(curl_, easy_setopt)                                                                                             \
    F(curl_, easy_getinfo)                                                                                            \
    F(curl_, easy_strerror)                                                                                           \
    F(curl_, easy_cleanup)                                                                                            \
    F(curl_, multi_init)                                                                                              \
    F(curl_, multi_setopt)                                                                                            \
    F(curl_, multi_add_handle)                                                                                        \
    F(curl_, multi_remove_handle)                                                                                     \
    F(curl_, multi_perform)                                                                                           \
    F(curl_, multi_info_read)                                                                                         \
    F(curl_, multi_poll)                                                                                              \
    F(curl_, multi_wakeup)                                                                                            \
    F(curl_, multi_cleanup)

// The parts of libcurl the cloud's transport uses, each under its name less "curl_".
struct CurlFunctions {
    // Each pointer takes its type from curl.h through decltype, which does not use the function
    // itself and so gives the linker nothing to resolve.
    TESSIVO_CURL_FUNCTIONS(TESSIVO_LATE_POINTER)
    bool Bind(SharedLibrary& library);
};

// libcurl, opened and started at the first call (the game runs offline without it); null when it cannot be.
const CurlFunctions* Curl(std::string* why = nullptr);

} // namespace tessivo
