/*
 * Replaces an image's sprite with a themed picture read from the stored sale folder, while the
 * sale window runs. OnEnable passes through a row of checks, and each one that fails leaves the
 * current sprite in place. Awake must have run first, because the two backgrounds are sized from
 * the rects it looks up.
 */
#include "economy/scene/SaleThemeTextureSet.h"

#include "core/Files.h"
#include "core/Locator.h"
#include "core/Log.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "economy/DynamicSaleData.h"
#include "economy/scene/SaleSkins.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "shell/StackManager.h"
#include "wsa/SpotAdController.h"

namespace tessivo {

using saleskin::SaleWindowRuns;
using saleskin::StoredAssetFolder;
using saleskin::AddPicture;
using saleskin::OwnOr;

const PropertyTable& SaleThemeTextureSet::Properties()
{
    using P = PropertyOf<SaleThemeTextureSet>;
    static const PropertyTable table { P::Path("_Image", &SaleThemeTextureSet::_Image), P::Field("ImgName", &SaleThemeTextureSet::ImgName) };
    return table;
}

void SaleThemeTextureSet::Awake()
{
    m_rect = Owner().GetComponent<RectTransform>();
    // A root object has no parent, so this stays null and OnEnable skips the resizing.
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
    Log::Info("### ## DYnamic Sale:: ImgName : ", ImgName, "ZipName : ", Locator::Get<Settings>().Get(setting::ZipName));
    // ImgName becomes part of a file path, so it has to pass IsPlainName before the read.
    std::optional<std::string> bytes = folder.empty() || !DynamicSaleCsv::IsPlainName(ImgName) ? std::nullopt : Files::Read(folder + ImgName + ".png");
    if (!bytes)
        return;
    const SpriteBorder border = ImgName == "T_Patti" ? SpriteBorder { 80, 70, 80, 70 } : SpriteBorder {};
    const std::string name = "dynamicsale/theme/" + ImgName;
    // The file holds its bytes in reverse order, so they are copied from last to first before
    // decoding.
    if (!AddPicture(name, DecodeImage(std::string(bytes->rbegin(), bytes->rend())), border))
        return;
    image->SetSprite(name);
    if ((ImgName == "T_MainMenuBg" || ImgName == "T_LoadingBg") && m_rect && m_parentRect) {
        // Pivot and both anchors share one point, so the size delta below is the full size. The
        // side is the parent's width: a parent 1080 wide gives a 1080 by 1080 square, whatever its
        // height.
        m_rect->SetPivot({ 0.5f, 1 });
        m_rect->SetAnchorMin({ 0.5f, 1 });
        m_rect->SetAnchorMax({ 0.5f, 1 });
        m_rect->SetAnchoredPosition({ 0, 0 });
        const float side = m_parentRect->Size().x;
        m_rect->SetSizeDelta({ side, side });
    }
}

} // namespace tessivo
