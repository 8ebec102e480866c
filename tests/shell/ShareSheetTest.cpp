// The share: its text, its banner file and what the desktop does without a share sheet.

#include "ShellFixture.h"
#include "BuildPaths.h"

#include "core/Files.h"
#include "locale/LocaleManager.h"
#include "platform/render/ArtLibrary.h"
#include "platform/services/OutsideSdks.h"
#include "profile/UserProfile.h"
#include "shell/ShareSheetController.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <set>

namespace tessivo::test {
namespace {

class RecordingSheet : public ShareSdk {
public:
    void Share(const ShareRequest& request, SdkDone done) override
    {
        shared.push_back(request);
        done({ SdkAnswer::Outcome::Success, {} });
    }
    std::vector<ShareRequest> shared;
};

// Decodes an image held in memory. The stream reads from the string without copying it and is
// closed by the loader, as the last argument 1 asks. A failed decode gives a null pointer, which
// callers test before reading the size.
std::shared_ptr<SDL_Surface> Decode(const std::string& bytes)
{
    SDL_Surface* surface = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    return { surface, SDL_FreeSurface };
}

// Share controller with real art, a profile and folders on disk of its own. The constructor sets
// up folders and profile first, then art and language, and creates the controller and a visible
// screen last.
class ShareSheetTest : public ShellFixture {
protected:
    ShareSheetTest()
    {
        // The test's name is part of the path, so tests do not find each other's banner file.
        services.dataDir = ::testing::TempDir() + "tessivo-share-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        services.tempDir = services.dataDir + "/tmp";
        std::filesystem::create_directories(services.tempDir);
        profile = std::make_unique<UserProfile>();
        provided.Provide<ArtLibrary>(art);
        art.LoadFolder(std::string(TESSIVO_DATA_SOURCE_DIR) + "/art");
        LocaleManager* locale = scene.CreateObject("LocaleManager")->AddComponent<LocaleManager>();
        for (int i = 0; i < 100 && locale->IsLoading(); ++i) {
            locale->WaitForLoad();
            Frame();
        }
        share = scene.CreateObject("NativeShareController")->AddComponent<ShareSheetController>();
        stack->SpawnUIScreen("QuitGamePopup", false, true); // a screen the toast goes over
        Step(0.6);
    }
    // The temporary folder lies inside the data folder, so removing the latter clears both.
    ~ShareSheetTest() override { std::filesystem::remove_all(services.dataDir); }

    std::string File() const { return services.tempDir + "/Tessivo.jpg"; }

