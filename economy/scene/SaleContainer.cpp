/*
 * Dresses the seasonal-sale tile each time it is enabled and, half a second after Start, may open
 * the sale by itself. Title and pictures come from the two sale controllers, and a missing one is
 * tolerated. LoadPictures fills IconTex4, which SetPayingUserDesign reads, so loading has to come
 * first.
 */
#include "economy/scene/SaleContainer.h"

#include "core/Locator.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "economy/scene/SaleSkins.h"
#include "economy/scene/SingleDaySaleController.h"
#include "economy/scene/SpecialsaleController.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "locale/LocaleManager.h"
#include "shell/StackManager.h"

namespace tessivo {

using saleskin::AddPicture;

const PropertyTable& SaleContainer::Properties()
{
    using P = PropertyOf<SaleContainer>;
    static const PropertyTable table { P::Path("img50", &SaleContainer::img50) };
    return table;
}

void SaleContainer::OnEnable()
{
    // Without the sale controller the tile switches its own object off and connects to nothing.
    const SingleDaySaleController* sale = SingleDaySaleController::Instance();
    if (!sale) {
        Owner().SetActive(false);
        return;
    }
    // Rewrites the title when the language changes. OnDisable clears the connection, so enabling
    // the tile again does not add a second one.
    m_connections.Add(LocaleManager::OnLocaleChangedEvent, [this](const Locale&) { SetTitle(); });
    SetTitle();
    LoadPictures();
    if (GameObject* content = Owner().Find("festivalsale_Content"))
        content->SetActive(true);
    // An amount above 0 marks a paying player, whose picture replaces the one LoadPictures has
    // just set.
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
    // The two pictures are independent: the first goes straight onto the tile, the second is only
    // remembered by name. One that can't be added leaves the image or IconTex4 as it was.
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
        // Leaving here does not use up the single automatic opening: the setting is still
        // unwritten, so a later Start can try again.
        if (!stack || stack->PeekScreenName() != "MainMenu" || Locator::Get<Settings>().Has(setting::SaleAutoLaunch))
            return;
        Locator::Get<Settings>().Set(setting::SaleAutoLaunch, 1); // once per installation, stored before it tries
        if (SingleDaySaleController* sale = SingleDaySaleController::Instance())
            sale->ShowSingleDaySale(true);
    });
}

} // namespace tessivo
