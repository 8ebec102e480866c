#pragma once

#include "core/Random.h"
#include "engine/Component.h"
#include "services/NativeShareController.h"

#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;

namespace tessivo {

// The game's share: the screen's message with the store link, and a banner
// written as a JPEG file to the temporary folder, handed to the device's share
// sheet. Where there is no sheet (the desktop) the text goes to the clipboard
// and the copy toast says so. The banner is one of the downloaded ones at
// random, or the built-in one while none was downloaded (always, here).
class ShareSheetController final : public Component, public NativeShareController {
public:
    void ShareWithImage(const std::string& message) override;
    // 3.5 s after the sheet opened: the orientation may follow the device again.
    void NativeShareDone();

    // The share file's name: the subject without blanks, ".jpg".
    static std::string FileName(const std::string& subject);
    // In place: for k from the count down to 1, the element at k - 1 swaps with one of [k - 1, count - 1].
    template <typename T>
    static void ShuffleGenericList(std::vector<T>& list, Random& random)
    {
        for (std::size_t k = list.size(); k >= 1; --k) {
            const std::size_t pick = k - 1 + random.Below(static_cast<std::uint32_t>(list.size() - (k - 1)));
            std::swap(list[pick], list[k - 1]);
        }
    }

    // The downloaded banners' folder ("NativeShareBanners" in the data folder)
    // and its loader; nothing downloads into it yet.
    void CreatePathForNativeShareImagesDownload();
    void GetNativeShareBannerImagesFromStorePath();
    // A banner file holds its image's bytes last byte first; none when it does not decode so.
    static std::shared_ptr<SDL_Surface> DownloadImageFromPath(const std::string& path);
    std::vector<std::shared_ptr<SDL_Surface>> nativeShareBannerImages;
    std::string nativeShareBannerImagesStoragePath;
    static constexpr const char* kDefaultBanner = "NativeShareBanner";

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Routine Share(std::string message);
    void ShowCopyToast();
    Random m_random;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace tessivo
