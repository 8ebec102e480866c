#pragma once

#include "core/Event.h"
#include "economy/DynamicSaleData.h"
#include "economy/scene/SpecialsaleController.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Link.h"
#include "platform/render/ArtLibrary.h"
#include "shell/OfferThemeAudio.h"

#include <string>
#include <vector>

namespace tessivo {

// The running dynamic sale's theme music, loaded once before the first frame
// from its artwork folder; the menu plays it in place of its own track.
class AudioLoader final : public Component, public OfferThemeAudio {
public:
    static constexpr const char* ClipName = "SaleThemeSound";
    static AudioLoader* Instance() { return Locator::Find<AudioLoader>(); }
    std::string ThemeAudioClip() const override { return m_clip; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::string m_clip;
};

// The sale's text of a key: the seasonal sale's kind name followed by the suffix.
std::string SeasonalSaleText(const std::string& suffix);

// What the sale's skins share.
namespace saleskin {

// Whether the stored sale window runs now.
bool SaleWindowRuns();
// The installed artwork's folder of the stored sale; empty when none is stored or the name is not plain.
std::string StoredAssetFolder();
// The dynamic sale's first row, when one is loaded.
const DynamicSaleDetails* SaleRow();
// A decoded picture into the art library under its own name, with a nine-slice border when given.
bool AddPicture(const std::string& name, const SpecialsaleController::Image& picture, const SpriteBorder& border = {});

// The linked component, or the owner's own when the link names none.
template <typename T>
T* OwnOr(Link<T>& link, GameObject& owner)
{
    T* t = link.Get(owner);
    return t ? t : owner.GetComponent<T>();
}

} // namespace saleskin

} // namespace tessivo
