#include "online/SupportUpload.h"

#include "core/Locator.h"
#include "core/Log.h"
#include "core/MainThreadQueue.h"

#include <utility>

namespace tessivo {

namespace {

class DesktopSupportUpload final : public SupportUpload {
public:
    void SendSupportDataToAWS(const std::string&, const std::string&, const std::string&, SendDone done) override
    {
        Log::Info("support message not sent: there is no cloud on this build");
        if (done)
            Locator::Get<MainThreadQueue>().Post([done = std::move(done)] { done(false); });
    }
};

} // namespace

SupportUpload& SupportUpload::Fallback()
{
    static DesktopSupportUpload desktop;
    return desktop;
}

void RecordingSupportUpload::SendSupportDataToAWS(const std::string& email, const std::string& message,
                                                    const std::string& queryType, SendDone done)
{
    sends.push_back({ email, message, queryType });
    // An empty done is held too, which keeps held in step with the sends; Answer skips it.
    if (hold)
        held.push_back(std::move(done));
    else if (done)
        Locator::Get<MainThreadQueue>().Post([done = std::move(done), sent = answer] { done(sent); });
}

void RecordingSupportUpload::Answer(bool sent)
{
    // The list is emptied before any callback runs, so one that sends again adds to a fresh list,
    // not the one being walked.
    for (SendDone& done : std::exchange(held, {}))
        if (done)
            done(sent);
}

} // namespace tessivo
