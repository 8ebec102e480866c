#pragma once

#include "core/Event.h"

namespace tessivo {

// The game-services platform: sign-in and its achievements list. Without it
// (the desktop) the home screen's achievements button shows our own
// achievements screen instead.
class GameServicesLink {
protected:
    static inline Event<bool> s_loginResponse;

public:
    virtual ~GameServicesLink() = default;

    // The outcome of a sign-in (true when signed in).
    static inline Sink<bool> OnLoginResponse { s_loginResponse };

    virtual bool isGPGSLogin() const = 0;
    virtual void Login() = 0;
    virtual void ShowAchievement() = 0;
};

class RecordingGameServicesLink : public GameServicesLink {
public:
    bool isGPGSLogin() const override { return signedIn; }
    void Login() override { ++logins; }
    void ShowAchievement() override { ++achievementLists; }
    static void RaiseLogin(bool signedIn) { s_loginResponse.Invoke(signedIn); }

    bool signedIn = false;
    int logins = 0, achievementLists = 0;
};

} // namespace tessivo
