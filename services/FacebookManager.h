#pragma once

#include "core/Event.h"

#include <string>

namespace tessivo {

// The social-network login as the screens see it. Until the social network is
// built, the desktop has nobody logged in and a login reports failure.
class FacebookManager {
    static inline Event<bool> s_loginResponse; // raised by implementations only

public:
    virtual ~FacebookManager() = default;

    // The outcome of a login (true when logged in); false after a logout.
    static inline Sink<bool> OnLoginResponse { s_loginResponse };

    virtual bool IsUserLoggedIn() const = 0;
    virtual void Login() = 0;
    virtual void Logout() = 0;
    // The player's id on the social network; empty before any login.
    virtual std::string meId() const = 0;

    static FacebookManager& Fallback();

protected:
    static void RaiseLoginResponse(bool loggedIn) { s_loginResponse.Invoke(loggedIn); }
};

// Tests: logged in or not as told; a login answers `loginSucceeds` at once.
class RecordingFacebookManager final : public FacebookManager {
public:
    bool IsUserLoggedIn() const override { return loggedIn; }
    void Login() override
    {
        ++logins;
        loggedIn = loginSucceeds;
        RaiseLoginResponse(loggedIn);
    }
    void Logout() override
    {
        ++logouts;
        loggedIn = false;
        RaiseLoginResponse(false);
    }
    std::string meId() const override { return loggedIn ? id : std::string(); }

    bool loggedIn = false;
    bool loginSucceeds = true;
    std::string id = "10001";
    int logins = 0;
    int logouts = 0;
};

} // namespace tessivo
