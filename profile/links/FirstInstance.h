#pragma once

namespace tessivo {

// The first object of T created becomes T::Instance(); later ones do not
// replace it, and Instance() is empty again once that object is gone.
template <typename T>
class FirstInstance {
public:
    static T* Instance() { return s_instance; }

    FirstInstance(const FirstInstance&) = delete;
    FirstInstance& operator=(const FirstInstance&) = delete;

protected:
    FirstInstance()
    {
        if (!s_instance)
            s_instance = static_cast<T*>(this);
    }
    ~FirstInstance()
    {
        if (s_instance == static_cast<T*>(this))
            s_instance = nullptr;
    }

private:
    static inline T* s_instance = nullptr;
};

} // namespace tessivo
