#pragma once

namespace tessivo {

// Whether a daily reward can be collected now. Without the daily-reward
// manager there is none to offer.
class DailyRewardLink {
public:
    virtual ~DailyRewardLink() = default;
    virtual bool isDailyRewardAvailable() const = 0;
};

class FixedDailyRewardLink : public DailyRewardLink {
public:
    bool isDailyRewardAvailable() const override { return available; }
    bool available = true;
};

} // namespace tessivo
