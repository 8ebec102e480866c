/*
 * Runs the video ads controller against a scripted player and a scripted object store, so
 * downloads, shows and failures play out without a network or a decoder. The fixture gives each
 * test its own data folder, publishes a list with its files, builds the small object tree the
 * controller works on, and notes the completed and failed events in one list of outcomes. A test
 * then moves time on with Step or Frame, because downloads, the warm-up and the close button wait
 * for time to pass. VideoShowTest starts from files already on disk and follows shows to their
 * end.
 */
#include "shell/ShellFixture.h"

#include "core/Files.h"
#include "core/SettingKeys.h"
#include "profile/DataEncryptor.h"
#include "wsa/desktop/StaticVideoAdsController.h"
#include "wsa/scene/StaticBannerAdsController.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace tessivo {
namespace {

using Game = VideoDetailsForWSA;

// Plays to the end when told, or fails to open the file.
class ScriptedPlayer : public VideoPlayer {
public:
    // Answers inside the call: the controller's handlers for prepared or errorReceived have run by
    // the time Prepare returns. This is why a failing show can be checked without a Step after it.
    // The path is noted first, so a failed opening is in the list too.
    void Prepare(const std::string& path) override
    {
        opened.push_back(path);
        if (failToOpen)
            errorReceived.Invoke("cannot open");
        else
            prepared.Invoke();
    }
    void Play() override { playing = true, paused = false; }
    void Pause() override { playing = false, paused = true; }
    void Stop() override { playing = paused = false; }
    bool IsPlaying() const override { return playing; }
    bool IsPaused() const override { return paused; }
    double Time() const override { return time; }
    double Length() const override { return 10; }
    // Moves the clock to Length() before raising the event, so a handler that reads Time() sees a
    // video watched in full. The playing flag is left as it was.
    void PlayToTheEnd() { time = 10, endReached.Invoke(); }

    bool failToOpen = false, playing = false, paused = false;
    double time = 0;
    std::vector<std::string> opened;
};

// The object store's folder of the video ads: answers at once, or later when held.
class ScriptedStore {
public:
    StaticVideoAdsController::ObjectGetter Getter()
    {
        // Each request is noted before it is answered, so held and failing requests count as well.
        // The getter keeps a pointer to this store, which therefore has to be there for as long as
        // requests can come.
        return [this](const std::string& bucket, const std::string& key, std::function<void(bool, std::optional<std::string>)> done) {
            EXPECT_EQ(bucket, "duvidaruzozavuz/video");
            requested.push_back(key);
            // Copies the key and the callback, since a held reply runs long after this call has
            // returned. The object is looked up only when the reply runs, so a held reply sees the
            // store as it is at its release.
            auto reply = [this, key, done] {
                const auto found = objects.find(key);
                found == objects.end() ? done(false, std::nullopt) : done(true, found->second);
            };
            hold ? held.push_back(reply) : reply();
        };
    }
    // The replies held so far; what they ask for in turn waits.
    void Release()
    {
        // The replies are taken out before they run: a reply may make the controller ask for the
        // next object, which pushes into held, and that would disturb a loop over the same deque.
        // The clear gives the moved-from deque a known empty state.
        auto replies = std::move(held);
        held.clear();
        for (auto& reply : replies)
            reply();
    }
    int Count(const std::string& suffix) const
    {
        // Counts requests, not different objects: a key asked for twice counts twice.
        return int(std::count_if(requested.begin(), requested.end(), [&](const std::string& k) { return k.ends_with(suffix); }));
    }

    std::map<std::string, std::string> objects;
    std::vector<std::string> requested;
    std::deque<std::function<void()>> held;
    bool hold = false;
};

class VideoAdsTest : public test::ShellFixture {
protected:
    VideoAdsTest()
    {
        // The test's name is part of the folder, so tests do not see each other's files. Whatever
        // an earlier run left there is removed before the folder is made.
        services.dataDir = ::testing::TempDir() + "tessivo-video-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(services.dataDir);
        std::filesystem::create_directories(services.dataDir);
        // The two events are static members, so they can be listened to before a controller
        // exists. Both write to one list, which keeps their order as well as their number.
        completed = std::make_unique<Connection>(StaticVideoAdsController::OnAdVideoCompleted, [this] { outcomes.push_back("completed"); });
        failed = std::make_unique<Connection>(StaticVideoAdsController::OnAdVideoFailed, [this] { outcomes.push_back("failed"); });
    }
    ~VideoAdsTest() override { std::filesystem::remove_all(services.dataDir); }

