#pragma once

#include <mutex>
#include <string>

namespace tessivo {

// A shared library opened by its soname, and functions found in it by name.
class SharedLibrary {
public:
    // False, with the loader's reason in Error(), when it cannot be opened.
    bool Open(const char* soname);
    template <typename Function>
    bool Find(Function*& into, const char* name)
    {
        into = reinterpret_cast<Function*>(Address(name));
        return into != nullptr;
    }
    const std::string& Error() const { return m_error; }

private:
    void* Address(const char* name);

    void* m_handle = nullptr; // never closed: what was found in it stays callable for the whole run
    std::string m_soname;
    std::string m_error;
};

// A library the game opens when it first needs it instead of at start, so that neither it nor what it pulls in
// costs the dynamic loader anything before then (the cloud's HTTP stack, the archive reader, the mixer and its
// codecs). Functions is a struct of pointers to the functions used, with a Bind(SharedLibrary&) that finds them all
// and starts the library where it needs that (the TESSIVO_LATE_* macros declare both from one list). Whichever
// thread asks first opens it, once.
template <typename Functions>
class LateLibrary {
public:
    explicit LateLibrary(const char* soname) : m_soname(soname) { }

    // Null when the library cannot be used, with the reason (the same at every call) in why.
    const Functions* Get(std::string* why = nullptr)
    {
        std::call_once(m_once, [this] {
            SharedLibrary library;
            m_ready = library.Open(m_soname) && m_functions.Bind(library);
            if (!m_ready)
                m_why = library.Error();
        });
        if (!m_ready && why)
            *why = m_why;
        return m_ready ? &m_functions : nullptr;
    }

private:
    const char* m_soname;
    std::once_flag m_once;
    Functions m_functions;
    bool m_ready = false;
    std::string m_why;
};

} // namespace tessivo

// In a Functions struct: a pointer member NAME for the function PREFIX##NAME, and its part of Bind's search
// (`return true LIST(TESSIVO_LATE_FIND);`), so that each function is named once.
#define TESSIVO_LATE_POINTER(prefix, name) decltype(&::prefix##name) name = nullptr;
#define TESSIVO_LATE_FIND(prefix, name) &&library.Find(name, #prefix #name)
