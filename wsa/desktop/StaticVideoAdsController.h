#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"
#include "engine/Routine.h"
#include "wsa/desktop/VideoPlayer.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tessivo {

class Image;
class RectTransform;
class Text;

struct VideoDetailsForWSA {
    int id = 0;
    std::string gameName, windowStoreId, gameVideoName, gameImageName;
    bool isVideoDownloaded = false;
    bool isVideoDownloadedFailed = false; // tried in this session
    std::string gameIconImage;            // the decoded icon's file, once there

    VideoDetailsForWSA() = default;
    VideoDetailsForWSA(int id, std::string name, std::string storeId, std::string video, std::string image)
        : id(id), gameName(std::move(name)), windowStoreId(std::move(storeId)), gameVideoName(std::move(video)),
          gameImageName(std::move(image))
    {
    }
};

// Full-screen video adverts of our other desktop-store games: a list, icons
// and videos downloaded from the object store into a folder of its own within
// per-session limits, an unseen video picked at random, a progress bar, a
// close button after a second, a question before leaving early, and a store
// link. Idle while the stored list version is 0: then only the folder and the
// player's warm-up.
class StaticVideoAdsController final : public Component {
    static inline Event<> s_completed, s_failed;

public:
    static inline Sink<> OnAdVideoCompleted { s_completed };
    static inline Sink<> OnAdVideoFailed { s_failed };
    static StaticVideoAdsController* Instance() { return Locator::Find<StaticVideoAdsController>(); }

    // (bucket with path, key, reply(ok, bytes)); replies come on the main thread.
    using ObjectGetter = std::function<void(const std::string&, const std::string&, std::function<void(bool, std::optional<std::string>)>)>;

    static constexpr const char* kFolder = "/VideoAdsWSA";
    static constexpr const char* kList = "VideoWSA.csv";
    static constexpr double kWarmUp = 3;

    std::string gameWindowStoreId;
    Link<GameObject> goVideoPlayerMain, videoBottomPanel, goVideoScalePart, ui_CancelButton, ui_AskForClose, playNowAnimations;
    Link<Image> ui_CloseAnimation, VideoFillBar, setGameIcon;
    Link<Text> setGameName;
    Link<RectTransform> sp_BarFill, ui_BarFill;

    const std::string dynamicLinkBucket = "duvidaruzozavuz", dynamicLinkPathInBucket = "video";
    std::string storeVideoPath;
    int currentVersion = 0, lastStoreVideoVersion = 0;
    int sessionWiseVideoDownloadLimit = 5, sucessfullyDownloadCount = 0;
    int sessionWiseShowVideoLimit = 2, sucessfullyShowVideoCount = 0;
    std::vector<VideoDetailsForWSA> lstVideoDetails, lstRemainingToDisplayVideo;
    std::optional<VideoDetailsForWSA> currentActiveVideoDetails;
    bool isGetValueFromConstant = false, isWatchVideoCompleted = false, GamePauseEnable = false, isEscapeEnable = false,
         isPlayerSetupDone = false;

    StaticVideoAdsController();
    ~StaticVideoAdsController() override;

    // The player and the downloads; the desktop's player and the signed client by default.
    void SetPlayer(VideoPlayer* player);
    void SetObjectGetter(ObjectGetter getter) { m_get = std::move(getter); }
    // The app's pause screen is showing (the layout then holds the video).
    std::function<bool()> appPaused = [] { return false; };

    void SetValueFromAWS(const std::string& getKey, const std::string& getValue);
    bool isVideoAviableToShow();
    void showRewardVideoForWSA();
    void onCloseButtonClicked();
    void onKeepWatchButtonClicked();
    void onAskCloseButtonClicked();
    void onDownloadButtonClicked();
    void OnScreenSizeChanged();
    void OnApplicationFocus(bool hasFocus);
    void OnApplicationPause(bool paused);

    // The list's rows this game offers: header skipped, short or empty lines,
    // this game's own row, a path-like name or an id that is not a whole number left out.
    static std::vector<VideoDetailsForWSA> ReadList(const std::string& text, const std::string& ownStoreId);
    bool IsAskPanelShown() const;
    float Progress() const { return m_progress; }
    int SetButtonAnimTriggers() const { return m_buttonAnimTriggers; }

    static const PropertyTable& Properties();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    std::string File(const std::string& name) const { return storeVideoPath + "/" + name; }
    void DownloadList();
    void GetDataFromCSV(const std::string& text);
    void DownloadVideoFromS3();
    void DownloadVideo(std::size_t game);
    void Get(const std::string& key, std::function<void(bool, std::optional<std::string>)> done);
    Routine WarmUp();
    Routine StartPlaying();
    void VideoEnded();
    void Finish();
    void Show(Link<GameObject>& link, bool shown);
    void MainContentScale(float scale);

    VideoPlayer* m_player = nullptr;
    std::unique_ptr<VideoPlayer> m_ownPlayer;
    ObjectGetter m_get;
    Connections m_playerEvents;
    Connections m_screenEvents;
    float m_progress = 0;
    int m_buttonAnimTriggers = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true); // replies check it: the component may go first
};

} // namespace tessivo
