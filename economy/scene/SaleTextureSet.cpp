/*
 * Puts one of the dynamic sale's pictures into a raw image each time the component is enabled. The
 * sale controller supplies the picture by ImgName, AddPicture takes it under a prefixed name, and
 * the raw image is then given that name rather than the pixels.
 */
#include "economy/scene/SaleTextureSet.h"

#include "economy/scene/SaleSkins.h"
#include "economy/scene/SpecialsaleController.h"
#include "engine/GameObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

#include <SDL.h>

namespace tessivo {

using saleskin::AddPicture;
using saleskin::OwnOr;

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
        // Clears the texture so that a picture from an earlier enabling doesn't stay when this one
        // can't be had.
        raw->SetTexture({});
        return;
    }
    raw->SetTexture(name);
    // Reads the size from the picture, so it must stay behind the AddPicture check above.
    if (ImgName != "S_Timer_bg") // the timer's backdrop keeps its laid-out size
        if (auto* rect = Owner().GetComponent<RectTransform>())
            rect->SetSizeDelta({ static_cast<float>(picture->w), static_cast<float>(picture->h) });
}

} // namespace tessivo
