/*
 * Fakes the ad controller without a network: questions are answered from public fields the test
 * sets, and calls are counted or appended to public lists. A video travels from ShowRewardedAd
 * through m_pending to Finish, which reports it through RewardedAdListener, where the screens
 * under test listen. CompleteVideo and FailVideo need an earlier ShowRewardedAd made while
 * available was true; without a pending video they report nothing.
 */
#pragma once

#include "ads/AdController.h"
#include "ads/RewardedAdListener.h"

#include <optional>
#include <string>
#include <vector>

namespace tessivo {

// Tests: an ad controller whose videos stay pending until the test completes
// or fails them, whose pacing answers what the test says, and which records
// what it was asked.
class RecordingAdController final : public AdController {
public:
    bool isRewardedAdAvailable() const override { return available; }
    bool VideoRequested() const override { return loading; }
    // The request is recorded even when available is false, but only an available video becomes
    // pending. A second call before the first video ends replaces its placement, so one outcome is
    // reported, for the later one.
    void ShowRewardedAd(AdPlacement placement) override
    {
        shown.push_back(placement);
        if (available)
            m_pending = placement;
    }

    void OpenWatchMoreVideos(AdPlacement placement) override
    {
        watchMore.push_back(placement);
        if (popups)
            popups->OpenWatchMoreVideos(placement);
    }
    void OpenThanksForWatching(int coins, int rotate, int bomb, const std::string& parentScreen) override
    {
        thanks.push_back({ coins, rotate, bomb, parentScreen });
        if (popups)
            popups->OpenThanksForWatching(coins, rotate, bomb, parentScreen);
    }

    void IncreaseAttemptCount() override { ++attempts; }
    bool ShowAd(Ads_Location, bool sessionIncreaseOnly) override
    {
        ++pacingAsked;
        // A chance with sessionIncreaseOnly is counted but refused, whatever pacingAnswer says.
        return !sessionIncreaseOnly && pacingAnswer;
    }
    bool ShowInterstitialAd() override
    {
        ++interstitialsAsked;
        if (!interstitialLoaded)
            return false;
        // Nothing in this class clears it: the test sets adShowing back to false to close the
        // interstitial.
        adShowing = true;
        return true;
    }
    bool AdShowing() const override { return adShowing; }
    bool videoWatchedForThisLevel() const override { return videoWatched; }
    void SetVideoWatchedForThisLevel(bool watched) override { videoWatched = watched; }

    bool isBannerShowing() const override { return banner; }
    Event<bool>& BannerAdStatusChanged() override { return m_bannerChanged; }
    void SetPersonalizeStatus() override { ++personalizeStatusSet; }

    // The video being shown ends, with its reward or without.
    void CompleteVideo() { Finish(true); }
    void FailVideo() { Finish(false); }
    bool VideoPending() const { return m_pending.has_value(); }
    void ShowBanner(bool showing)
    {
        // Set before the event, so a handler that asks isBannerShowing sees the new state.
        banner = showing;
        m_bannerChanged.Invoke(showing);
    }

    bool available = true;
    bool loading = false;
    std::vector<AdPlacement> shown;
    std::vector<AdPlacement> watchMore;
    AdController* popups = nullptr; // a stand-in in the app has the app's controller open the popups
    struct Thanks {
        int coins, rotate, bomb;
        std::string parentScreen;
    };
    std::vector<Thanks> thanks;
    int attempts = 0;
    int personalizeStatusSet = 0;
    int pacingAsked = 0;
    bool pacingAnswer = false;
    bool interstitialLoaded = false;
    int interstitialsAsked = 0;
    bool adShowing = false;
    bool videoWatched = false;
    bool banner = false;

private:
    void Finish(bool earned)
    {
        if (!m_pending)
            return;
        const AdPlacement placement = *m_pending;
        // Cleared before the listeners hear the outcome, so one of them may ask for another video
        // at once and that one stays pending.
        m_pending.reset();
        if (earned)
            RewardedAdListener::VideoCompleted(placement);
        else
            RewardedAdListener::VideoFailed(placement);
    }

    std::optional<AdPlacement> m_pending;
    Event<bool> m_bannerChanged;
};

} // namespace tessivo
