#include "economy/scene/SaleSkins.h"

#include "core/AppServices.h"
#include "core/Files.h"
#include "core/Locator.h"
#include "core/Log.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "economy/scene/SingleDaySaleController.h"
#include "economy/scene/SpecialsaleController.h"
#include "engine/GameObject.h"
#include "engine/TemplateNode.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteInfo.h"
#include "engine/ui/Sprites.h"
#include "engine/ui/Text.h"
#include "locale/LocaleManager.h"
#include "platform/audio/AudioDevice.h"
#include "platform/render/ArtLibrary.h"
#include "shell/StackManager.h"
#include "wsa/SpotAdController.h"

#include <SDL.h>

namespace tessivo {

namespace {

Settings& Stored() { return Locator::Get<Settings>(); }

bool SaleWindowRuns()
{
    const std::optional<SaleWindow> window = SpecialsaleController::StoredWindow();
    return window && window->Running(SaleNow());
}

// The installed artwork's folder of the stored sale; empty when none is stored or the name is not plain.
std::string StoredAssetFolder()
{
    const std::string zip = Stored().Get(setting::ZipName);
    if (!DynamicSaleCsv::IsPlainName(zip))
        return {};
    return Locator::Get<AppServices>().PersistentDataPath() + SpecialsaleController::kAssetFolder + "/" + zip + "/";
}

const DynamicSaleDetails* SaleRow()
{
    const SpecialsaleController* sale = SpecialsaleController::Instance();
    return sale && !sale->DynamicSaleDataList.empty() ? &sale->DynamicSaleDataList.front() : nullptr;
}

// A decoded picture into the art library under its own name, with a nine-slice border when given.
bool AddPicture(const std::string& name, const SpecialsaleController::Image& picture, const SpriteBorder& border = {})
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

template <typename T>
T* OwnOr(Link<T>& link, GameObject& owner)
{
    T* t = link.Get(owner);
    return t ? t : owner.GetComponent<T>();
}

} // namespace

std::string SeasonalSaleText(const std::string& suffix)
{
    const SingleDaySaleController* sale = SingleDaySaleController::Instance();
    return SaleLocalizationAnswer(std::string(NameOf(sale ? sale->notificationSale : RunnungSale::None)) + suffix, false);
}

// ---- the theme music ---------------------------------------------------------

void AudioLoader::Awake()
{
    if (!Locator::ProvideFirst<AudioLoader>(this))
        return; // a later one stays, unregistered
    Locator::Provide<OfferThemeAudio>(this);
}

void AudioLoader::OnDestroy()
{
    Locator::Withdraw<AudioLoader>(this);
    if (Locator::Find<OfferThemeAudio>() == this)
        Locator::Withdraw<OfferThemeAudio>(this);
}

void AudioLoader::Start()
{
    const std::string folder = StoredAssetFolder();
    if (!SaleWindowRuns() || folder.empty())
        return;
    const std::string path = folder + "ThemeSound.wav";
    if (!Files::Exists(path)) {
        Log::Info("Audio file not found at: ", path);
        return;
    }
    if (Locator::Get<AudioDevice>().LoadClip(ClipName, path))
        m_clip = ClipName;
    else
        Log::Warning("Failed to load audio file: ", path);
}

// ---- colours -------------------------------------------------------------------

const PropertyTable& SaleTextSet::Properties()
{
    using P = PropertyOf<SaleTextSet>;
    static const PropertyTable table {
        P::Path("_text", &SaleTextSet::_text),
        P::Choice("TextColor", [](const SaleTextSet& s) { return static_cast<int>(s.TextColor); },
                  [](SaleTextSet& s, int v) { s.TextColor = static_cast<SelectTextName>(v); }, SelectTextNameWords()),
    };
    return table;
}

void SaleTextSet::OnEnable()
{
    Text* text = OwnOr(_text, Owner());
    if (!text)
        return;
    std::pair<std::string, std::string> codes;
    if (TextColor != SelectTextName::None) {
        const DynamicSaleDetails* row = SaleRow();
        if (!row)
            return;
        codes = ColourPair(*row, TextColor);
    }
    // A code that does not read leaves the text's colour and outline as they were.
    Color colour;
    if (!ParseColour(DynamicSaleCsv::Trim(codes.first), colour))
        return;
    text->SetColor(colour);
    const std::string outline = DynamicSaleCsv::Trim(codes.second);
    if (outline.empty()) {
        text->SetOutlineWidth(0);
        return;
    }
    Color edge;
    if (!ParseColour(outline, edge))
        return;
    text->SetOutlineColor(edge);
    if (text->OutlineWidth() <= 0)
        text->SetOutlineWidth(2);
}

// ---- pictures ------------------------------------------------------------------

const PropertyTable& SaleTextureSet::Properties()
{
    using P = PropertyOf<SaleTextureSet>;
    static const PropertyTable table { P::Path("_rawImage", &SaleTextureSet::_rawImage), P::Field("ImgName", &SaleTextureSet::ImgName) };
    return table;
}

void SaleTextureSet::OnEnable()
{
    RawImage* raw = OwnOr(_rawImage, Owner());
    if (!raw || ImgName.empty())
        return;
    const SpecialsaleController* sale = SpecialsaleController::Instance();
    const SpecialsaleController::Image picture = sale ? sale->LoadDynamicSaleIcons(ImgName) : nullptr;
    const std::string name = "dynamicsale/" + ImgName;
    if (!AddPicture(name, picture)) {
        raw->SetTexture({});
        return;
    }
    raw->SetTexture(name);
    if (ImgName != "S_Timer_bg") // the timer's backdrop keeps its laid-out size
        if (auto* rect = Owner().GetComponent<RectTransform>())
            rect->SetSizeDelta({ static_cast<float>(picture->w), static_cast<float>(picture->h) });
}

const PropertyTable& SaleThemeTextureSet::Properties()
{
    using P = PropertyOf<SaleThemeTextureSet>;
    static const PropertyTable table { P::Path("_Image", &SaleThemeTextureSet::_Image), P::Field("ImgName", &SaleThemeTextureSet::ImgName) };
    return table;
}

void SaleThemeTextureSet::Awake()
{
    m_rect = Owner().GetComponent<RectTransform>();
    m_parentRect = Owner().Parent() ? Owner().Parent()->GetComponent<RectTransform>() : nullptr;
}

void SaleThemeTextureSet::OnEnable()
{
    Image* image = OwnOr(_Image, Owner());
    if (!image || ImgName.empty() || !SaleWindowRuns())
        return;
    const StackManager* stack = StackManager::Instance();
    if ((ImgName == "T_WindowsPanel_Left" || ImgName == "T_WindowsPanel_Right") && stack && stack->PeekScreenName() == "Gameplay") {
        Log::Info("<b> MainMenu is not active</b>");
        return;
    }
    const std::string folder = StoredAssetFolder();
    Log::Info("### ## DYnamic Sale:: ImgName : ", ImgName, "ZipName : ", Stored().Get(setting::ZipName));
    std::optional<std::string> bytes = folder.empty() || !DynamicSaleCsv::IsPlainName(ImgName) ? std::nullopt : Files::Read(folder + ImgName + ".png");
    if (!bytes)
        return;
    const SpriteBorder border = ImgName == "T_Patti" ? SpriteBorder { 80, 70, 80, 70 } : SpriteBorder {};
    const std::string name = "dynamicsale/theme/" + ImgName;
    if (!AddPicture(name, DecodeImage(std::string(bytes->rbegin(), bytes->rend())), border))
        return;
    image->SetSprite(name);
    if ((ImgName == "T_MainMenuBg" || ImgName == "T_LoadingBg") && m_rect && m_parentRect) {
        m_rect->SetPivot({ 0.5f, 1 });
        m_rect->SetAnchorMin({ 0.5f, 1 });
        m_rect->SetAnchorMax({ 0.5f, 1 });
        m_rect->SetAnchoredPosition({ 0, 0 });
        const float side = m_parentRect->Size().x;
        m_rect->SetSizeDelta({ side, side });
    }
}

// ---- titles ----------------------------------------------------------------------

const PropertyTable& ShopScreenSetSaleTexture::Properties()
{
    using P = PropertyOf<ShopScreenSetSaleTexture>;
    static const PropertyTable table { P::PathList("Title", &ShopScreenSetSaleTexture::Title) };
    return table;
}

void ShopScreenSetSaleTexture::Awake()
{
    Locator::ProvideFirst<ShopScreenSetSaleTexture>(this);
}

void ShopScreenSetSaleTexture::OnDestroy()
{
    Locator::Withdraw<ShopScreenSetSaleTexture>(this);
}

void ShopScreenSetSaleTexture::OnEnable()
{
    const SingleDaySaleController* sale = SingleDaySaleController::Instance();
    if (!sale || !sale->isSingleDaySaleAvailable())
        return;
    m_connections.Add(LocaleManager::OnLocaleChangedEvent, [this](const Locale&) { Apply(); });
    Apply();
}

void ShopScreenSetSaleTexture::OnDisable() { m_connections.Clear(); }

void ShopScreenSetSaleTexture::Apply()
{
    const std::string title = SeasonalSaleText("_SaleTitle");
    for (Link<GameObject>& link : Title)
        if (GameObject* o = link.Get(Owner()))
            if (Text* text = o->GetComponent<Text>())
                text->SetText(title);
}

const PropertyTable& SpecialSaleTextureSet::Properties()
{
    using P = PropertyOf<SpecialSaleTextureSet>;
    static const PropertyTable table { P::Path("Title", &SpecialSaleTextureSet::Title) };
    return table;
}

void SpecialSaleTextureSet::OnEnable()
{
    m_connections.Add(LocaleManager::OnLocaleChangedEvent, [this](const Locale&) { Apply(); });
    Apply();
}

void SpecialSaleTextureSet::OnDisable() { m_connections.Clear(); }

void SpecialSaleTextureSet::Apply()
{
    if (GameObject* o = Title.Get(Owner()))
        if (Text* text = o->GetComponent<Text>())
            text->SetText(SeasonalSaleText("_SaleTitle"));
}

// ---- the menu's tile ------------------------------------------------------------

const PropertyTable& SaleContainer::Properties()
{
    using P = PropertyOf<SaleContainer>;
    static const PropertyTable table { P::Path("img50", &SaleContainer::img50) };
    return table;
}

void SaleContainer::OnEnable()
{
    const SingleDaySaleController* sale = SingleDaySaleController::Instance();
    if (!sale) {
        Owner().SetActive(false);
        return;
    }
    m_connections.Add(LocaleManager::OnLocaleChangedEvent, [this](const Locale&) { SetTitle(); });
    SetTitle();
    LoadPictures();
    if (GameObject* content = Owner().Find("festivalsale_Content"))
        content->SetActive(true);
    if (sale->HighestInAppAmount > 0)
        SetPayingUserDesign(true);
}

void SaleContainer::OnDisable() { m_connections.Clear(); }

void SaleContainer::SetTitle()
{
    if (GameObject* title = Owner().Find("festivalsale_Content/txtsale"))
        if (Text* text = title->GetComponent<Text>())
            text->SetText(SeasonalSaleText("_MainMenuTitle"));
}

void SaleContainer::LoadPictures()
{
    const SpecialsaleController* sale = SpecialsaleController::Instance();
    if (!sale)
        return;
    if (AddPicture("dynamicsale/M_img_95", sale->LoadDynamicSaleIcons("M_img_95")))
        if (Image* image = img50.Get(Owner()))
            image->SetSprite("dynamicsale/M_img_95");
    if (AddPicture("dynamicsale/M_img_80", sale->LoadDynamicSaleIcons("M_img_80")))
        IconTex4 = "dynamicsale/M_img_80";
}

void SaleContainer::SetPayingUserDesign(bool paying)
{
    if (paying && !IconTex4.empty())
        if (Image* image = img50.Get(Owner()))
            image->SetSprite(IconTex4);
}

void SaleContainer::Start()
{
    Invoke("AutoLaunch", 0.5, [this] {
        LoadPictures();
        StackManager* stack = StackManager::Instance();
        if (!stack || stack->PeekScreenName() != "MainMenu" || Stored().Has(setting::SaleAutoLaunch))
            return;
        Stored().Set(setting::SaleAutoLaunch, 1); // once per installation, stored before it tries
        if (SingleDaySaleController* sale = SingleDaySaleController::Instance())
            sale->ShowSingleDaySale(true);
    });
}

} // namespace tessivo
