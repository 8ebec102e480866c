#include "platform/libraries/SharedLibrary.h"

#include <dlfcn.h>

namespace tessivo {

bool SharedLibrary::Open(const char* soname)
{
    m_soname = soname;
    // Its symbols stay its own: nothing loaded later binds to them by accident.
    m_handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        const char* why = dlerror();
        m_error = why ? why : soname + std::string(" cannot be opened");
    }
    return m_handle != nullptr;
}

void* SharedLibrary::Address(const char* name)
{
    if (!m_handle)
        return nullptr;
    dlerror();
    void* address = dlsym(m_handle, name);
    if (!address)
        m_error = m_soname + " has no " + name;
    return address;
}

} // namespace tessivo
