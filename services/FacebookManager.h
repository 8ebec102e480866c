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
    // The account the phone goes by on the social network, the cloud row's
    // "FacebookId": the stored "FacebookId", defaultId while none was ever
    // signed in on this phone.
    virtual std::string meId() const = 0;
    // A merge with the cloud row puts the row's account here; the stored
    // "FacebookId" stays as it is.
    virtual void SetMeId(const std::string& id) = 0;

    static constexpr const char* defaultId = "1";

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
    std::string meId() const override { return id; }
    void SetMeId(const std::string& value) override { id = value; }

    bool loggedIn = false;
    bool loginSucceeds = true;
    std::string id = defaultId;
    int logins = 0;
    int logouts = 0;
};

} // namespace tessivo
