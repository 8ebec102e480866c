/*
 * Shared ground for the sale skins: whether the stored window is running, where its artwork lies,
 * its first data row, and how a decoded picture becomes a named sprite. AudioLoader builds on the
 * first two to load the theme sound. The answers are worked out anew on each call from settings
 * and controllers.
 */
#include "economy/scene/SaleSkins.h"

#include "core/AppServices.h"
#include "core/Files.h"
#include "core/Locator.h"
#include "core/Log.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "economy/scene/SingleDaySaleController.h"
#include "economy/scene/SpecialsaleController.h"
#include "engine/ui/SpriteInfo.h"
#include "engine/ui/Sprites.h"
#include "platform/audio/AudioDevice.h"
#include "platform/render/ArtLibrary.h"

#include <SDL.h>

namespace tessivo {

namespace saleskin {

// No stored window counts as not running.
bool SaleWindowRuns()
{
    const std::optional<SaleWindow> window = SpecialsaleController::StoredWindow();
    return window && window->Running(SaleNow());
}

std::string StoredAssetFolder()
{
    const std::string zip = Locator::Get<Settings>().Get(setting::ZipName);
    // The stored name becomes part of a file path, so one that fails the plain-name test yields an
    // empty folder, which callers must check before appending a file name.
    if (!DynamicSaleCsv::IsPlainName(zip))
        return {};
    return Locator::Get<AppServices>().PersistentDataPath() + SpecialsaleController::kAssetFolder + "/" + zip + "/";
}

// The pointer leads into the controller's own list, so use it at once and do not keep it across a
// change of that list.
const DynamicSaleDetails* SaleRow()
{
    const SpecialsaleController* sale = SpecialsaleController::Instance();
    return sale && !sale->DynamicSaleDataList.empty() ? &sale->DynamicSaleDataList.front() : nullptr;
}

// Returns false, with nothing registered, when the picture or the art library is missing; callers
// then keep the sprite they have. The pixels and the size and border record go in under the same
// name, so that name serves for both.
bool AddPicture(const std::string& name, const SpecialsaleController::Image& picture, const SpriteBorder& border)
{
    ArtLibrary* art = Locator::Find<ArtLibrary>();
    if (!picture || !art)
        return false;
    art->Add(name, picture.get(), border);
    SpriteInfo info;
    info.name = name;
    info.width = static_cast<float>(picture->w);
    info.height = static_cast<float>(picture->h);
    info.borderLeft = static_cast<float>(border.left), info.borderBottom = static_cast<float>(border.bottom);
    info.borderRight = static_cast<float>(border.right), info.borderTop = static_cast<float>(border.top);
    Sprites::Register(info);
    return true;
}

} // namespace saleskin

// Without a controller the key is built from the name of RunnungSale::None.
std::string SeasonalSaleText(const std::string& suffix)
{
    const SingleDaySaleController* sale = SingleDaySaleController::Instance();
    return SaleLocalizationAnswer(std::string(NameOf(sale ? sale->notificationSale : RunnungSale::None)) + suffix, false);
}

void AudioLoader::Awake()
{
    if (!Locator::ProvideFirst<AudioLoader>(this))
        return; // a later one stays, unregistered
    Locator::Provide<OfferThemeAudio>(this);
}

void AudioLoader::OnDestroy()
{
    Locator::Withdraw<AudioLoader>(this);
    // A loader that lost the registration in Awake is destroyed through here too, so the audio
    // role is withdrawn only if this object holds it.
    if (Locator::Find<OfferThemeAudio>() == this)
        Locator::Withdraw<OfferThemeAudio>(this);
}

void AudioLoader::Start()
{
    const std::string folder = saleskin::StoredAssetFolder();
    if (!saleskin::SaleWindowRuns() || folder.empty())
        return;
    const std::string path = folder + "ThemeSound.wav";
    if (!Files::Exists(path)) {
        Log::Info("Audio file not found at: ", path);
        return;
    }
    // The clip name is stored only after a successful load. On every other path ThemeAudioClip
    // keeps returning an empty string.
    if (Locator::Get<AudioDevice>().LoadClip(ClipName, path))
        m_clip = ClipName;
    else
        Log::Warning("Failed to load audio file: ", path);
}

} // namespace tessivo
