/*
 * Fetches a list of games with their icons and videos into a local folder and plays one of the
 * videos on request. Start, or a newer version reported to SetValueFromAWS, leads to
 * GetDataFromCSV, which fills lstVideoDetails and starts a download chain where each finished
 * video asks for the next. isVideoAviableToShow has to run before showRewardVideoForWSA, because
 * it fills the pool the show draws from. A show lasts until Finish, which reports through
 * s_completed or s_failed. GamePauseEnable is true for exactly that time, and the player, button
 * and pause handlers depend on it.
 */
#include "wsa/desktop/StaticVideoAdsController.h"

#include "core/AppServices.h"
#include "core/Files.h"
#include "core/Locator.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TweenManager.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "online/AwsRest.h"
#include "profile/DataEncryptor.h"
#include "shell/AudioManager.h"
#include "shell/ExtentionMenthods.h"
#include "shell/ScreenTest.h"
#include "wsa/scene/StaticBannerAdsController.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <sstream>

namespace tessivo {

namespace {
constexpr const char* kStoreLink = "ms-windows-store://pdp/?ProductId=";

Settings& Stored() { return Locator::Get<Settings>(); }

std::string TrimEnd(std::string s)
{
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.pop_back();
    return s;
}

// Plain spaces go everywhere, other whitespace only at the end: "a b\t" becomes "ab".
std::string NoSpaces(std::string s)
{
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    return TrimEnd(std::move(s));
}

// A name that stays in the folder: no separator, no "..".
bool PlainName(const std::string& name)
{
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos
        && name.find("..") == std::string::npos;
}

// stoi stops quietly at the first character that is not part of the number, so the length it used
// is compared with the whole text: "12" passes, "12a" does not. Text without a number or out of
// range throws and is refused as well. Use out only after true.
bool WholeNumber(const std::string& text, int& out)
{
    if (text.empty())
        return false;
    std::size_t used = 0;
    try {
        out = std::stoi(text, &used);
    } catch (...) {
        return false;
    }
    return used == text.size();
}

bool Exists(const std::string& path) { return Files::Exists(path); }
} // namespace

// The default fetcher uses the shared cloud client. When there is none, done is not called, so the
// step waiting for it goes no further.
StaticVideoAdsController::StaticVideoAdsController()
    : m_get([](const std::string& bucket, const std::string& key, std::function<void(bool, std::optional<std::string>)> done) {
        AwsRest* rest = AwsRest::Instance();
        if (!rest) {
            Log::Warning("video ads: no cloud client; ", key, " is not downloaded");
            return;
        }
        rest->GetS3Object(bucket, key, false, std::string("us-west-2"),
                          [done](bool ok, std::optional<std::string> bytes, std::string) { done(ok, std::move(bytes)); });
    })
{
}

StaticVideoAdsController::~StaticVideoAdsController()
{
    Locator::Withdraw<StaticVideoAdsController>(this);
}

void StaticVideoAdsController::Awake()
{
    Locator::Provide<StaticVideoAdsController>(this); // the latest wins
    if (!m_player) {
        m_ownPlayer = std::make_unique<NoDecoderVideoPlayer>();
        m_player = m_ownPlayer.get();
    }
}

void StaticVideoAdsController::SetPlayer(VideoPlayer* player)
{
    m_player = player;
    // The event subscriptions belong to the previous player, so an active component drops them and
    // subscribes to the new one. An inactive component does this at its next OnEnable.
    if (IsActiveAndEnabled()) {
        OnDisable();
        OnEnable();
    }
}

void StaticVideoAdsController::OnEnable()
{
    // Clearing first keeps a repeated enable from handling one event twice.
    m_playerEvents.Clear();
    m_screenEvents.Clear();
    m_screenEvents.Add(ScreenTest::OnScreenSizeChanged, [this] { OnScreenSizeChanged(); });
    if (!m_player)
        return;
    m_playerEvents.Add(m_player->endReached, [this] { VideoEnded(); });
    m_playerEvents.Add(m_player->errorReceived, [this](const std::string& why) {
        Log::Warning("StaticVideoAdsController: the player failed: ", why);
        Finish(); // an abandoned view
    });
}

void StaticVideoAdsController::OnDisable()
{
    m_playerEvents.Clear();
    m_screenEvents.Clear();
}

void StaticVideoAdsController::Start()
{
    storeVideoPath = Locator::Get<AppServices>().PersistentDataPath() + kFolder;
    std::error_code error;
    // The error-code form does not throw, and a folder that already exists is no error.
    std::filesystem::create_directories(storeVideoPath, error);
    Files::RemoveStaleTemporaries(storeVideoPath); // a download cut short is no download
    Settings& stored = Stored();
    // The version and both limits must be loaded before the list is read: GetDataFromCSV compares
    // against them and may start downloads at once.
    currentVersion = stored.Get(setting::CurrentVersionForVideoWSA);
    sessionWiseVideoDownloadLimit = stored.Get(setting::SessionWiseVideoDownloadLimitForVideoWSA);
    sessionWiseShowVideoLimit = stored.Get(setting::SessionWiseShowVideoLimitForVideoWSA);
    // Version 0 means no list has been announced, so nothing is read or fetched. Otherwise a list
    // kept on disk is used without asking the server, and one that cannot be read or deciphered
    // counts as empty text, which gives no rows.
    if (currentVersion != 0) {
        if (Exists(File(kList))) {
            const std::string enciphered = Files::Read(File(kList)).value_or("");
            GetDataFromCSV(DataEncryptor::Decrypt(enciphered).value_or(""));
        } else {
            DownloadList();
        }
    }
    StartRoutine("WarmUp", WarmUp());
}

// Activates the player panel for kWarmUp seconds while the main content is scaled to nothing, then
// puts both back. isPlayerSetupDone stays false in between, which stops OnScreenSizeChanged from
// bringing the content back early.
Routine StaticVideoAdsController::WarmUp()
{
    isPlayerSetupDone = false;
    MainContentScale(0);
    Show(goVideoPlayerMain, true);
    co_await Wait::Seconds(kWarmUp);
    Show(goVideoPlayerMain, false);
    MainContentScale(1);
    isPlayerSetupDone = true;
}

// Scaling to zero hides the content but leaves its objects active, so their components keep
// running.
void StaticVideoAdsController::MainContentScale(float scale)
{
    if (GameObject* content = Owner().Find("MainContent"))
        RectOf(*content).SetLocalScale({ scale, scale, scale });
}

void StaticVideoAdsController::Show(Link<GameObject>& link, bool shown)
{
    if (GameObject* o = link.Get(Owner()))
        o->SetActive(shown);
}

// Takes one remote setting per call. A key matches when it contains a setting's name, so a key
// with a prefix works too; keys that match nothing are ignored.
void StaticVideoAdsController::SetValueFromAWS(const std::string& getKey, const std::string& getValue)
{
    Settings& stored = Stored();
    if (getKey.find(setting::CurrentVersionForVideoWSA.name) != std::string::npos) {
        // A newer list is already on its way. Further version messages are dropped until the
        // answer in DownloadList clears the flag.
        if (isGetValueFromConstant)
            return;
        // "version,count"; a value without a comma is the version with no count.
        const auto comma = getValue.find(',');
        // "3, 12" gives version 3 and count 12. With no comma, substr takes the whole value, so
        // "3" gives version 3 and count 0.
        const int version = ExtentionMenthods::TryParseInt(NoSpaces(getValue.substr(0, comma)), 1);
        const int count = comma == std::string::npos ? 0 : ExtentionMenthods::TryParseInt(NoSpaces(getValue.substr(comma + 1)), 0);
        stored.Set(setting::CurrentVersionForVideoWSA, version);
        stored.Set(setting::CurrentVersionVideoCountForVideoWSA, count);
        currentVersion = version;
        // Only a version above the one last read replaces the list: after 4, a 5 does and another
        // 4 does not. The rows are cleared here because GetDataFromCSV appends. currentVersion has
        // already changed, so answers still due to the old download chain see the difference and
        // stop.
        if (lastStoreVideoVersion < version) {
            isGetValueFromConstant = true;
            std::error_code error;
            std::filesystem::remove(File(kList), error);
            lstVideoDetails.clear();
            lstRemainingToDisplayVideo.clear();
            sucessfullyDownloadCount = 0;
            Invoke("DownloadList", 2, [this] { DownloadList(); });
        }
        return;
    }
    // Returns whether the key was this setting's, so the second limit is tried only when the first
    // did not match.
    auto limit = [&](const SettingKey<int>& key, int& value) {
        if (getKey.find(key.name) == std::string::npos)
            return false;
        value = ExtentionMenthods::TryParseInt(NoSpaces(getValue), value);
        stored.Set(key, value);
        return true;
    };
    if (!limit(setting::SessionWiseVideoDownloadLimitForVideoWSA, sessionWiseVideoDownloadLimit))
        limit(setting::SessionWiseShowVideoLimitForVideoWSA, sessionWiseShowVideoLimit);
}

// Without a fetcher the failure is reported inside this call, so callers must be ready for done to
// run before Get returns.
void StaticVideoAdsController::Get(const std::string& key, std::function<void(bool, std::optional<std::string>)> done)
{
    if (m_get)
        m_get(dynamicLinkBucket + "/" + dynamicLinkPathInBucket, key, std::move(done));
    else
        done(false, std::nullopt);
}

void StaticVideoAdsController::DownloadList()
{
    // The answer can come after this object is gone. The weak pointer expires with m_alive and is
    // tested before any member is touched.
    Get(kList, [this, alive = std::weak_ptr<bool>(m_alive)](bool ok, std::optional<std::string> bytes) {
        if (alive.expired())
            return;
        // Cleared on failure too; otherwise later version messages would go on being ignored.
        isGetValueFromConstant = false;
        if (!ok || !bytes)
            return; // no list until the next version
        // Kept enciphered, and whole: a cut-short write leaves the old file or none.
        const auto enciphered = DataEncryptor::Encrypt(*bytes);
        if (!enciphered || !Files::WriteAtomically(File(kList), *enciphered))
            Log::Warning("StaticVideoAdsController: the video list could not be kept");
        // Reads the bytes in hand, not the file, so a failed write costs only the stored copy and
        // this session still has its list.
        GetDataFromCSV(*bytes);
    });
}

// Splits on commas without any quoting, so a field cannot contain one. The first line is skipped
// as the header whatever it holds, and fields after the fifth are ignored.
std::vector<VideoDetailsForWSA> StaticVideoAdsController::ReadList(const std::string& text, const std::string& ownStoreId)
{
    std::vector<VideoDetailsForWSA> rows;
    std::istringstream lines(text);
    std::string line;
    bool header = true;
    while (std::getline(lines, line)) {
        if (header) {
            header = false;
            continue;
        }
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::string> fields;
        std::stringstream cells(line);
        // getline yields no cell after a trailing comma: "1,A,B,C," makes four fields, and the row
        // is dropped by the check below.
        for (std::string cell; std::getline(cells, cell, ',');)
            fields.push_back(cell);
        if (fields.size() < 5)
            continue;
        VideoDetailsForWSA game;
        if (!WholeNumber(NoSpaces(fields[0]), game.id)) {
            Log::Warning("StaticVideoAdsController: a list row whose id is not a number is left out: ", line);
            continue;
        }
        // The name is shown to the player and keeps its inner spaces; the number, file names and
        // store id lose theirs.
        game.gameName = TrimEnd(fields[1]);
        game.gameVideoName = NoSpaces(fields[2]);
        game.windowStoreId = NoSpaces(fields[3]);
        game.gameImageName = NoSpaces(fields[4]);
        // The running game does not advertise itself.
        if (game.windowStoreId == ownStoreId)
            continue;
        // The names become parts of file paths, so they are checked after the spaces are removed:
        // ". ." turns into ".." only then.
        if (!PlainName(game.gameVideoName) || !PlainName(game.gameImageName)) {
            Log::Warning("StaticVideoAdsController: a list row whose file names are not plain is left out: ", line);
            continue;
        }
        rows.push_back(std::move(game));
    }
    return rows;
}

// Appends to the rows already there, so a caller replacing the list clears it first, as
// SetValueFromAWS does.
void StaticVideoAdsController::GetDataFromCSV(const std::string& text)
{
    for (VideoDetailsForWSA& game : ReadList(text, gameWindowStoreId))
        lstVideoDetails.push_back(std::move(game));
    lastStoreVideoVersion = currentVersion;
    // With nothing allowed to be shown, the rows are kept but no files are looked up or
    // downloaded.
    if (sessionWiseShowVideoLimit <= 0)
        return;
    sucessfullyDownloadCount = 0;
    sucessfullyShowVideoCount = 0;
    for (VideoDetailsForWSA& game : lstVideoDetails) {
        // A game is ready only with both its video and its icon on disk. With one of them missing,
        // the row is left to the download chain.
        const bool both = Exists(File(game.gameVideoName + ".mp4")) && Exists(File(game.gameImageName + ".png"));
        game.isVideoDownloaded = both;
        game.gameIconImage = both ? File(game.gameImageName + ".png") : std::string();
    }
    DownloadVideoFromS3();
}

// One step of the chain: takes the first row that is neither downloaded nor tried, fetches its
// icon, then its video, and DownloadVideo calls back here. It ends at the session limit or when no
// row is left. The limit counts videos fetched since the list was read, not those found on disk:
// with a limit of 2 and three on disk, two more may be fetched.
void StaticVideoAdsController::DownloadVideoFromS3()
{
    if (sucessfullyDownloadCount >= sessionWiseVideoDownloadLimit || lstVideoDetails.empty())
        return;
    const auto next = std::find_if(lstVideoDetails.begin(), lstVideoDetails.end(),
                                   [](const VideoDetailsForWSA& g) { return !g.isVideoDownloaded && !g.isVideoDownloadedFailed; });
    if (next == lstVideoDetails.end())
        return;
    // Set before the request, so the flag really means "tried". The chain moves past this row
    // whatever the answer is, and cannot ask for it without end.
    next->isVideoDownloadedFailed = true;
    if (next->windowStoreId == gameWindowStoreId) {
        DownloadVideoFromS3();
        return;
    }
    // The callback carries an index because an iterator would dangle if the vector were cleared or
    // grew in the meantime. DownloadVideo checks the index against the size.
    const std::size_t at = static_cast<std::size_t>(next - lstVideoDetails.begin());
    const std::string icon = next->gameImageName;
    if (Exists(File(icon + ".png"))) {
        DownloadVideo(at);
        return;
    }
    Get(icon + ".png", [this, at, icon, version = currentVersion, alive = std::weak_ptr<bool>(m_alive)](bool ok, std::optional<std::string> bytes) {
        if (alive.expired() || version != currentVersion)
            return; // a newer list started its own chain
        if (ok && bytes && Files::WriteAtomically(File(icon + ".png"), *bytes))
            for (VideoDetailsForWSA& game : lstVideoDetails)
                if (game.gameImageName.find(icon) != std::string::npos) {
                    game.gameIconImage = File(icon + ".png");
                    break;
                }
        // Runs whether or not the icon arrived; a missing icon does not hold back the video.
        DownloadVideo(at);
    });
}

void StaticVideoAdsController::DownloadVideo(std::size_t at)
{
    if (at >= lstVideoDetails.size())
        return;
    const std::string video = lstVideoDetails[at].gameVideoName;
    // A video already on disk uses up none of the session limit, and the chain goes straight on.
    if (Exists(File(video + ".mp4"))) {
        DownloadVideoFromS3();
        return;
    }
    Get(video + ".mp4", [this, video, version = currentVersion, alive = std::weak_ptr<bool>(m_alive)](bool ok, std::optional<std::string> bytes) {
        if (alive.expired() || version != currentVersion)
            return;
        // Written whole or not at all: a half-written video would count as downloaded and be shown.
        if (ok && bytes && Files::WriteAtomically(File(video + ".mp4"), *bytes)) {
            // Counted only after the file is written, so a failed download leaves room for another
            // game.
            ++sucessfullyDownloadCount;
            for (VideoDetailsForWSA& game : lstVideoDetails)
                if (game.gameVideoName.find(video) != std::string::npos) {
                    game.isVideoDownloaded = true;
                    break;
                }
        }
        // Success and failure both continue with the next row.
        DownloadVideoFromS3();
    });
}

// Refills the pool only once it is empty, so a drawn game returns after the others have had their
// turn. With A, B and C, drawing B leaves A and C for the next shows, and a video downloaded
// meanwhile joins at the next refill.
bool StaticVideoAdsController::isVideoAviableToShow()
{
    // VideoEnded raises this count, so the limit applies to videos played to the end; one closed
    // early does not use it up.
    if (sucessfullyShowVideoCount >= sessionWiseShowVideoLimit)
        return false;
    if (lstRemainingToDisplayVideo.empty())
        for (const VideoDetailsForWSA& game : lstVideoDetails)
            if (game.isVideoDownloaded)
                lstRemainingToDisplayVideo.push_back(game);
    bool any = false;
    for (VideoDetailsForWSA& shown : lstRemainingToDisplayVideo) {
        // The flag records what was true when it was set, so the disk is asked again before a
        // video is promised.
        if (Exists(File(shown.gameVideoName + ".mp4"))) {
            any = true;
            continue;
        }
        // The pool holds copies. Clearing the flag here drops the copy below; clearing it in the
        // main list as well keeps the next refill from bringing the game back.
        shown.isVideoDownloaded = false;
        for (VideoDetailsForWSA& game : lstVideoDetails)
            if (game.gameVideoName == shown.gameVideoName)
                game.isVideoDownloaded = false;
    }
    std::erase_if(lstRemainingToDisplayVideo, [](const VideoDetailsForWSA& g) { return !g.isVideoDownloaded; });
    return any;
}

// Draws a random game from the pool without putting it back, passing over those whose file has
// gone. It does not fill the pool itself, so an empty one fails at once.
void StaticVideoAdsController::showRewardVideoForWSA()
{
    Random fallback;
    // The local generator lives to the end of the function, so the reference stays valid when no
    // shared one is registered.
    Random& random = Locator::Find<Random>() ? *Locator::Find<Random>() : fallback;
    currentActiveVideoDetails.reset();
    for (std::size_t tries = lstRemainingToDisplayVideo.size(); tries > 0 && !lstRemainingToDisplayVideo.empty(); --tries) {
        const std::size_t pick = random.Below(static_cast<std::uint32_t>(lstRemainingToDisplayVideo.size()));
        // Copied before the erase, which would move another game into this place.
        VideoDetailsForWSA game = lstRemainingToDisplayVideo[pick];
        lstRemainingToDisplayVideo.erase(lstRemainingToDisplayVideo.begin() + static_cast<std::ptrdiff_t>(pick));
        if (Exists(File(game.gameVideoName + ".mp4"))) {
            currentActiveVideoDetails = std::move(game);
            break;
        }
    }
    if (!currentActiveVideoDetails) {
        // No show has begun at this point and Finish would ignore the call, so the failure is
        // reported here directly.
        s_failed.Invoke();
        return;
    }
    // The panel as it stands before a video.
    m_progress = 0;
    if (Image* bar = VideoFillBar.Get(Owner()))
        bar->SetFillAmount(0);
    if (GameObject* cancel = ui_CancelButton.Get(Owner())) {
        cancel->SetActive(false);
        if (auto* button = cancel->GetComponent<Button>())
            button->SetInteractable(false);
        if (GameObject* text = cancel->Find("Text"))
            if (auto* t = text->GetComponent<Text>())
                t->SetText("");
        if (GameObject* fill = cancel->Find("BarFilled"))
            if (auto* i = fill->GetComponent<Image>())
                i->SetFillAmount(0);
        if (GameObject* close = cancel->Find("CloseImage"))
            close->SetActive(false);
    }
    if (Image* animation = ui_CloseAnimation.Get(Owner())) {
        animation->Owner().SetActive(false);
        // The loop VideoEnded starts on this scale has no end of its own. It has to be killed
        // before the reset, or it would write over the scale again.
        GetScene().Tweens().KillTarget(RectOf(animation->Owner()).Id());
        RectOf(animation->Owner()).SetLocalScale({ 1, 1, 1 });
    }
    Show(ui_AskForClose, false);
    isWatchVideoCompleted = false;
    // Must be set before Prepare: an error the player reports goes to Finish, which does nothing
    // outside a show.
    GamePauseEnable = true;
    if (StaticBannerAdsController* banner = StaticBannerAdsController::Instance())
        banner->TemporaryDisableAds(); // the house banner would sit over the video
    if (Image* icon = setGameIcon.Get(Owner()); icon && !currentActiveVideoDetails->gameIconImage.empty())
        icon->SetSprite(currentActiveVideoDetails->gameIconImage);
    if (Text* name = setGameName.Get(Owner()))
        name->SetText(currentActiveVideoDetails->gameName);
    Show(goVideoPlayerMain, true);
    // Started before Prepare, so that a Finish caused by Prepare has the routine to stop.
    StartRoutine("StartPlaying", StartPlaying());
    if (m_player)
        m_player->Prepare(File(currentActiveVideoDetails->gameVideoName + ".mp4")); // a player that cannot open it ends the show
}

Routine StaticVideoAdsController::StartPlaying()
{
    // The wait lets showRewardVideoForWSA get through Prepare first. A show that has already ended
    // by then is caught by the check below.
    co_await Wait::EndOfFrame();
    if (!GamePauseEnable || !m_player)
        co_return;
    OnScreenSizeChanged();
    m_player->Play();
    if (GameObject* bottom = videoBottomPanel.Get(Owner()))
        TweenTo(RectOf(*bottom), "anchoredPosition", Vec2 { RectOf(*bottom).AnchoredPosition().x, 0 }, 1).SetEase(Ease::Linear);
    // Ten updates a second. At 12 of 30 seconds the bar stands at 0.4; a length of 0 gives 0, not
    // a division by zero, and the clamp holds a time past the end at 1.
    InvokeRepeating("UpdateProgress", 0.1, 0.1, [this] {
        const double length = m_player ? m_player->Length() : 0;
        m_progress = length > 0 ? static_cast<float>(std::clamp(m_player->Time() / length, 0.0, 1.0)) : 0;
        if (Image* bar = VideoFillBar.Get(Owner()))
            bar->SetFillAmount(m_progress);
    });
    // Finish makes the matching call with true, so both have to stay in step.
    AudioManager::StopSoundWhenPlayVideo(false);
    co_await Wait::Seconds(1);
    if (GameObject* cancel = ui_CancelButton.Get(Owner())) {
        cancel->SetActive(true);
        if (auto* button = cancel->GetComponent<Button>())
            button->SetInteractable(true);
        if (GameObject* close = cancel->Find("CloseImage"))
            close->SetActive(true);
    }
    // Escape starts to work together with the close button, a second after playback begins.
    isEscapeEnable = true;
}

// The panel stays open after the last frame. Closing it is left to the viewer, and the flag set
// here makes Finish report the show as completed.
void StaticVideoAdsController::VideoEnded()
{
    if (!GamePauseEnable)
        return;
    CancelInvoke("UpdateProgress");
    m_progress = 1;
    if (Image* bar = VideoFillBar.Get(Owner()))
        bar->SetFillAmount(1);
    isWatchVideoCompleted = true;
    ++sucessfullyShowVideoCount;
    // Fires at once and then every 5.1 seconds, until Finish cancels it.
    InvokeRepeating("SetButtonAnim", 0, 5.1, [this] {
        ++m_buttonAnimTriggers;
        if (GameObject* o = playNowAnimations.Get(Owner()))
            if (auto* animator = o->GetComponent<Animator>())
                animator->SetTrigger("SetButtonAnim");
    });
    if (Image* animation = ui_CloseAnimation.Get(Owner())) {
        animation->Owner().SetActive(true);
        // Shrinks to three quarters and back, a second each way, after a two-second delay. It
        // repeats without end, so Finish and the next show kill it by the rectangle's id.
        TweenTo(RectOf(animation->Owner()), "scale", Vec3 { 0.75f, 0.75f, 1 }, 1).SetDelay(2).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::Linear);
    }
}

