#pragma once

#include "services/ServiceTimer.h"
#include "wsa/links/CrossPromotionLink.h"
#include "wsa/SpotAdDetails.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;

namespace tessivo {

class AWSManager;
struct GetObjectResult;

// The one catalogue of our other games: the resource catalogue that ships with
// the app, the server catalogue from the object store (cached enciphered), the
// icons and banners cached with their bytes reversed and a version stamp each,
// and the two display lists this app's own catalogue row orders.
//
// Everything runs on the main thread; delays go through the delayed call the
// owner hands over (the frame loop's, or a test's virtual clock). The gateway,
// settings, remote values and session count are found through the locator
// when they are needed, so a missing service just means "not yet".
class SpotAdController final : public CrossPromotionLink {
public:
    using Image = std::shared_ptr<SDL_Surface>;

    SpotAdController(std::string resourceCsv, std::string windowsAppId, DelayedCall after);
    ~SpotAdController() override;
    SpotAdController(const SpotAdController&) = delete;
    SpotAdController& operator=(const SpotAdController&) = delete;

    static SpotAdController* instance() { return s_instance; }

    // Before the first frame: the stamps, the resource catalogue a frame later,
    // and the catalogue load when consent and engagement allow it.
    void Start();
    // Also called by the consent screens right after the player accepts.
    void LoadSpotAd();
    void ShowButtonCall();

    void RedirectToStore(const std::string& gameId) const;
    void RedirectToStore_Offlie(const std::string& gameId) const;

    // Cached images, decoded to 32-bit RGBA; none when missing, not a plain
    // file name or not an image.
    Image LoadSpotAdIcon(const std::string& iconName) const;
    Image LoadSpotAdBanner(const std::string& bannerName) const;
    Image LoadSpotAdLandScapeIcon(const std::string& iconName) const;
    // The cached icon once the catalogue is available; before that none, and
    // the caller shows the resource icon ResourceIconName names.
    Image LoadSpotAdRoundIcon(const std::string& iconName) const;
    static std::string ResourceIconName(const std::string& iconName);

    // Saves both stamp files on a pause (true); a resume (false) saves nothing.
    void CallFromPause(bool isPaused);
    // Pause and focus arrive in pairs: the first of a pause or a lost focus saves, the other is ignored.
    void OnApplicationPause(bool paused);
    void OnApplicationFocus(bool hasFocus);
    // Quitting saves as a pause does.
    void OnApplicationQuit() { CallFromPause(true); }

    // The readers, also run by the load.
    void CSVReading(const std::string& text);
    void CSVReading_Offline(const std::string& text);

    // The house-ad type for a screen root, from "spotad_housead_type_popup".
    static int PopupType(const std::string& value, const std::string& rootName);
    static std::string StoreUrl(const SpotAdDetails& game, const SpotAdDetails::Field& referral);

    // CrossPromotionLink
    bool IsSpotAdShow() const override { return isSpotAdShow; }
    bool IsSpotAdAvailable() const override { return isSpotAdAvailable; }
    void IconChange() override
    {
        if (onIconChange)
            onIconChange();
    }
    std::function<void()> onIconChange; // the menu's icon, when it has one

    std::vector<SpotAdDetails> SpotAdDataList;
    std::vector<SpotAdDetails> SpotAdDataList_Local;
    std::vector<SpotAdDetails> ParentGameList;
    std::vector<SpotAdDetails> ChildGameList;
    std::string PriorityDataParent;
    std::string PriorityDataChild;
    SpotAdDetails::Field ReferalShuffix;
    std::string WindowsAppId;
    std::string packageName;

    bool isSpotAdAvailable = false;
    bool isSpotAdShow = false;
    bool IsKidsIconDownloaded = false;
    bool IsSpotAdLandscapeIconAvailable = false; // no pass sets it
    bool IsListFill = false;
    bool IschildFill = false;
    bool RemoveAds = false;
    bool RequiredToDownload = false;
    bool RequiredToDownloadLandscapeIcon = false;

    std::vector<SpotAdUpdateTime> iconStamps, bannerStamps;
    std::vector<std::string> DownloadedIconList, DownloadedIconList_Child, DownloadedBannerList;

    // Cache paths under the private data folder.
    static constexpr const char* kCsvFile = "/SpotAdData/CSV/SpotAd_GameDetails.csv";
    static constexpr const char* kIconStampFile = "/SpotAdData/SpotAdDateAndTime_Icon.csv";
    static constexpr const char* kBannerStampFile = "/SpotAdData/SpotAdDateAndTime_Banner.csv";
    static constexpr const char* kDefaultServerStamp = "2020-07-04 06:51:46";
    static constexpr const char* kDefaultCacheStamp = "2020-07-04 06:54:46";

private:
    enum class Kind { Icon, Banner };
    struct Pass;

    void WaitForSessionThenLoad();
    void LoadSpotAdData();
    void ReadSpotAdDataCSV();
    void DownloadCsv();
    void AfterRead();
    void RunPasses(std::vector<std::pair<Kind, std::string>> passes);
    void RunPass(std::shared_ptr<Pass> pass);
    void Step(Kind kind, const std::string& name, bool changed);
    void Counted(Kind kind, const std::string& name);
    void CheckAllIconAndBannerDownloaded();
    void ChildFill();
    void ParentFill();
    void SaveStamps() const;
    void ReadStampFile(const char* file, std::vector<SpotAdUpdateTime>& into);

    bool Engaged() const;
    int SessionCount() const;
    std::string Bucket() const;
    std::string Path(const std::string& relative) const;
    std::string CachePath(Kind kind, const std::string& name) const;
    const SpotAdDetails* Find(const std::vector<SpotAdDetails>& list, const std::string& gameId) const;
    // Deciphers a cached text; one that is not Base64 stands as it is.
    static std::string Decipher(const std::string& text, bool* deciphered = nullptr);
    static bool WriteEnciphered(const std::string& path, const std::string& plain);
    void Fetch(const std::string& folder, const std::string& file, std::function<void(const GetObjectResult&)> arrived);
    void Later(double seconds, std::function<void()> call);
    Image LoadCached(const std::string& folder, const std::string& name) const;

    static inline SpotAdController* s_instance = nullptr;
    std::string m_resourceCsv;
    DelayedCall m_after;
    bool m_offlineRead = false;
    bool m_pauseSaved = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// Decodes an image file's bytes into 32-bit RGBA; none when they are not an image.
SpotAdController::Image DecodeImage(const std::string& bytes);

} // namespace tessivo
