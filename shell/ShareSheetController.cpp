/*
 * Runs a share as a routine that builds the text, title and subject, writes a banner to disk,
 * waits for the end of the frame and passes the request to the ShareSdk. An answer other than ok,
 * or no ShareSdk at all, leads to one fallback that fills the clipboard and shows a toast.
 * NativeShareDone then clears the profile's isNativePopupOpens flag after a delay, or at once for
 * an empty message. Banners come from nativeShareBannerImages, whose loader reads the folder path
 * set by CreatePathForNativeShareImagesDownload, so that call goes first.
 */
#include "shell/ShareSheetController.h"

#include "shell/SettingsPopup.h"

#include "core/AppServices.h"
#include "core/Files.h"
#include "core/Locator.h"
#include "core/Log.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Templates.h"
#include "locale/LocalizationExtention.h"
#include "platform/render/ArtLibrary.h"
#include "platform/render/DownloadedPicture.h"
#include "platform/services/OutsideSdks.h"
#include "profile/UserProfile.h"
#include "core/StorePage.h"
#include "shell/SettingsPopup.h"
#include "shell/StackManager.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>

namespace tessivo {

namespace {

constexpr int kJpegQuality = 75; // the encoder's usual default
constexpr double kShareDoneDelay = 3.5;

// SDL_FreeSurface accepts null, so a failed conversion can be wrapped too; the pointer then tests
// false, which Share uses to try the built-in banner.
std::shared_ptr<SDL_Surface> Owned(SDL_Surface* surface) { return { surface, SDL_FreeSurface }; }

// A copy in 32-bit ARGB, whatever the banner's own format (24-bit, paletted, ...).
std::shared_ptr<SDL_Surface> ArgbCopy(SDL_Surface* banner)
{
    return banner ? Owned(SDL_ConvertSurfaceFormat(banner, SDL_PIXELFORMAT_ARGB8888, 0)) : nullptr;
}

} // namespace

// Provided under the interface type, so callers look up NativeShareController and need not know
// this class; OnDestroy must withdraw the same type.
void ShareSheetController::Awake() { Locator::ProvideFirst<NativeShareController>(this); }

void ShareSheetController::OnDestroy() { Locator::Withdraw<NativeShareController>(this); }

std::string ShareSheetController::FileName(const std::string& subject)
{
    std::string stem = subject;
    // Drops spaces only, so "My Game" gives "MyGame.jpg".
    std::erase(stem, ' ');
    return stem + ".jpg";
}

void ShareSheetController::ShareWithImage(const std::string& message) { StartRoutine("ShareWithImage", Share(message)); }

// The message is taken by value because the routine outlives the call that started it, and a
// reference could dangle after the wait.
Routine ShareSheetController::Share(std::string message)
{
    if (message.empty()) {
        // A screen with no text of its own has nothing to share; let its button work again.
        Log::Warning("share: no message, nothing shared");
        NativeShareDone();
        co_return;
    }
    ShareRequest request;
    request.text = message + "\n" + StorePage::WebPage();
    request.title = LocalizationExtention::GetTextFromID("txtNativeShareVia");
    request.subject = LocalizationExtention::GetTextFromID("txt_gamename");

    ArtLibrary* art = Locator::Find<ArtLibrary>();
    SDL_Surface* fallback = art ? art->Natural(kDefaultBanner) : nullptr;
    std::shared_ptr<SDL_Surface> chosen;
    if (!nativeShareBannerImages.empty()) {
        Random* random = Locator::Find<Random>();
        // The shuffle's last step, k = 1, draws slot 0 from the whole list, so taking the front
        // afterwards can give any of the banners.
        ShuffleGenericList(nativeShareBannerImages, random ? *random : m_random);
        chosen = nativeShareBannerImages.front();
    }
    // The copy belongs to this routine, while the source stays with the banner list or the art
    // library and must not be freed here.
    std::shared_ptr<SDL_Surface> copy = ArgbCopy(chosen ? chosen.get() : fallback);
    if (!copy)
        copy = ArgbCopy(fallback);
    // The file is replaced by every share and never removed: the sheet may read it after we are done.
    request.file = (std::filesystem::path(Locator::Get<AppServices>().TemporaryCachePath()) / FileName(request.subject)).string();
    Files::MakeDirectories(std::filesystem::path(request.file).parent_path().string());
    // The null test comes first so that the encoder never receives a missing surface. A failure is
    // logged and the share goes on with its text.
    if (!copy || IMG_SaveJPG(copy.get(), request.file.c_str(), kJpegQuality) != 0)
        Log::Warning("share: the banner could not be written to ", request.file, " (", copy ? IMG_GetError() : "no banner", ")");
    // Frees the pixels now; otherwise the suspended routine would hold them through the wait
    // below.
    copy.reset();

    co_await Wait::EndOfFrame();
    Log::Info("share: ", request.file, " : ", request.subject, " : ", request.title, " : ", request.text);
    // The answer may arrive after this component is gone. The weak pointer expires together with
    // m_alive, so it is tested before this is used, and the text is copied because request ends
    // with the routine.
    auto desktop = [alive = std::weak_ptr<bool>(m_alive), this, text = request.text](const SdkAnswer& answer) {
        if (answer.ok() || alive.expired())
            return;
        // No share sheet here: the player can paste the message wherever they like.
        Locator::Get<AppServices>().SetClipboard(text);
        ShowCopyToast();
    };
    if (ShareSdk* sheet = Locator::Find<ShareSdk>())
        sheet->Share(request, desktop);
    else
        desktop({ SdkAnswer::Outcome::Error, "no share sheet" });
    // The delay counts from the hand-over, whatever the answer, so the flag is cleared on the
    // clipboard route too.
    Invoke("NativeShareDone", kShareDoneDelay, [this] { NativeShareDone(); });
}

void ShareSheetController::NativeShareDone()
{
    if (UserProfile* profile = UserProfile::Instance())
        profile->isNativePopupOpens = false;
}

void ShareSheetController::ShowCopyToast()
{
    StackManager* stack = StackManager::Instance();
    GameObject* parent = stack ? stack->PeekScreen() : nullptr;
    if (!parent)
        parent = stack ? stack->UICanvas() : nullptr;
    if (SettingsPopup* settings = parent ? parent->GetComponent<SettingsPopup>() : nullptr) {
        settings->ShowCopyToast(); // the settings keep their toast off the list's rows
        return;
    }
    if (!parent || parent->FindInDescendants("CustomToast", false))
        return; // one showing confirms this share too
    GameObject* toast = Templates::Instantiate("CustomToast", parent, &GetScene());
    if (!toast)
        return;
    toast->SetName("CustomToast");
    RectTransform& rt = RectOf(*toast);
    rt.SetLocalScale({ 1, 1, 1 });
    // Anchors at opposite corners with zero offsets stretch the toast over its parent, whatever
    // the parent's size.
    rt.SetAnchors({ 0, 0 }, { 1, 1 });
    rt.SetOffsetMin({ 0, 0 });
    rt.SetOffsetMax({ 0, 0 });
}

void ShareSheetController::CreatePathForNativeShareImagesDownload()
{
    nativeShareBannerImagesStoragePath =
        (std::filesystem::path(Locator::Get<AppServices>().PersistentDataPath()) / "NativeShareBanners").string();
    Files::MakeDirectories(nativeShareBannerImagesStoragePath);
}

void ShareSheetController::GetNativeShareBannerImagesFromStorePath()
{
    nativeShareBannerImages.clear();
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(nativeShareBannerImagesStoragePath, error))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    // Directory order is unspecified; sorting gives the shuffle the same starting list for the
    // same files.
    std::sort(files.begin(), files.end());
    for (const auto& file : files)
        if (auto banner = DownloadImageFromPath(file.string()))
            nativeShareBannerImages.push_back(std::move(banner));
}

std::shared_ptr<SDL_Surface> ShareSheetController::DownloadImageFromPath(const std::string& path)
{
    std::string bytes = Files::Read(path).value_or("");
    // Restores the normal byte order before decoding: a JPEG begins FF D8, so its stored form ends
    // D8 FF.
    std::reverse(bytes.begin(), bytes.end());
    auto picture = DecodePicture(bytes);
    if (!picture)
        Log::Warning("share banner ", path, " does not decode");
    return picture;
}

} // namespace tessivo