// The cast is needed because Get is called on a link that is const here; only its active state is
// read.
bool StaticVideoAdsController::IsAskPanelShown() const
{
    GameObject* ask = const_cast<Link<GameObject>&>(ui_AskForClose).Get(Owner());
    return ask && ask->ActiveSelf();
}

// While the video is unfinished, Escape alternates: the first press pauses and asks, the next
// returns to the video. Once it has ended, Escape closes the panel.
void StaticVideoAdsController::Update()
{
    if (!Input::GetKeyDown(Key::Escape) || !GamePauseEnable || !isEscapeEnable)
        return;
    if (IsAskPanelShown())
        onKeepWatchButtonClicked();
    else
        onCloseButtonClicked();
}

void StaticVideoAdsController::onCloseButtonClicked()
{
    if (!GamePauseEnable)
        return;
    // After the end there is nothing to lose, so the panel closes without the question.
    if (isWatchVideoCompleted) {
        Finish();
        return;
    }
    if (m_player)
        m_player->Pause();
    Show(ui_AskForClose, true);
}

void StaticVideoAdsController::onKeepWatchButtonClicked()
{
    Show(ui_AskForClose, false);
    // The check keeps a click outside a show from starting the player.
    if (GamePauseEnable && m_player)
        m_player->Play();
}

