/*
 * Answers support-message sends without a cloud. The fallback logs and reports failure; the
 * recording manager notes each send and gives a preset answer. Outcomes are posted to the
 * main-thread queue, except held ones, which wait for Answer and run inside it.
 */
#include "online/DataBaseManager.h"

#include "core/Locator.h"
#include "core/Log.h"
#include "core/MainThreadQueue.h"

#include <utility>

namespace tessivo {

namespace {

class DesktopDataBaseManager final : public DataBaseManager {
public:
    void SendSupportDataToAWS(const std::string&, const std::string&, const std::string&, SendDone done) override
    {
        Log::Info("support message not sent: there is no cloud on this build");
        if (done)
            Locator::Get<MainThreadQueue>().Post([done = std::move(done)] { done(false); });
    }
};

} // namespace

DataBaseManager& DataBaseManager::Fallback()
{
    static DesktopDataBaseManager desktop;
    return desktop;
}

void RecordingDataBaseManager::SendSupportDataToAWS(const std::string& email, const std::string& message,
                                                    const std::string& queryType, SendDone done)
{
    sends.push_back({ email, message, queryType });
    if (hold)
        held.push_back(std::move(done));
    else if (done)
        Locator::Get<MainThreadQueue>().Post([done = std::move(done), sent = answer] { done(sent); });
}

void RecordingDataBaseManager::Answer(bool sent)
{
    // The list is emptied before the callbacks run, so one that sends again while hold is set
    // joins a new list.
    for (SendDone& done : std::exchange(held, {}))
        if (done)
            done(sent);
}

} // namespace tessivo