    // The list of n games, each with its icon and video in the store; the last row is this game's own.
    void Publish(int n)
    {
        std::string list = "id,name,video,store,image\n";
        for (int i = 0; i < n; ++i) {
            const std::string g = "g" + std::to_string(i);
            // For i = 0 the row reads "0,Game g0,g0_video,9NGAME0,g0_icon". The names carry no
            // extension; the objects are stored with .mp4 and .png added.
            list += std::to_string(i) + ",Game " + g + "," + g + "_video,9NGAME" + std::to_string(i) + "," + g + "_icon\n";
            store.objects[g + "_video.mp4"] = "video of " + g;
            store.objects[g + "_icon.png"] = "icon of " + g;
        }
        list += "99,Ourselves,own_video,9NTESSIVOGAME,own_icon\n";
        store.objects["own_video.mp4"] = "ours";
        store.objects["VideoWSA.csv"] = list;
    }
    // Builds the controller under an inactive root and switches the root on last, so that the
    // paths, the getter and the player are in place when it starts. Files and settings a test
    // wants read at the start have to be written before this call.
    StaticVideoAdsController& Make(bool withPlayer = true)
    {
        GameObject* root = scene.CreateObject("VideoAds", canvas);
        root->SetActive(false);
        // Parents stand before their children, because each part looks up its parent by path when
        // it is made.
        for (const char* part : { "MainContent", "MainContent/Player", "MainContent/Player/Ask", "MainContent/Player/Cancel",
                                  "MainContent/Player/Cancel/Text", "MainContent/Player/Cancel/BarFilled", "MainContent/Player/Cancel/CloseImage" }) {
            const std::string path(part);
            // "MainContent/Player/Ask" splits into the parent "MainContent/Player" and the name
            // "Ask". For "MainContent" there is no slash: rfind gives npos, the parent is the
            // root, and npos + 1 wraps to 0, so the whole text is the name.
            const auto slash = path.rfind('/');
            GameObject* parent = slash == std::string::npos ? root : root->Find(path.substr(0, slash));
            RectOf(*scene.CreateObject(path.substr(slash + 1), parent));
        }
        auto* ads = root->AddComponent<StaticVideoAdsController>();
        ads->gameWindowStoreId = "9NTESSIVOGAME";
        ads->goVideoPlayerMain.SetPath("MainContent/Player");
        ads->ui_AskForClose.SetPath("MainContent/Player/Ask");
        ads->ui_CancelButton.SetPath("MainContent/Player/Cancel");
        ads->SetObjectGetter(store.Getter());
        if (withPlayer)
            ads->SetPlayer(&player);
        root->SetActive(true);
        Frame();
        return *ads;
    }
    std::string Folder() const { return services.dataDir + "/VideoAdsWSA"; }
    bool Kept(const std::string& name) const { return Files::Exists(Folder() + "/" + name); }
    bool Shown(StaticVideoAdsController& ads, const char* path) { return ads.Owner().Find(path)->ActiveSelf(); }

