#include "ads/AdsAttemptCounter.h"

#include "core/Locator.h"

#include <gtest/gtest.h>

#include <string>

namespace tessivo {
namespace {

// Each game over is a chance (IncreaseAttemptCount), then the pacing is asked once.
std::string Answers(int chances, int countToShow)
{
    std::string answers;
    for (int i = 0; i < chances; ++i) {
        AdsAttemptCounter::IncreaseAttemptCount();
        answers += AdsAttemptCounter::DoDisplayAd(countToShow) ? 'y' : '.';
    }
    return answers;
}

TEST(AdsAttemptCounter, EveryNthGameOverShowsAnAdAndALaterSessionShowsOneFirst)
{
    Locator::Scope scope;
    scope.Set(AdsAttemptCounter::DoShowAd, false).Set(AdsAttemptCounter::AttemptCount, 0);
    EXPECT_EQ(Answers(4, 2), ".y.y") << "the first session";
    AdsAttemptCounter::OnSessionUpdate(2);
    EXPECT_EQ(Answers(4, 2), "y.y.") << "a later session";
    AdsAttemptCounter::OnSessionUpdate(1); // the first session starts nothing
    EXPECT_EQ(Answers(3, 3), ".y.") << "the count goes on from the chance before";
    EXPECT_EQ(Answers(3, 0), "yyy") << "no remote count yet: every chance";
}

} // namespace
} // namespace tessivo
