#pragma once

#include "core/Event.h"

#include <string>

namespace tessivo {

// The social-network login as the screens see it. Where the platform has no
// social network (the desktop) none is provided, nobody is logged in and a
// login reports failure.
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
    // The account before the latest answer of the network: defaultId before
    // the first login on this phone. The account sync tells a first login, the
    // same account again and a switch apart by it.
    virtual std::string previousFacebookId() const { return defaultId; }

    static constexpr const char* defaultId = "1";

    // Whether the social network is offered: a network on this platform, the
    // server's switch on and the player's cloud row made.
    static bool IsOffered();

    static FacebookManager& Fallback();

protected:
    static void RaiseLoginResponse(bool loggedIn) { s_loginResponse.Invoke(loggedIn); }
};

// What the social login hands over to the cloud: the account's sync, and the
// waiting screen that follows the reward popups. The profile sync provides it.
class SocialSyncLink {
public:
    virtual ~SocialSyncLink() = default;
    virtual void FacebookSync() = 0;
    // Opens the waiting screen unless the sync has finished.
    virtual void FacebookLoginPopUp() = 0;
    // The sync has finished (or given up): the waiting screen may go.
    virtual bool SyncWaitOver() const = 0;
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
    std::string previousFacebookId() const override { return previous; }

    bool loggedIn = false;
    bool loginSucceeds = true;
    std::string id = defaultId;
    std::string previous = defaultId;
    int logins = 0;
    int logouts = 0;
};

} // namespace tessivo