    ScriptedStore store;
    ScriptedPlayer player;
    std::vector<std::string> outcomes;
    std::unique_ptr<Connection> completed, failed;
};

TEST(VideoListTest, RowsThisGameOffers)
{
    const std::string list = "id,name,video,store,image\n"
                             "1,Hexlink  ,hex video ,9NHEX,hex_icon\n"  // spaces leave the names, the name keeps its own
                             "\n"
                             "2,Short,only,three\n"
                             "3,Ourselves,own,9NTESSIVOGAME,own\n"
                             "4,Climb,../../x,9NCLIMB,climb\n"
                             "5,Paint,paint,9NPAINT,a/b\n"
                             "six,Wrong id,v6,9NSIX,i6\n"
                             "7 7,Spaced id,v77,9N77,i77\r\n";
    // Only rows 1 and 7 pass. The others fall out one by one: a blank line, four columns instead
    // of five, this game's own store id, a video or image name with path parts, and an id that is
    // no number. The last row shows that "7 7" reads as 77 and that the carriage return does not
    // stay on the image name.
    const auto rows = StaticVideoAdsController::ReadList(list, "9NTESSIVOGAME");
    // Stops the test here on a wrong count, since the lines below index both rows.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].id, 1);
    EXPECT_EQ(rows[0].gameName, "Hexlink");
    EXPECT_EQ(rows[0].gameVideoName, "hexvideo");
    EXPECT_EQ(rows[0].windowStoreId, "9NHEX");
    EXPECT_EQ(rows[0].gameImageName, "hex_icon");
    EXPECT_EQ(rows[1].id, 77);
    EXPECT_EQ(rows[1].gameImageName, "i77");
}

TEST_F(VideoAdsTest, ServerValuesAreStoredAsNumbersWithTheirDefaults)
{
    auto& ads = Make();
    struct Case {
        const char* key;
        const char* value;
        const SettingKey<int>* storedKey;
        int stored;
    };
    // The cases share one settings store and run in order, so a row may build on the one before
    // it. "lots" is expected to leave 3 because the row above stored 3, and "4" has to bring the
    // count of 7 from the first row back to 0. For "x,y" the version is the one checked, and it
    // becomes 1.
    const Case cases[] = {
        { "currentVersionForVideoWSA", "3,7", &setting::CurrentVersionVideoCountForVideoWSA, 7 },
        { "currentVersionForVideoWSA", "4", &setting::CurrentVersionVideoCountForVideoWSA, 0 }, // no comma: no count
        { "currentVersionForVideoWSA", "x,y", &setting::CurrentVersionForVideoWSA, 1 },
        { "sessionWiseShowVideoLimitForVideoWSA", "3", &setting::SessionWiseShowVideoLimitForVideoWSA, 3 },
        { "sessionWiseShowVideoLimitForVideoWSA", "lots", &setting::SessionWiseShowVideoLimitForVideoWSA, 3 }, // keeps the limit
        { "sessionWiseVideoDownloadLimitForVideoWSA", "9", &setting::SessionWiseVideoDownloadLimitForVideoWSA, 9 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        // Cleared for each case, so that none depends on what the call before it left in the flag.
        ads.isGetValueFromConstant = false;
        ads.SetValueFromAWS(c.key, c.value);
        EXPECT_EQ(settings.Get(*c.storedKey), c.stored);
    }
    // The controller's own fields have to follow the stored limits, not only the settings.
    EXPECT_EQ(ads.sessionWiseShowVideoLimit, 3);
    EXPECT_EQ(ads.sessionWiseVideoDownloadLimit, 9);
}

TEST_F(VideoAdsTest, AtVersionZeroOnlyTheFolderAndTheWarmUpRun)
{
    auto& ads = Make();
    EXPECT_TRUE(std::filesystem::is_directory(Folder()));
    EXPECT_TRUE(Shown(ads, "MainContent/Player"));
    // During the warm-up the player object is active while its content is scaled to 0, so it runs
    // without being seen. After 3.1 seconds the player is off and the scale is back at 1.
    EXPECT_EQ(RectOf(*ads.Owner().Find("MainContent")).LocalScale().x, 0);
    Step(3.1);
    EXPECT_TRUE(ads.isPlayerSetupDone);
    EXPECT_FALSE(Shown(ads, "MainContent/Player"));
    EXPECT_EQ(RectOf(*ads.Owner().Find("MainContent")).LocalScale().x, 1);
    EXPECT_TRUE(store.requested.empty());
    EXPECT_FALSE(ads.isVideoAviableToShow());
}

TEST_F(VideoAdsTest, ANewerVersionDownloadsTheListAndAtMostFiveVideosButNeverOurOwn)
{
    // The list has eight rows, seven games and our own. Five videos may be fetched, so g0 to g4
    // arrive and g5 does not.
    Publish(7);
    // A download killed midway left its temporary file: that video is not there.
    std::filesystem::create_directories(Folder());
    // With this icon on disk only g1 to g4 need theirs, which gives four icon requests beside five
    // video requests.
    Files::WriteAtomically(Folder() + "/g0_icon.png", "icon of g0");
    std::ofstream(Folder() + "/g0_video.mp4.tmp") << "half a vid";
    auto& ads = Make();
    ads.SetValueFromAWS("currentVersionForVideoWSA", "1,7");
    Step(2.1);
    EXPECT_EQ(store.Count(".csv"), 1);
    EXPECT_EQ(store.Count(".mp4"), 5);
    EXPECT_EQ(store.Count(".png"), 4) << "g0's icon was there";
    EXPECT_EQ(std::count(store.requested.begin(), store.requested.end(), "own_video.mp4"), 0);
    EXPECT_TRUE(Kept("g0_video.mp4"));
    EXPECT_FALSE(Kept("g0_video.mp4.tmp"));
    EXPECT_FALSE(Kept("g5_video.mp4"));
    // The list is kept enciphered and read again at the next start.
    EXPECT_EQ(DataEncryptor::Decrypt(Files::Read(Folder() + "/VideoWSA.csv").value_or("")), store.objects["VideoWSA.csv"]);
    // The download limit does not shorten the list: all seven games stay in it, and only our own
    // row is dropped.
    EXPECT_EQ(ads.lstVideoDetails.size(), 7u);
}

TEST_F(VideoAdsTest, AReplyForAnOlderVersionIsDroppedAndEndsItsChain)
{
    Publish(3);
    auto& ads = Make();
    ads.SetValueFromAWS("currentVersionForVideoWSA", "1");
    // Set before time moves on, so that the request for the list is already held.
    store.hold = true;
    Step(2.1);
    store.Release(); // the list
    // One held request shows that the downloads run one after another: the video is asked for only
    // once the icon has been answered.
    ASSERT_EQ(store.held.size(), 1u); // g0's icon
    ads.SetValueFromAWS("currentVersionForVideoWSA", "2");
    // The icon's reply now belongs to version 1 while version 2 is current. It must neither write
    // the file nor ask for the video. No Step follows, so a download for version 2 cannot blur the
    // count.
    store.Release();
    EXPECT_FALSE(Kept("g0_icon.png"));
    EXPECT_EQ(store.Count(".mp4"), 0);
}

// Three games downloaded and read at start, as at the start of a later session.
class VideoShowTest : public VideoAdsTest {
protected:
    StaticVideoAdsController& Ready(int showLimit = 2)
    {
        // Fills the store as well, so that an unwanted download would succeed and show up in the
        // store's requests. The same call makes the list that is written to disk below.
        Publish(3);
        std::filesystem::create_directories(Folder());
        for (int i = 0; i < 3; ++i) {
            const std::string g = "g" + std::to_string(i);
            Files::WriteAtomically(Folder() + "/" + g + "_video.mp4", "v");
            Files::WriteAtomically(Folder() + "/" + g + "_icon.png", "i");
        }
        // Written enciphered, the way the controller keeps it. The list, the version and the limit
        // all have to be in place before Make, which starts the controller.
        Files::WriteAtomically(Folder() + "/VideoWSA.csv", *DataEncryptor::Encrypt(store.objects["VideoWSA.csv"]));
        settings.Set(setting::CurrentVersionForVideoWSA, 1);
        settings.Set(setting::SessionWiseShowVideoLimitForVideoWSA, showLimit);
        auto& ads = Make();
        Step(3.1);
        return ads;
    }
    // A show played to its end and closed, asked for as the callers do: availability first.
    void ShowToTheEnd(StaticVideoAdsController& ads)
    {
        // A failed ASSERT leaves only this helper; the calling test goes on after it.
        ASSERT_TRUE(ads.isVideoAviableToShow());
        ads.showRewardVideoForWSA();
        // Long enough for the close button, which is not there yet half a second into a show.
        Step(1.1);
        player.PlayToTheEnd();
        ads.onCloseButtonClicked();
        Frame();
    }
};

TEST_F(VideoShowTest, EachReadingShowsAtMostTheLimitAndThreeVideosBeforeARepeat)
{
    auto& ads = Ready(3);
    EXPECT_TRUE(store.requested.empty()) << "everything was there";
    std::set<std::string> seen;
    for (int i = 0; i < 3; ++i) {
        ShowToTheEnd(ads);
        seen.insert(player.opened.back());
    }
    // The set drops repeats, so a size of 3 means that three different files were opened.
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(outcomes, (std::vector<std::string> { "completed", "completed", "completed" }));
    EXPECT_FALSE(ads.isVideoAviableToShow()) << "the limit of the reading";
}

TEST_F(VideoShowTest, TheDefaultLimitIsTwoShows)
{
    auto& ads = Ready();
    ShowToTheEnd(ads);
    ShowToTheEnd(ads);
    EXPECT_EQ(outcomes, (std::vector<std::string> { "completed", "completed" }));
    EXPECT_EQ(ads.sucessfullyShowVideoCount, 2);
    EXPECT_FALSE(ads.isVideoAviableToShow());
}

TEST_F(VideoShowTest, LeavingEarlyAsksFirstAndCountsAsFailedWhileAFinishedViewClosesAtOnce)
{
    auto& ads = Ready();
    // A banner with its own MainContent, whose scale shows whether it gave way: 0 during the
    // video, 1 after it.
    GameObject* banner = scene.CreateObject("StaticBanner");
    banner->AddComponent<StaticBannerAdsController>();
    RectTransform& bannerContent = RectOf(*scene.CreateObject("MainContent", banner));
    ASSERT_TRUE(ads.isVideoAviableToShow());
    ads.showRewardVideoForWSA();
    Step(0.5);
    EXPECT_EQ(bannerContent.LocalScale().x, 0) << "the house banner gives way to the video";
    PressKey(Key::Escape); // before the close button: nothing
    EXPECT_FALSE(ads.IsAskPanelShown());
    EXPECT_TRUE(player.playing);
    // Brings the show to 1.1 seconds, past the point where the close button appears. From here
    // Escape opens the question and pauses, and pressing it again closes the question and plays
    // on.
    Step(0.6);
    EXPECT_TRUE(Shown(ads, "MainContent/Player/Cancel"));
    PressKey(Key::Escape);
    EXPECT_TRUE(ads.IsAskPanelShown());
    EXPECT_TRUE(player.paused);
    PressKey(Key::Escape); // keeps watching
    EXPECT_FALSE(ads.IsAskPanelShown());
    EXPECT_TRUE(player.playing);
    // Closing before the end takes two steps, the close button and then the answer to the
    // question. Only the second one ends the show and reports the failure.
    ads.onCloseButtonClicked();
    ads.onAskCloseButtonClicked();
    EXPECT_EQ(outcomes, (std::vector<std::string> { "failed" }));
    EXPECT_FALSE(Shown(ads, "MainContent/Player"));
    EXPECT_FALSE(ads.GamePauseEnable);
    EXPECT_EQ(bannerContent.LocalScale().x, 1);

    ads.showRewardVideoForWSA();
    Step(1.1);
    player.PlayToTheEnd();
    ads.onCloseButtonClicked();
    EXPECT_FALSE(ads.IsAskPanelShown());
    EXPECT_EQ(outcomes, (std::vector<std::string> { "failed", "completed" }));

    ads.onDownloadButtonClicked();
    ASSERT_EQ(services.openedUrls.size(), 1u);
    // Checked only up to "9NGAME", as any of the three games may have been the one shown.
    EXPECT_TRUE(services.openedUrls[0].starts_with("ms-windows-store://pdp/?ProductId=9NGAME"));
}

TEST_F(VideoShowTest, WithoutADecoderOrAFileAShowFailsAtOnce)
{
    player.failToOpen = true;
    auto& ads = Ready();
    // Still true although the player cannot open anything: availability does not try the decoder,
    // so the failure comes with the show itself.
    ASSERT_TRUE(ads.isVideoAviableToShow());
    ads.showRewardVideoForWSA();
    EXPECT_EQ(outcomes, (std::vector<std::string> { "failed" }));
    EXPECT_FALSE(ads.GamePauseEnable);

    // The files go after the controller has read them at its start, so availability may not rest
    // on what was found then. A show asked for all the same still has to report its failure, or a
    // caller waiting for an outcome would get none.
    for (int i = 0; i < 3; ++i)
        std::filesystem::remove(Folder() + "/g" + std::to_string(i) + "_video.mp4");
    EXPECT_FALSE(ads.isVideoAviableToShow());
    ads.showRewardVideoForWSA();
    EXPECT_EQ(outcomes, (std::vector<std::string> { "failed", "failed" }));
}

} // namespace
} // namespace tessivo
