#pragma once

#include <string>

namespace tessivo {

// The social-network account the phone is signed in with (its id is the row's
// "FacebookId"). A merge may put the row's id here; the stored "FacebookId"
// setting is not touched. Without the social-network manager the desktop has
// never signed in: the stored id, "1" when there is none.
class SocialAccountLink {
public:
    virtual ~SocialAccountLink() = default;
    virtual std::string meId() const = 0;
    virtual void SetMeId(const std::string& id) = 0;
};

class RecordingSocialAccount : public SocialAccountLink {
public:
    std::string meId() const override { return id; }
    void SetMeId(const std::string& value) override { id = value; }
    std::string id = "1";
};

} // namespace tessivo
