#pragma once

#include "core/Event.h"
#include "economy/DynamicSaleData.h"
#include "engine/Component.h"
#include "engine/Link.h"
#include "engine/Property.h"
#include "shell/OfferThemeAudio.h"

#include <string>
#include <vector>

namespace tessivo {

class Image;
class RawImage;
class RectTransform;
class Text;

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

// A text in the sale's colour and outline of one style.
class SaleTextSet final : public Component {
public:
    Link<Text> _text;
    SelectTextName TextColor = SelectTextName::None;
    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
};

// A raw image showing one of the sale's pictures, at its own size except the timer's backdrop.
class SaleTextureSet final : public Component {
public:
    Link<RawImage> _rawImage;
    std::string ImgName;
    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
};

// An image of the menu, the loading screen or the side panels in the sale's theme while its window runs.
class SaleThemeTextureSet final : public Component {
public:
    Link<Image> _Image;
    std::string ImgName;
    static const PropertyTable& Properties();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    RectTransform* m_rect = nullptr;
    RectTransform* m_parentRect = nullptr;
};

// The coin shop's titles in the seasonal sale's translated title while a sale runs.
class ShopScreenSetSaleTexture final : public Component {
public:
    static ShopScreenSetSaleTexture* Instance() { return Locator::Find<ShopScreenSetSaleTexture>(); }
    std::vector<Link<GameObject>> Title;
    static const PropertyTable& Properties();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Apply();
    Connections m_connections;
};

// A sale screen's title in the seasonal sale's translated title.
class SpecialSaleTextureSet final : public Component {
public:
    Link<GameObject> Title;
    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();
    Connections m_connections;
};

// The main menu's seasonal-sale tile: the sale's title and pictures, and its one automatic opening of the sale.
class SaleContainer final : public Component {
public:
    Link<Image> img50;
    std::string IconTex4; // the paying players' picture, once loaded
    void SetPayingUserDesign(bool paying);
    static const PropertyTable& Properties();

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void SetTitle();
    void LoadPictures();
    Connections m_connections;
};

// The sale's text of a key: the seasonal sale's kind name followed by the suffix.
std::string SeasonalSaleText(const std::string& suffix);

} // namespace tessivo
