#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace tessivo {

// Asks the store's review service for a review: a request prepares one, and
// a launch shows the store's sheet for it. The game asks at two moments, when
// a game's score first reaches the remote "first_review_score" and when the
// player has finished "second_review_lv_no" games; each moment's stored key
// ("FirstNativeReviewFlow", "SecondNativeReviewFlow") is 0 until asked, 1
// once asked and 2 once the reward popup around the review has shown. All of
// it is off unless the remote "nativereview_google_enabled" is 1; without a
// store (the desktop) every request fails, so nothing is ever shown.
class NativeReview_Manager final : public Component {
public:
    static NativeReview_Manager* Instance() { return Locator::Find<NativeReview_Manager>(); }

    // The live manager, none when nobody made one.
    static NativeReview_Manager* Find() { return Locator::Find<NativeReview_Manager>(); }
    static bool Enabled();

    // Online and switched on: the moment's key becomes 1 and the store is asked
    // to prepare a review; otherwise the last request counts as failed.
    void RequestReviewFlow(bool firstrequest);
    // Shows the prepared review, if one is held.
    void LaunchReviewFlow();

    bool isRequestSuccess = false; // the last request prepared a review
    // The store's handle for the prepared review, held until the next launch.
    std::optional<std::string> _playReviewInfo;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Routine RequestFlowCoroutine();
    Routine LaunchFlowCoroutine();
    nlohmann::json Dump() const;

    std::uint64_t m_dumpId = 0;
    int m_requests = 0, m_launches = 0; // sent to the store this run
};

} // namespace tessivo
