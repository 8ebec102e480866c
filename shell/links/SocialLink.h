#pragma once

namespace tessivo {

// What the home screen asks of the social-network manager. Without one (the
// desktop today) there is no social network: no login popup is offered.
class SocialLink {
public:
    virtual ~SocialLink() = default;
    virtual bool IsUserLoggedIn() const = 0;
    virtual void Login() = 0;
};

class RecordingSocialLink : public SocialLink {
public:
    bool IsUserLoggedIn() const override { return loggedIn; }
    void Login() override { ++logins; }
    bool loggedIn = false;
    int logins = 0;
};

} // namespace tessivo