    ArtLibrary art;
    std::unique_ptr<UserProfile> profile;
    ShareSheetController* share = nullptr;
    // Begins with a line break, so the shared text is the message with the link on a line below
    // it.
    const std::string link = "\nhttps://tessivo.example/store/details?id=com.tessivo.game";
};

TEST_F(ShareSheetTest, WithoutASheetTheTextGoesToTheClipboardAndTheBannerToAJpegFile)
{
    profile->isNativePopupOpens = true; // as the share button sets it
    // Called through the service interface, as other code would reach it, rather than through the
    // concrete controller.
    Locator::Get<NativeShareController>().ShareWithImage("Come and play");
    Step(0.1);
    EXPECT_EQ(services.clipboard, "Come and play" + link);
    EXPECT_TRUE(stack->PeekScreen()->FindInDescendants("CustomToast", false)) << "the copy toast confirms it";
    // A missing file reads as an empty string, so the size check fails cleanly before the first
    // three bytes are taken.
    const std::string bytes = Files::Read(File()).value_or("");
    ASSERT_GT(bytes.size(), 3u);
    // JPEG data starts with these three bytes, which shows the banner was really encoded and not
    // just saved under that name.
    EXPECT_EQ(bytes.substr(0, 3), "\xff\xd8\xff") << "JPEG data under its own ending";
    auto decoded = Decode(bytes);
    ASSERT_TRUE(decoded);
    const ArtLibrary::Sprite* banner = art.Find(ShareSheetController::kDefaultBanner);
    ASSERT_TRUE(banner);
    EXPECT_EQ(decoded->w, banner->width);
    EXPECT_EQ(decoded->h, banner->height);

    // Still set 0.1 s after the share; the wait that follows brings the total to 3.6 s, just past
    // the release.
    EXPECT_TRUE(profile->isNativePopupOpens);
    Step(3.5);
    EXPECT_FALSE(profile->isNativePopupOpens) << "3.5 s after the sheet";
}

TEST_F(ShareSheetTest, AnEmptyMessageSharesNothingAndFreesTheShareButton)
{
    profile->isNativePopupOpens = true;
    Locator::Get<NativeShareController>().ShareWithImage("");
    Step(0.1);
    EXPECT_TRUE(services.clipboard.empty());
    // Neither output may appear, and the flag is cleared at once instead of after the 3.5 s of a
    // real share.
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_FALSE(profile->isNativePopupOpens);
}

TEST_F(ShareSheetTest, TheSheetGetsFileSubjectTitleAndTextAndADownloadedBannerIsConverted)
{
    RecordingSheet sheet;
    provided.Provide<ShareSdk>(sheet);
    // A 24-bit downloaded banner, of a size of its own.
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 24, SDL_PIXELFORMAT_RGB24);
    SDL_FillRect(rgb, nullptr, SDL_MapRGB(rgb->format, 200, 40, 40));
    // The list takes over the surface together with its release function, so the test must not
    // free it.
    share->nativeShareBannerImages.push_back({ rgb, SDL_FreeSurface });
    share->ShareWithImage("Beat my score");
    Step(0.1);
    ASSERT_EQ(sheet.shared.size(), 1u);
    EXPECT_EQ(sheet.shared[0].file, File());
    EXPECT_EQ(sheet.shared[0].subject, "Tessivo");
    EXPECT_EQ(sheet.shared[0].title, "Share via");
    EXPECT_EQ(sheet.shared[0].text, "Beat my score" + link);
    EXPECT_TRUE(services.clipboard.empty()) << "a sheet that opened leaves the clipboard alone";
    auto decoded = Decode(Files::Read(File()).value_or(""));
    ASSERT_TRUE(decoded);
    // 64 by 32 is the size of the downloaded picture, which shows that it was used in place of the
    // default banner.
    EXPECT_EQ(decoded->w, 64);
    EXPECT_EQ(decoded->h, 32);
    // All spaces are dropped, the double one included, before the ending is added.
    EXPECT_EQ(ShareSheetController::FileName("Block Puzzle  Go"), "BlockPuzzleGo.jpg");
}

TEST(ShareSheet, ShufflesReachEveryOrderAndBannerFilesAreStoredReversed)
{
    std::set<std::vector<int>> orders;
    // Three items have 3! = 6 orders. With 200 fixed seeds each would turn up about 33 times on
    // average, and the set keeps one copy of each.
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        Random random(seed);
        std::vector<int> list { 1, 2, 3 };
        ShareSheetController::ShuffleGenericList(list, random);
        orders.insert(list);
    }
    EXPECT_EQ(orders.size(), 6u);
    // An empty list has no index to draw, so the shuffle must leave it alone.
    std::vector<int> empty;
    Random random;
    ShareSheetController::ShuffleGenericList(empty, random);
    EXPECT_TRUE(empty.empty());

    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    // The memory stream cannot grow, so the buffer is made far larger than an 8 by 4 picture
    // needs.
    std::string png(4096, '\0');
    SDL_RWops* sink = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
    // The final 0 leaves the stream open, because its position is still needed to learn how much
    // was written.
    ASSERT_EQ(IMG_SavePNG_RW(picture, sink, 0), 0);
    // Cuts off the unused zero bytes. Left in place, they would come first once the data is
    // reversed.
    png.resize(static_cast<std::size_t>(SDL_RWtell(sink)));
    SDL_RWclose(sink);
    SDL_FreeSurface(picture);
    const std::string dir = ::testing::TempDir() + "tessivo-banners";
    std::filesystem::create_directories(dir);
    // Written back to front, the form the loader expects; the plain copy beside it is the
    // counter-example.
    Files::WriteAtomically(dir + "/reversed", std::string(png.rbegin(), png.rend()));
    Files::WriteAtomically(dir + "/as-is", png);
    auto reversed = ShareSheetController::DownloadImageFromPath(dir + "/reversed");
    ASSERT_TRUE(reversed);
    EXPECT_EQ(reversed->w, 8);
    // A PNG in normal order becomes unreadable when the loader reverses it, so the result must be
    // null.
    EXPECT_FALSE(ShareSheetController::DownloadImageFromPath(dir + "/as-is"));
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace tessivo::test
