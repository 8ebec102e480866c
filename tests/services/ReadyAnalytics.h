#pragma once

#include "services/Analytics.h"
#include "services/AnalyticsService.h"
#include "services/FirebaseController.h"

#include <vector>

namespace tessivo::test {

// The analytics of a run whose service has started: what the game logs is recorded.
struct ReadyAnalytics {
    RecordingAnalyticsService service;
    FirebaseController firebase { {}, &service };
    Analytics analytics { &service, {} };

    ReadyAnalytics() { firebase.InitializeFirebase(); }
    std::vector<RecordingAnalyticsService::Entry> events() const
    {
        std::vector<RecordingAnalyticsService::Entry> out;
        for (const auto& e : service.entries)
            if (e.kind == "event")
                out.push_back(e);
        return out;
    }
};

} // namespace tessivo::test
