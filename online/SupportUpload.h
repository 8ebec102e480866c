#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tessivo {

// The support form's upload to the cloud's support table, as the form sees it.
// The cloud manager (DataBaseManager, in online/scene) is the real one.
class SupportUpload {
public:
    virtual ~SupportUpload() = default;

    // Called once on the main thread, later, never inside the call: true when
    // the support item was stored.
    using SendDone = std::function<void(bool sent)>;

    // One support item: the e-mail as the player typed it (trimmed), the
    // message exactly as typed, and the topic's text.
    virtual void SendSupportDataToAWS(const std::string& email, const std::string& message, const std::string& queryType,
                                      SendDone done) = 0;

    // The desktop without the cloud: nothing leaves the machine, and every
    // send reports "not sent".
    static SupportUpload& Fallback();
};

// Tests: records every send and answers as told, on the main-thread queue,
// or holds the answers until the test gives them.
class RecordingSupportUpload final : public SupportUpload {
public:
    struct Send {
        std::string email, message, queryType;
    };

    void SendSupportDataToAWS(const std::string& email, const std::string& message, const std::string& queryType,
                              SendDone done) override;
    // The held answers, now, in the order they were asked for.
    void Answer(bool sent);

    bool answer = true;
    bool hold = false;
    std::vector<Send> sends;
    std::vector<SendDone> held;
};

} // namespace tessivo