void StaticVideoAdsController::onAskCloseButtonClicked()
{
    Show(ui_AskForClose, false);
    // Finish picks the outcome from isWatchVideoCompleted, so leaving before the end reports a
    // failure.
    Finish();
}

// Ends a show for the close button, the question panel and the player's error alike.
// GamePauseEnable lets only the first of them through, so one show gives one report. The signal
// comes last, when the panel and flags are already reset, so its handler can ask for another show.
void StaticVideoAdsController::Finish()
{
    if (!GamePauseEnable)
        return; // nothing on screen
    const bool completed = isWatchVideoCompleted;
    Show(goVideoPlayerMain, false);
    // Lowered before Stop: should stopping raise an event, VideoEnded and Finish both return at
    // once.
    GamePauseEnable = false;
    if (m_player)
        m_player->Stop();
    if (StaticBannerAdsController* banner = StaticBannerAdsController::Instance())
        banner->TemporaryEnableAds();
    CancelInvoke("UpdateProgress");
    CancelInvoke("SetButtonAnim");
    // Left running, the routine would switch the cancel button and Escape back on up to a second
    // after the panel closed.
    StopRoutine("StartPlaying");
    // Slides the panel down from the 0 that StartPlaying moved it to, keeping its x.
    if (GameObject* bottom = videoBottomPanel.Get(Owner()))
        TweenTo(RectOf(*bottom), "anchoredPosition", Vec2 { RectOf(*bottom).AnchoredPosition().x, -112 }, 0.1f).SetEase(Ease::Linear);
    Show(ui_AskForClose, false);
    AudioManager::StopSoundWhenPlayVideo(true);
    isEscapeEnable = false;
    if (Image* animation = ui_CloseAnimation.Get(Owner())) {
        GetScene().Tweens().KillTarget(RectOf(animation->Owner()).Id());
        RectOf(animation->Owner()).SetLocalScale({ 1, 1, 1 });
    }
    (completed ? s_completed : s_failed).Invoke();
}

