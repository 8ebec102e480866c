#include "shell/ServiceStandIns.h"

#include "ads/RewardedAdListener.h"
#include "platform/driver/DumpRegistry.h"
#include "platform/driver/ScriptDriver.h"

namespace tessivo {

ServiceStandIns::ServiceStandIns()
{
    using K = ScriptCommand::Kind;
    // Until the app starts a connectivity check of its own, a script's net answers it; probe counts as online.
    ScriptDriver::SetNetSetter([this](const std::string& mode) {
        if (!m_net) {
            m_net = std::make_unique<RecordingConnectivityLink>();
            m_provided.Provide<ConnectivityLink>(*m_net);
            m_netDump = DumpRegistry::Add("net", [this] { return m_net->online ? "online" : "offline"; });
        }
        m_net->online = mode != "offline";
    });
    ScriptDriver::SetServiceSwitch(K::Ads, [this](const ScriptCommand& c) -> std::string {
        if (c.argument == "complete" || c.argument == "fail") {
            if (!IsAdPlacement(c.number))
                return "ads " + c.argument + ": " + std::to_string(c.number) + " is no ad placement";
            const auto placement = static_cast<AdPlacement>(c.number);
            c.argument == "complete" ? RewardedAdListener::VideoCompleted(placement) : RewardedAdListener::VideoFailed(placement);
            return {};
        }
        if (!m_ads) {
            m_ads = std::make_unique<RecordingAdController>();
            m_ads->popups = Locator::Find<AdController>(); // the app's own shows the popups around videos
            m_provided.Provide<AdController>(*m_ads);
            m_adsDump = DumpRegistry::Add("adStandIn", [this] {
                nlohmann::json shown = nlohmann::json::array();
                for (AdPlacement p : m_ads->shown)
                    shown.push_back(static_cast<int>(p));
                return nlohmann::json { { "loaded", m_ads->available }, { "shown", shown } };
            });
        }
        // Anything but "ready" means no video is loaded.
        m_ads->available = c.argument == "ready";
        return {};
    });
}

ServiceStandIns::~ServiceStandIns()
{
    ScriptDriver::SetNetSetter({});
    ScriptDriver::SetServiceSwitch(ScriptCommand::Kind::Ads, {});
    if (m_net)
        DumpRegistry::Remove(m_netDump);
    if (m_ads)
        DumpRegistry::Remove(m_adsDump);
}

} // namespace tessivo
