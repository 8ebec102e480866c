#pragma once

#include "ads/RecordingAdController.h"
#include "core/Locator.h"
#include "services/links/ConnectivityLink.h"

#include <cstdint>
#include <memory>

namespace tessivo {

// What a test script switches in place of the outside services, through the
// driver: `net online|offline|probe` answers the connectivity check from then
// on (probe: online),
// `ads ready|none` puts the recording ad controller in place of the desktop's,
// with a rewarded video loaded or not, and `ads complete|fail N` reports a
// video's outcome for placement N. The dump gets "net" and "adStandIn"
// (loaded, the placements shown) once they are in; the app's own services
// are back when the stand-ins go.
class ServiceStandIns {
public:
    ServiceStandIns();
    ~ServiceStandIns();
    ServiceStandIns(const ServiceStandIns&) = delete;
    ServiceStandIns& operator=(const ServiceStandIns&) = delete;

private:
    std::unique_ptr<RecordingConnectivityLink> m_net;
    std::unique_ptr<RecordingAdController> m_ads;
    std::uint64_t m_netDump = 0, m_adsDump = 0;
    Locator::Scope m_provided; // last, so the app's services are back before the stand-ins go
};

} // namespace tessivo