// Finish leaves the current game in place, so the store page can still be opened after the panel
// closes. The next show resets it.
void StaticVideoAdsController::onDownloadButtonClicked()
{
    if (currentActiveVideoDetails)
        Locator::Get<AppServices>().OpenURL(kStoreLink + currentActiveVideoDetails->windowStoreId);
}

// Runs on every size change and once as a video starts. It fits the name, holds or resumes the
// video and puts the fill bar back in its place.
void StaticVideoAdsController::OnScreenSizeChanged()
{
    const float aspect = Screen::Height() > 0 ? float(Screen::Width()) / float(Screen::Height()) : 1;
    if (Text* name = setGameName.Get(Owner())) {
        // Up to 1.775 the name shrinks with the window: an aspect of 1 gives about 0.66, and from
        // about 1.51 the cap of 1 applies.
        const float s = aspect <= 1.775f ? std::min(aspect * 0.86f / 1.3f, 1.f) : 1.f;
        RectOf(name->Owner()).SetLocalScale(aspect <= 1.775f ? Vec3 { s, s, s } : Vec3 { 1, 1, 0 });
    }
    if (GameObject* part = goVideoScalePart.Get(Owner()))
        RectOf(*part).SetLocalScale({ 0.8f, 0.8f, 0 });
    // An open question counts as a pause the viewer chose, so a resize must not resume the video
    // behind it.
    const bool unfinished = GamePauseEnable && !isWatchVideoCompleted && !IsAskPanelShown();
    if (appPaused()) {
        if (unfinished && m_player)
            m_player->Pause();
        MainContentScale(0);
    } else {
        if (unfinished && m_player && m_player->IsPaused())
            m_player->Play();
        // During the warm-up the content has to stay hidden; WarmUp restores it itself.
        if (isPlayerSetupDone)
            MainContentScale(1);
    }
    if (RectTransform* bar = ui_BarFill.Get(Owner()))
        if (RectTransform* place = sp_BarFill.Get(Owner()))
            bar->SetWorldPosition(place->WorldPosition());
}

