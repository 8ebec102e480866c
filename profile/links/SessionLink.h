#pragma once

namespace tessivo {

// The session manager's current session number (1 in the first session).
// Nobody provides it in the first frames, before the session manager exists.
class SessionLink {
public:
    virtual ~SessionLink() = default;
    virtual int currentSessionCount() const = 0;
};

class FixedSessionLink : public SessionLink {
public:
    explicit FixedSessionLink(int count) : count(count) {}
    int currentSessionCount() const override { return count; }
    int count;
};

} // namespace tessivo