// Losing focus is handled as a pause, gaining it as a resume.
void StaticVideoAdsController::OnApplicationFocus(bool hasFocus) { OnApplicationPause(!hasFocus); }

// While appPaused() holds, OnScreenSizeChanged is in charge of the video and this leaves it alone.
// A resume restarts only a paused player, and not behind an open question.
void StaticVideoAdsController::OnApplicationPause(bool paused)
{
    if (appPaused() || !m_player || !GamePauseEnable || isWatchVideoCompleted)
        return;
    if (paused)
        m_player->Pause();
    else if (m_player->IsPaused() && !IsAskPanelShown())
        m_player->Play();
}

const PropertyTable& StaticVideoAdsController::Properties()
{
    using P = PropertyOf<StaticVideoAdsController>;
    // The store id is a plain value and uses Field; the scene links use Path.
    static const PropertyTable table {
        P::Field("gameWindowStoreId", &StaticVideoAdsController::gameWindowStoreId),
        P::Path("goVideoPlayerMain", &StaticVideoAdsController::goVideoPlayerMain),
        P::Path("videoBottomPanel", &StaticVideoAdsController::videoBottomPanel),
        P::Path("goVideoScalePart", &StaticVideoAdsController::goVideoScalePart),
        P::Path("ui_CancelButton", &StaticVideoAdsController::ui_CancelButton),
        P::Path("ui_AskForClose", &StaticVideoAdsController::ui_AskForClose),
        P::Path("ui_CloseAnimation", &StaticVideoAdsController::ui_CloseAnimation),
        P::Path("VideoFillBar", &StaticVideoAdsController::VideoFillBar),
        P::Path("setGameIcon", &StaticVideoAdsController::setGameIcon),
        P::Path("setGameName", &StaticVideoAdsController::setGameName),
        P::Path("playNowAnimations", &StaticVideoAdsController::playNowAnimations),
        P::Path("sp_BarFill", &StaticVideoAdsController::sp_BarFill),
        P::Path("ui_BarFill", &StaticVideoAdsController::ui_BarFill),
    };
    return table;
}

} // namespace tessivo
